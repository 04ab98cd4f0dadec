// The soak compares what the game holds with what its save holds under three
// rules: just saved (equal), just restored (periodically saved figures may have
// grown: offline earnings) and any frame (those may lag behind the save, never
// run ahead of it, or a kill would pay twice).
#include "autoplay/SavedFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using autoplay::CompareFigures;
using autoplay::SavedFigure;
using autoplay::SaveRule;

namespace {

// One figure against one stored text ("" for an absent key): does the rule hold?
bool Holds(const SavedFigure &figure, const char *stored, SaveRule rule) {
    const auto lookup = [&](const std::string &) -> std::optional<std::string> {
        return *stored ? std::optional<std::string>(stored) : std::nullopt;
    };
    return CompareFigures({figure}, lookup, rule).empty();
}

} // namespace

TEST(SavedFigures, EachRuleLetsOnlyItsOwnDifferencesPass) {
    const SavedFigure level{"factory 1 floor 1 level", "FLOOR_LEVEL_1_1", 5};
    const SavedFigure cash{"factory 1 cash", "Factory_FACTORY_COIN_KEY1", 500, 0, true};
    const SavedFigure wallet{"the wallet", "Gold", 1000, 0, false, 1};
    const SavedFigure world{"the world", "CUR_WORLD_ID_KEY", 101, std::nan("")};
    struct Case {
        const SavedFigure &figure;
        const char *stored;
        bool saved, restored, upToDate;
    };
    const Case cases[] = {
        {level, "5", true, true, true},
        {level, "4", false, false, false}, // a level the save lost
        {level, "6", false, false, false},
        {level, "", false, false, false}, // absent reads as 0
        {cash, "500", true, true, true},
        {cash, "400", false, true, true},   // grown since: offline earnings, or not saved yet
        {cash, "600", false, false, false}, // the save ahead: a kill would pay twice
        {wallet, "1001", true, true, true}, // an amount ending in .5 stored rounded up
        {wallet, "1002", false, false, false},
        {wallet, "999", false, false, false},
        {world, "", true, true, true}, // the game's own default, not compared
        {world, "100", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.figure.name + " stored as \"" + c.stored + "\"");
        EXPECT_EQ(Holds(c.figure, c.stored, SaveRule::Saved), c.saved);
        EXPECT_EQ(Holds(c.figure, c.stored, SaveRule::Restored), c.restored);
        EXPECT_EQ(Holds(c.figure, c.stored, SaveRule::UpToDate), c.upToDate);
    }
}

TEST(SavedFigures, ADifferenceNamesTheFigureAndBothValues) {
    const auto lookup = [](const std::string &) -> std::optional<std::string> { return "400"; };
    const std::vector<std::string> d = CompareFigures(
        {{"factory 2 cash", "Factory_FACTORY_COIN_KEY2", 500, 0, true}}, lookup, SaveRule::Saved);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0], "factory 2 cash is 500 in the game, 400 in the save");
}
