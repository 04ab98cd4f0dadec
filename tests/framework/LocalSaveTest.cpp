// The value encodings of the store facade, on the real on-disk store.
#include "framework/LocalSave.h"
#include "host/KeyValueStore.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/store/SqliteStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives each test a directory and database of its own and deletes them at the end. Reopen installs
// a new store on the same file, so values read after it have to come from disk and not from the
// memory of the earlier store.
struct DiskSave {
    std::string dir;
    DiskSave() {
        // mkdtemp writes the generated name over the six X characters, so the template must be a
        // writable array and not a string literal.
        char templ[] = "/tmp/stackyard-save-XXXXXX";
        dir = mkdtemp(templ);
        Reopen();
    }
    ~DiskSave() { std::filesystem::remove_all(dir); }
    void Reopen() { host::Services::Get().SetStore(host::SqliteStore::Open(dir + "/save.db")); }
};

} // namespace

TEST(LocalSave, BooleansAreOneAndZeroAndOnlyOneReadsTrue) {
    DiskSave save;
    LocalSave::SetBool("OpenMusic", true);
    LocalSave::SetBool("OpenVirate", false);
    EXPECT_EQ(LocalSave::GetInt("OpenMusic", -1), 1);
    EXPECT_EQ(LocalSave::GetInt("OpenVirate", -1), 0);
    // The default passed to GetBool covers a missing key only. A stored 2 or -1 is a present value
    // other than 1, so it reads false even when the default is true.
    LocalSave::SetInt("UnLockItemId3", 2);
    EXPECT_FALSE(LocalSave::GetBool("UnLockItemId3", true));
    LocalSave::SetInt("UnLockItemId4", -1);
    EXPECT_FALSE(LocalSave::GetBool("UnLockItemId4", true));
    EXPECT_TRUE(LocalSave::GetBool("absent", true));
    EXPECT_FALSE(LocalSave::GetBool("absent", false));
}

TEST(LocalSave, DoublesAreWholeNumberTextAndSurviveARestart) {
    DiskSave save;
    struct Case {
        double value;
        const char *text;
    };
    // 2.5 becoming "3" pins the rounding of halves: rounding to the nearest even number, as plain
    // printf formatting does, would give "2". 1e15 has to be written out in digits, without an
    // exponent.
    Case cases[] = {
        {12.6, "13"}, {0, "0"}, {2.5, "3"}, {1e15, "1000000000000000"}, {123456789.4, "123456789"}};
    for (const auto &c : cases) {
        LocalSave::SetDouble("Gold", c.value);
        EXPECT_EQ(LocalSave::GetString("Gold", ""), c.text) << c.value;
    }
    // The widest whole numbers a double holds keep every digit and read back exactly.
    for (double extreme : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
        LocalSave::SetDouble("Gold", extreme);
        std::string text = LocalSave::GetString("Gold", "");
        // The largest double is about 1.797e308, which takes 309 digits, or 310 characters with a
        // minus sign. The sign also shifts the six-character prefix, so the negative case shows
        // one digit fewer.
        EXPECT_EQ(text.size(), extreme < 0 ? 310u : 309u);
        EXPECT_EQ(text.substr(0, 6), extreme < 0 ? "-17976" : "179769");
        EXPECT_EQ(LocalSave::GetDouble("Gold"), extreme);
    }
    LocalSave::SetDouble("Diamond", 12.6);
    save.Reopen();
    EXPECT_EQ(LocalSave::GetDouble("Diamond"), 13);
    EXPECT_EQ(LocalSave::GetDouble("Factory_FACTORY_COIN_KEY9"), 0); // absent: "0"
}

TEST(LocalSave, UnparsableDoubleReadsZeroWithAnError) {
    DiskSave save;
    // The text starts with a valid number, but the whole string has to parse. It reads as 0, not
    // 12, and the fallback is logged once.
    LocalSave::SetString("Gold", "12abc");
    host::LogCapture log;
    EXPECT_EQ(LocalSave::GetDouble("Gold"), 0);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(" Error:"));
}

