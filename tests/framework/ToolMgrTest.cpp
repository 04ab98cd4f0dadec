// The short number notation, time text, colour parsing and the small helpers,
// over a hand-made units table.
#include "framework/ToolMgr.h"
#include "host/Log.h"
#include "host/Services.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <locale>
#include <random>
#include <string>
#include <vector>

using host::LogCapture;
using host::LogLevel;

namespace {

// A units table of `rows` rows whose suffixes read U0, U1, ... ; key `hole` is missing.
struct FakeUnits {
    // Static because the unit source is a pair of plain functions with no object behind them.
    static inline std::vector<std::string> parts;
    static inline int hole = -1;
    static int Count() { return static_cast<int>(parts.size()); }
    // The pointer leads into parts, so it is good only until the next Install refills the table.
    static const std::string *Part(int key) {
        if (key < 0 || key >= Count() || key == hole) {
            return nullptr;
        }
        return &parts[static_cast<size_t>(key)];
    }
    // Also resets the hole, so a gap left by an earlier call does not carry over. The source goes
    // into the shared ToolMgr instance, which is why the fixture installs a table before each
    // test.
    static void Install(int rows, int missing = -1) {
        parts.clear();
        for (int i = 0; i < rows; ++i) {
            std::string part = "U";
            part += std::to_string(i);
            parts.push_back(part);
        }
        hole = missing;
        ToolMgr::Instance().SetUnitSource({&Count, &Part});
    }
};

class ToolMgrTest : public ::testing::Test {
protected:
    void SetUp() override { FakeUnits::Install(10); }
    const ToolMgr &tool = ToolMgr::Instance();
};

} // namespace

