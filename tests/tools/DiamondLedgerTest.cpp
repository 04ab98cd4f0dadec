// The bot's diamond ledger puts each change of the wallet down to the window
// in front, keeps gains and losses apart, and survives a restart in the run's
// state file.
#include "autoplay/DiamondLedger.h"
#include "autoplay/Progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(DiamondLedger, NamesTheSourceOrSinkByTheWindowInFront) {
    struct Case {
        const char *window;
        double delta;
        const char *name;
    };
    const Case cases[] = {
        {"MissionWindow", 5, "missions"},
        {"SpinWindow", 20, "spin wheel"},
        {"CEOWindow", -8, "CEO levels"},
        {"CEOUpgradeWindow", -8, "CEO levels"},
        {"UpgradeWindow", -10, "epic research"},
        {"ShopWindow", -20, "shop"},
        {"OfflineWindow", -50, "offline reward x3"},
        {"", -15, "countdown skips"},
        {"", 3, "main screen"},
        {"TipGiftWindow", 2, "TipGiftWindow"},
    };
    // The CEO window both hires and levels up: the button tapped tells them apart.
    EXPECT_EQ(autoplay::DiamondLedger::Name("CEOWindow", "Win_CEOWindow/Root/BG/hire/btnHire", -40),
              "CEO hires");
    EXPECT_EQ(autoplay::DiamondLedger::Name("CEOWindow", "Root/BG/CEOBG/CEOS/CEO/BG/btnCollect", -8),
              "CEO levels");
    for (const Case &c : cases) {
        EXPECT_EQ(autoplay::DiamondLedger::Name(c.window, "", c.delta), c.name) << c.window << " " << c.delta;
    }
}

TEST(DiamondLedger, KeepsGainsAndLossesApartAndSurvivesTheStateFile) {
    autoplay::Progress before;
    before.diamonds.Add("missions", 5);
    before.diamonds.Add("missions", 10);
    before.diamonds.Add("CEO hires", -20);
    before.diamonds.Add("spin wheel", 0); // no change, no entry
    EXPECT_DOUBLE_EQ(before.diamonds.Earned(), 15);
    EXPECT_DOUBLE_EQ(before.diamonds.Spent(), 20);
    EXPECT_EQ(before.diamonds.earned.count("spin wheel"), 0u);

    const nlohmann::json state = before;
    autoplay::Progress after;
    state.get_to(after);
    EXPECT_EQ(after.diamonds.earned, before.diamonds.earned);
    EXPECT_EQ(after.diamonds.spent, before.diamonds.spent);

    char text[512] = {};
    std::FILE *out = fmemopen(text, sizeof text - 1, "w");
    ASSERT_NE(out, nullptr);
    after.diamonds.Print(out, 1800);
    std::fclose(out);
    const std::string printed = text;
    EXPECT_NE(printed.find("diamonds earned: 15 (missions 15)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("diamonds spent: 20 (CEO hires 20)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("earned : spent = 0.75; per hour played: 30.0 earned, 40.0 spent"),
              std::string::npos)
        << printed;
}