// A wallet or a leave time another tool stored as a number keeps its value
// (it once read as 0, and the next save wrote the 0 over it).
TEST(LocalSave, AmountsStoredAsNumbersReadAsTheirValue) {
    DiskSave save;
    host::KeyValueStore &store = host::Services::Get().Store();
    // Written straight to the store, because the setters of LocalSave would turn the amounts into
    // text. 12.5 is exact in a float, so it can be compared for equality, and it comes back
    // unrounded although SetDouble would have stored "13".
    store.SetInt("Gold", 777);
    store.SetFloat("Diamond", 12.5f);
    store.SetInt("OfflineDate", 1798144090);
    host::LogCapture log;
    EXPECT_EQ(LocalSave::GetDouble("Gold"), 777);
    EXPECT_EQ(LocalSave::GetDouble("Diamond"), 12.5);
    EXPECT_EQ(LocalSave::GetInt64("OfflineDate"), 1798144090);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    // The usual read, change and save cycle: 777 is read from the number, and 778 goes back as
    // text.
    LocalSave::SetDouble("Gold", LocalSave::GetDouble("Gold") + 1);
    save.Reopen();
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "778");
}

TEST(LocalSave, Int64ValuesAreDecimalTextAcrossAProcessEnd) {
    DiskSave save;
    int64_t big = 4'102'444'800'123LL; // well past 32 bits
    pid_t pid = fork();
    if (pid == 0) {
        save.Reopen(); // a connection of the child's own
        LocalSave::SetInt64("OfflineDate", big);
        LocalSave::SetInt64("BoostTotalTime_Boost_x2", -5);
        // _exit skips destructors, so the child does not delete the directory its parent still
        // needs. It also skips any orderly shutdown, so the values must already be on disk when
        // SetInt64 returns.
        _exit(0);
    }
    int status = 0;
    // The parent waits for the child to finish before it opens the file and reads, otherwise the
    // values might not be written yet.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    save.Reopen();
    EXPECT_EQ(LocalSave::GetString("OfflineDate", ""), "4102444800123");
    EXPECT_EQ(LocalSave::GetInt64("OfflineDate"), big);
    EXPECT_EQ(LocalSave::GetInt64("BoostTotalTime_Boost_x2"), -5);
    EXPECT_EQ(LocalSave::GetInt64("BoostLastTime_Boost_x2"), 0);
}

TEST(LocalSave, RangeReadersClampAndNameTheKey) {
    DiskSave save;
    host::LogCapture log;
    LocalSave::SetInt("lv", 30);
    LocalSave::SetInt("ok", 7);
    LocalSave::SetString("cash", "-12");
    LocalSave::SetString("nan", "NaN");
    LocalSave::SetString("when", "-9223372036854775808");
    // A value outside the range is pulled to the nearest bound and logged: 30 in 0 to 25 reads as
    // 25, and -12 with a lower bound of 0 reads as 0. An absent key returns its default of 3
    // without an error.
    EXPECT_EQ(LocalSave::GetIntInRange("lv", 0, 0, 25), 25);
    EXPECT_EQ(LocalSave::GetIntInRange("ok", 0, 0, 25), 7);
    EXPECT_EQ(LocalSave::GetIntInRange("absent", 3, 0, 25), 3);
    EXPECT_EQ(LocalSave::GetDoubleInRange("cash", 0, 1e300), 0);
    // NaN is neither below the lower bound nor above the upper one, so it comes back unchanged and
    // adds nothing to the error count. Callers have to test for it themselves.
    EXPECT_TRUE(std::isnan(LocalSave::GetDoubleInRange("nan", 0, 1e300))) << "left to its owner";
    EXPECT_EQ(LocalSave::GetInt64InRange("when", 0, INT64_MAX), 0);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 3u) << "only the three clamps";
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Save key lv out of range: 30, read as 25"));
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Save key cash out of range: -12, read as 0"));
    EXPECT_TRUE(
        log.Has(host::LogLevel::Error, "Save key when out of range: -9223372036854775808, read as 0"));
    EXPECT_EQ(LocalSave::GetInt("lv", 0), 30) << "reading never rewrites the save";
}