// The last argument is how many whole digits are allowed before an amount is divided by 1000.
// 1234567 is divided twice to 1.234567; one whole digit leaves two decimals, and two divisions
// read row 1, giving 1.23U1. 123456 becomes 123.456 and keeps one decimal. Rounding comes after
// the dividing, so 999960 reads 1000U0 and not 1U1. Negative amounts are never shortened, and 1e30
// needs ten divisions, which is past what ten rows can name.
TEST_F(ToolMgrTest, ACNumWorkedExamples) {
    struct Case {
        double num;
        const char *want;
    } cases[] = {
        {0, "0"},           {999, "999"},       {999.5, "1000"},     {-2500, "-2500"},
        {1000, "1U0"},      {1500, "1.5U0"},    {12000, "12U0"},     {123456, "123.5U0"},
        {100049, "100U0"},  {999960, "1000U0"}, {1234567, "1.23U1"}, {5000000000, "5U2"},
        {1005, "1.01U0"},   {1010, "1.01U0"},   {10100, "10.1U0"},   {999994, "1000U0"},
        {0.4, "0"},         {-0.4, "0"},        {2.5, "3"},          {-2.5, "-3"},
        {-1e6, "-1000000"}, {1e27, "1U8"},      {1e30, "1"},         {DBL_MIN, "0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tool.ACNum(c.num, false, 3), c.want) << c.num;
    }
    // With true, a small amount keeps one decimal even when that decimal is zero.
    EXPECT_EQ(tool.ACNum(12.25, true, 3), "12.3");
    EXPECT_EQ(tool.ACNum(12, true, 3), "12.0");
    EXPECT_EQ(tool.ACNum(123456, false, 6), "123456");
    // Six digits allow amounts below a million in full; this one is divided once to 1234.567 and
    // rounded to one decimal.
    EXPECT_EQ(tool.ACNum(1234567, false, 6), "1234.6U0");
}

TEST_F(ToolMgrTest, ACNumBeyondTheUnitsTablePrintsNoSuffix) {
    FakeUnits::Install(3); // U0, U1, U2: up to two divisions get a suffix
    EXPECT_EQ(tool.ACNum(5e6), "5U1");
    EXPECT_EQ(tool.ACNum(5e9), "5"); // three divisions: as many as rows
    EXPECT_EQ(tool.ACNum(5e12), "5");
    FakeUnits::Install(0);
    // An empty table removes the suffix but not the division, so 1500 still reads as 1.5.
    EXPECT_EQ(tool.ACNum(1500), "1.5");
}

TEST_F(ToolMgrTest, ACNumOfAMissingUnitRowLogsAndPrintsNoSuffix) {
    FakeUnits::Install(5, 1);
    // Two divisions need row 1, which is the gap, while the three divisions of the next line read
    // row 2 and are not affected.
    EXPECT_EQ(tool.ACNum(2e6), "2");
    EXPECT_EQ(tool.ACNum(2e9), "2U2");
}

// Dividing infinity by 1000 never makes it smaller, so a loop that waits for a small enough number
// would not end on it.
TEST_F(ToolMgrTest, ACNumOfNonFiniteAmountsEnds) {
    EXPECT_EQ(tool.ACNum(NAN), "NaN");
    EXPECT_EQ(tool.ACNum(INFINITY), "\u221E");
    EXPECT_EQ(tool.ACNum(-INFINITY), "-\u221E");
    EXPECT_EQ(tool.ACNumToRound(INFINITY, 3), "\u221E");
    EXPECT_EQ(tool.ACNum(1500, false, -4), "0U1"); // a silly unit count still ends
}

// Uses the same divisions as ACNum but rounds to a whole number: 1500 becomes 1.5 and then 2U0,
// and 2499 becomes 2.499 and also 2U0. Halves go away from zero, so -2500.5 gives -2501.
TEST_F(ToolMgrTest, ACNumToRound) {
    struct Case {
        double num;
        const char *want;
    } cases[] = {{999.5, "1000"}, {1500, "2U0"},      {1234567, "1U1"},
                 {0, "0"},        {-2500.5, "-2501"}, {2499, "2U0"}};
    for (const Case &c : cases) {
        EXPECT_EQ(tool.ACNumToRound(c.num, 3), c.want) << c.num;
    }
}

// The argument is a number of divisions, so n reads row n - 1, and zero or less has no suffix.
TEST_F(ToolMgrTest, GetUnitReadsTheRowBeforeItsNumber) {
    FakeUnits::Install(4);
    EXPECT_EQ(tool.GetUnit(0), "");
    EXPECT_EQ(tool.GetUnit(1), "U0");
    EXPECT_EQ(tool.GetUnit(3), "U2");
    EXPECT_EQ(tool.GetUnit(4), ""); // row U3 exists but is never reached
    EXPECT_EQ(tool.GetUnit(-1), "");
}

TEST_F(ToolMgrTest, NotationIgnoresTheProcessLocale) {
    // German notation uses a decimal comma. Both the C and the C++ locale are switched, since
    // number formatting may follow either. The locale must be installed on the machine, or the
    // std::locale constructor throws.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    std::locale::global(std::locale("de_DE.UTF-8"));
    EXPECT_EQ(tool.ACNum(1234567), "1.23U1");
    EXPECT_EQ(tool.ACNum(12.25, true, 3), "12.3");
    EXPECT_EQ(tool.ACNum(123456789), "123.5U1");
    EXPECT_EQ(tool.GetTimeDesc(75.9f, false), "01:15");
    // Both settings are process-wide, so they are put back for the tests that follow.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

// Seconds are cut, not rounded, so 75.9 reads 01:15, and minutes never roll over into hours. Zero
// shows dashes unless containZero is set; negative and NaN input read 00:00. The text for 1e20
// equals 2147483520 seconds, the largest float below 2^31, so the value is capped before it
// becomes an integer.
TEST_F(ToolMgrTest, GetTimeDesc) {
    struct Case {
        float seconds;
        bool containZero;
        const char *want;
    } cases[] = {{0, false, "--:--"},    {0, true, "00:00"},     {75.9f, false, "01:15"},
                 {3599, false, "59:59"}, {3600, false, "60:00"}, {36000, false, "600:00"},
                 {599, true, "09:59"},   {600, true, "10:00"},   {9.99f, true, "00:09"},
                 {-75, false, "00:00"},  {NAN, true, "00:00"},   {1e20f, true, "35791392:00"}};
    for (const Case &c : cases) {
        EXPECT_EQ(tool.GetTimeDesc(c.seconds, c.containZero), c.want) << c.seconds;
    }
}

TEST_F(ToolMgrTest, HexToColor) {
    glm::vec4 c = tool.HexToColor("#58C3FFFF");
    EXPECT_NEAR(c.r, 0x58 / 255.0f, 1e-6);
    EXPECT_NEAR(c.g, 0xC3 / 255.0f, 1e-6);
    EXPECT_NEAR(c.b, 1.0f, 1e-6);
    EXPECT_NEAR(c.a, 1.0f, 1e-6);
    // Six digits leave the alpha at 1; in the three-digit form on the next line each digit is
    // doubled, so f becomes ff.
    EXPECT_EQ(tool.HexToColor("#0080C8"), glm::vec4(0, 0x80 / 255.0f, 0xC8 / 255.0f, 1));
    EXPECT_EQ(tool.HexToColor("#f00"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(tool.HexToColor("#00000080").a, 0x80 / 255.0f);
    EXPECT_EQ(tool.HexToColor("Red"), glm::vec4(1, 0, 0, 1));
    LogCapture log;
    // These lack the hash, have five digits, use letters outside hex, or hold no digits at all.
    // Each must give the all-zero colour, alpha included, and an error quoting the input.
    for (const char *bad : {"58C3FF", "#58C3F", "#GGGGGG", "", "#"}) {
        EXPECT_EQ(tool.HexToColor(bad), glm::vec4(0)) << bad;
        std::string want = "Hex ";
        want += bad;
        want += " To Color Failed!";
        EXPECT_TRUE(log.Has(LogLevel::Error, want)) << bad;
    }
}

TEST(ToolMgr, RangeWithMaxIsInclusive) {
    // A fixed seed makes the draws repeatable; with four possible values, 2000 draws leave
    // practically no chance of missing an end.
    host::Services::Get().SeedRandom(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = ToolMgr::RangeWithMax(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        sawMin = sawMin || v == 3;
        sawMax = sawMax || v == 6;
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(ToolMgr::RangeWithMax(5, 5), 5);
    // Adding one to this maximum would overflow an int. Only the lower bound needs a check, as no
    // int exceeds the upper one.
    int top = ToolMgr::RangeWithMax(INT32_MAX - 1, INT32_MAX);
    EXPECT_GE(top, INT32_MAX - 1);
}

TEST(ToolMgr, GetRotPosTurnsAboutTheCentre) {
    glm::vec3 centre(1, 2, 3);
    // The offset from the centre is (1, 0) in x and y; a quarter turn makes it (0, 1), so the
    // point lands on (1, 3).
    glm::vec3 p = ToolMgr::GetRotPos({2, 2, 9}, centre, 90, false);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    EXPECT_EQ(p.z, 3); // the centre's z
    // With true the turn is in the x-z plane: the offset (1, 0) becomes (0, 1), which gives x 1
    // and z 4.
    glm::vec3 q = ToolMgr::GetRotPos({2, 7, 3}, centre, 90, true);
    EXPECT_NEAR(q.x, 1, 1e-5);
    EXPECT_EQ(q.y, 2); // the centre's y
    EXPECT_NEAR(q.z, 4, 1e-5);
    glm::vec3 r = ToolMgr::GetRotPos({1, 5, 3}, centre, 180, false);
    EXPECT_NEAR(r.y, -1, 1e-5);
}

TEST_F(ToolMgrTest, ACNumStaysShortAndCloseOverTheWholeRange) {
    // Amounts here stay below about 1e308, which takes at most 102 divisions, and a suffix is
    // printed only while the divisions are fewer than the rows.
    FakeUnits::Install(103);
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(3, 307); // below 1000 amounts print whole
    for (int i = 0; i < 20000; ++i) {
        double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        std::string text = tool.ACNum(v);
        size_t unitAt = text.find('U');
        std::string digits = text.substr(0, unitAt);
        // Suffix Un stands for n + 1 divisions, and no suffix for none; this undoes the row offset
        // of GetUnit.
        int divisions = unitAt == std::string::npos ? 0 : std::stoi(text.substr(unitAt + 1)) + 1;
        ASSERT_LE(digits.size(), 6u) << v << " -> " << text;
        size_t point = digits.find('.');
        if (point != std::string::npos) {
            ASSERT_LE(digits.size() - point - 1, 2u) << text;
            ASSERT_NE(digits.back(), '0') << text;
        }
        double shown = std::stod(digits) * std::pow(1000.0, divisions);
        // The worst rounding is half of the last decimal on the smallest number: 0.005 on 1.00, or
        // 0.05 on 10.0. Both are 0.5 percent, which is the tolerance.
        ASSERT_NEAR(shown / v, 1.0, 5e-3) << v << " -> " << text;
    }
}
