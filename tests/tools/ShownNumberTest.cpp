// The bot reads prices off buttons as a player does: every text the game's
// own number notation prints reads back as about the number it stands for.
#include "autoplay/ShownNumber.h"

#include "framework/ToolMgr.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The shipped suffix table, as the game loads it.
void LoadShippedUnits() {
    std::ifstream in(std::string(STACKYARD_SOURCE_DIR) + "/assets/refdata/units.txt");
    std::stringstream text;
    text << in.rdbuf();
    D2TableMgr::LoadByTable(RefUnits::cacheMap,
                            D2TableMgr::LoadTableByText(RefUnits::TableName(), text.str(), 2, 3));
    RefUnits::InstallNotation();
}

} // namespace

TEST(ShownNumber, ReadsWhatTheNotationPrints) {
    LoadShippedUnits();
    for (double v : {0.0, 7.0, 455.0, 999.0, 1500.0, 123456.0, 9.87e9, 4.2e15, 3.3e40, 1.7e300}) {
        const std::string shown = ToolMgr::Instance().ACNum(v, false, 3);
        double read = -1;
        ASSERT_TRUE(autoplay::ReadShownNumber(shown, read)) << shown;
        EXPECT_NEAR(read, v, std::max(1.0, v * 0.06)) << shown; // three digits shown
    }
}

TEST(ShownNumber, FreeIncomeLabelsAndWhatIsNoNumber) {
    LoadShippedUnits();
    struct Case {
        const char *text;
        bool ok;
        double value;
    } cases[] = {
        {"Free", true, 0}, {"12/s", true, 12}, {"1.5K/s", true, 1500}, {"+12", true, 12},
        {"Max", false, 0}, {"", false, 0},     {"1.5Q", false, 0},     {"K", false, 0},
    };
    for (const Case &c : cases) {
        double read = -1;
        EXPECT_EQ(autoplay::ReadShownNumber(c.text, read), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(read, c.value) << c.text;
        }
    }
}
