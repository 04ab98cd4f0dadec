// The lenient double parse behind every stored amount.
#include "framework/Util.h"
#include "host/Log.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>

using host::LogCapture;
using host::LogLevel;

TEST(TryDoubleParse, AcceptsEnUsNotationWhateverTheLocale) {
    // In German notation the comma is the decimal mark, so a parse that followed the locale would
    // misread most of these rows. The locale has to be installed for the test to run.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    std::locale::global(std::locale("de_DE.UTF-8"));
    // Too large a number becomes infinity and too small a one zero, and both still count as
    // parsed.
    struct Case {
        const char *text;
        double want;
    } cases[] = {{"12", 12},
                 {"-3.5", -3.5},
                 {" 7 ", 7},
                 {"1,234,567", 1234567},
                 {"1.5e3", 1500},
                 {"+4", 4},
                 {"123456789012345678", 123456789012345678.0},
                 {"1e400", INFINITY},
                 {"-1e400", -INFINITY},
                 {"1e-400", 0},
                 {"0.000", 0}};
    LogCapture log;
    for (const Case &c : cases) {
        // No row expects -1, so a parse that leaves the output untouched is caught.
        double v = -1;
        EXPECT_TRUE(Util::TryDoubleParse(c.text, v)) << c.text;
        EXPECT_EQ(v, c.want) << c.text;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

TEST(TryDoubleParse, BadTextStoresZeroAndLogs) {
    for (const char *bad : {"", "abc", "1,5.0.1", "12abc", "1.2.3", ",5", "--1", "1e"}) {
        // A new capture for each input, so the count of one error belongs to that input alone.
        LogCapture log;
        // Starting from 99 shows that a failure writes zero instead of leaving the old value.
        double v = 99;
        EXPECT_FALSE(Util::TryDoubleParse(bad, v)) << bad;
        EXPECT_EQ(v, 0) << bad;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << bad;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // line begins with the rejected text.
        EXPECT_EQ(log.Lines()[0].text.rfind(std::string(bad) + " Error:", 0), 0u) << bad;
    }
}
