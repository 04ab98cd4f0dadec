// The on-disk store: kinds, durability across process ends, damaged files.
#include "host/store/SqliteStore.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Random.h"
#include "host/Services.h"
#include "host/WallClock.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using host::SqliteStore;

namespace {

struct TempDir : testkit::TempDir {
    TempDir() : testkit::TempDir("store") {}
};

// Runs body in a child process; returns the child's wait status.
template <class F> int InChild(F body) {
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

void WriteFile(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Built by appending: GCC 12 warns falsely on literal + to_string.
std::string Key(const char *prefix, int i) {
    std::string key = prefix;
    key += std::to_string(i);
    return key;
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs sql on the file through a connection of its own, as another tool would;
// the first column of the first row as text ("" when none).
std::string OnFile(const std::string &path, const std::string &sql) {
    sqlite3 *db = nullptr;
    std::string first;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            first = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return first;
}

} // namespace

TEST(SqliteStore, KeepsEachKindAndReadsNumbersAcrossKinds) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.File("save.db"));
    ASSERT_TRUE(store);
    store->SetInt("i", -7);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "现金 12");
    store->SetString("empty", "");
    EXPECT_EQ(store->FindInt("i"), -7);
    EXPECT_EQ(store->FindFloat("f"), 2.5f);
    EXPECT_EQ(store->FindString("s"), "现金 12");
    EXPECT_EQ(store->FindString("empty"), "");
    EXPECT_EQ(store->FindString("i"), "-7");
    EXPECT_EQ(store->FindInt("f"), 3); // rounded, halves away from zero
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_EQ(store->GetInt("absent", 42), 42);
    // Overwriting changes the kind; text that is no number reads as nothing (logged).
    store->SetString("i", "text now");
    host::LogCapture log;
    EXPECT_FALSE(store->FindInt("i"));
    EXPECT_FALSE(store->FindFloat("s"));
    EXPECT_TRUE(log.Contains("save value i is not a number: text now"));
    // Deleting removes the key.
    store->DeleteKey("i");
    EXPECT_FALSE(store->HasKey("i"));
    // A key with quotes is data, never SQL.
    store->SetInt("x'); DROP TABLE kv; --", 1);
    EXPECT_EQ(store->FindInt("x'); DROP TABLE kv; --"), 1);
    EXPECT_EQ(store->FindInt("empty key absent"), std::nullopt);
    store->SetInt("", 5);
    EXPECT_EQ(store->FindInt(""), 5);
}

// Values another tool wrote (sqlite3 on the command line, an old version): each
// reads as the number it is, in every kind; only what is no number is logged.
TEST(SqliteStore, ValuesStoredAsAnotherTypeReadAsTheirNumber) {
    struct Case {
        const char *sql; // the value as SQL
        std::optional<std::string> text;
        std::optional<int> integer;
        std::optional<float> real;
        const char *logged; // a fragment of the line logged on reading, or nullptr
    };
    const Case cases[] = {
        {"777", "777", 777, 777.0f, nullptr},
        {"777.0", "777", 777, 777.0f, nullptr},
        {"12.5", "12.5", 13, 12.5f, nullptr},
        {"-2.5", "-2.5", -3, -2.5f, nullptr},
        {"x'373737'", "777", 777, 777.0f, nullptr}, // bytes spelling a number
        {"' 42 '", " 42 ", 42, 42.0f, nullptr},
        {"'1e3'", "1e3", 1000, 1000.0f, nullptr},
        {"'-12345678901'", "-12345678901", INT_MIN, -12345678901.0f, "out of range; read as -2147483648"},
        {"9999999999", "9999999999", INT_MAX, 9999999999.0f, "out of range; read as 2147483647"},
        {"1e300", "1e+300", INT_MAX, FLT_MAX, "out of range"},
        {"'abc'", "abc", std::nullopt, std::nullopt, "save value Gold is not a number: abc"},
        {"x'00ff'", std::nullopt, std::nullopt, std::nullopt, "save value Gold is not a number: 2 raw bytes"},
        {"NULL", std::nullopt, std::nullopt, std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        TempDir dir;
        std::string path = dir.File("save.db");
        SqliteStore::Open(path).reset(); // the table exists
        OnFile(path, std::string("INSERT INTO kv VALUES('Gold', ") + c.sql + ")");
        ASSERT_NE(OnFile(path, "SELECT count(*) FROM kv WHERE key = 'Gold'"), "0");

        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(store);
        host::LogCapture log;
        EXPECT_EQ(store->FindString("Gold"), c.text);
        EXPECT_EQ(store->FindInt("Gold"), c.integer);
        EXPECT_EQ(store->FindFloat("Gold"), c.real);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        } else {
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        }
    }
}

TEST(SqliteStore, ReopenInANewProcessSeesEveryWrite) {
    TempDir dir;
    std::string path = dir.File("save.db");
    int status = InChild([&] {
        auto store = SqliteStore::Open(path);
        store->SetInt("CountMinute", 12);
        store->SetString("Gold", "13");
    });
    ASSERT_TRUE(WIFEXITED(status));
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->FindInt("CountMinute"), 12);
    EXPECT_EQ(store->FindString("Gold"), "13");
    EXPECT_TRUE(store->MovedAside().empty());
}

TEST(SqliteStore, ProcessKilledRightAfterAWriteLosesNothing) {
    TempDir dir;
    std::string path = dir.File("save.db");
    int status = InChild([&] {
        auto store = SqliteStore::Open(path);
        for (int i = 0; i < 200; ++i) {
            store->SetInt(Key("k", i), i);
        }
        store->SetString("last", "written");
        raise(SIGKILL); // no destructor, no close, no checkpoint
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(store->FindInt(Key("k", i)), i);
    }
    EXPECT_EQ(store->FindString("last"), "written");
}

TEST(SqliteStore, ABatchCommitsAtItsOutermostEndAndAKillBeforeItLosesOnlyTheBatch) {
    TempDir dir;
    std::string path = dir.File("save.db");
    int status = InChild([&] {
        auto store = SqliteStore::Open(path);
        store->SetInt("before", 1);
        store->BeginBatch();
        store->SetInt("a", 1);
        store->BeginBatch();
        store->SetString("b", "two");
        store->EndBatch(); // inner: nothing commits yet
        auto reader = SqliteStore::Open(path);
        bool unseen = !reader->HasKey("a") && !reader->HasKey("b");
        bool seenInside = store->FindInt("a") == 1 && store->FindString("b") == "two";
        store->EndBatch();
        bool seenAfter = reader->FindInt("a") == 1 && reader->FindString("b") == "two";
        store->BeginBatch();
        store->SetInt("lost", 1);
        if (!(unseen && seenInside && seenAfter)) {
            _exit(2);
        }
        raise(SIGKILL); // inside a batch: its writes are not committed
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->FindInt("before"), 1);
    EXPECT_EQ(store->FindInt("a"), 1);
    EXPECT_EQ(store->FindString("b"), "two");
    EXPECT_FALSE(store->HasKey("lost"));
    // A stray end is ignored; a store closed inside a batch keeps its writes.
    store->EndBatch();
    store->BeginBatch();
    store->SetInt("closed", 5);
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path)->FindInt("closed"), 5);
}

TEST(SqliteStore, CheckpointsRunOffTheWritingThreadAndKeepTheWalBounded) {
    TempDir dir;
    std::string path = dir.File("save.db");
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    // Each commit adds a WAL page or two; past 500 pages the checkpointer is asked,
    // and once it has copied them back the next commit starts the log over.
    int written = 0;
    // Written in bursts with pauses, as a game writes (far faster, still).
    for (int round = 0; round < 30; ++round) {
        for (int i = 0; i < 200; ++i, ++written) {
            store->SetInt(Key("k", written), written);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_GE(store->CheckpointsDone(), 1);
    // Without checkpoints the log would hold every commit (a page or more each).
    EXPECT_LT(fs::file_size(path + "-wal"), static_cast<uintmax_t>(written) * 4096 / 2);
    store.reset();
    auto reopened = SqliteStore::Open(path);
    for (int i = 0; i < written; i += 97) {
        EXPECT_EQ(reopened->FindInt(Key("k", i)), i);
    }
    EXPECT_EQ(reopened->FindInt(Key("k", written - 1)), written - 1);
}

TEST(SqliteStore, RewritingAValueAsItStandsAddsNothingToTheWal) {
    TempDir dir;
    std::string path = dir.File("save.db");
    auto store = SqliteStore::Open(path);
    store->SetInt("CountMinute", 5);
    store->SetString("Gold", "1000");
    auto before = fs::file_size(path + "-wal");
    for (int i = 0; i < 300; ++i) {
        host::KeyValueStore::Batch batch(*store);
        store->SetInt("CountMinute", 5);
        store->SetString("Gold", "1000");
    }
    EXPECT_EQ(fs::file_size(path + "-wal"), before);
    // The same number as another kind is a change: the kind is kept as written.
    store->SetFloat("CountMinute", 5.0f);
    EXPECT_GT(fs::file_size(path + "-wal"), before);
    EXPECT_EQ(OnFile(path, "SELECT typeof(value) FROM kv WHERE key = 'CountMinute'"), "real");
}

// A game running many times faster than real time changes values in every
// commit, with no pause for a passive checkpoint to catch up; the log must
// still start over and stay a few MB.
TEST(SqliteStore, WalStaysBoundedUnderWritesWithoutPause) {
    TempDir dir;
    std::string path = dir.File("save.db");
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    int written = 0;
    // Stops once a checkpoint was let finish, or after ~200 MB of commits without.
    for (; written < 50000 && store->CheckpointsFinished() < 1; ++written) {
        store->SetInt(Key("k", written % 64), written);
    }
    // On a loaded machine the checkpoint asked for at the start can spend the whole loop in a
    // disk flush or in its wait for the writes; it finishes once they stop.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store->CheckpointsFinished() < 1 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(store->CheckpointsFinished(), 1);
    // The write that starts the log over cuts its file back; the checkpointer may still be
    // busy with what the last writes asked for, so a write every few ms until it has.
    for (int after = 0; std::chrono::steady_clock::now() < giveUp; ++after) {
        store->SetInt("after", after);
        if (fs::file_size(path + "-wal") <= 4u << 20) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LE(fs::file_size(path + "-wal"), 4u << 20);
    store.reset();
    auto reopened = SqliteStore::Open(path);
    EXPECT_EQ(reopened->FindInt(Key("k", (written - 1) % 64)), written - 1);
}

TEST(SqliteStore, AForkedChildClosingTheParentsStoreNeitherHangsNorHarmsIt) {
    TempDir dir;
    std::string path = dir.File("save.db");
    auto store = SqliteStore::Open(path);
    store->SetInt("parent", 1);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        store.reset(); // the child has no checkpointer thread to join
        _exit(0);
    }
    int status = 0;
    for (int i = 0; i < 1000 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the child hung closing the store";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    store->SetInt("after", 2);
    EXPECT_EQ(store->FindInt("parent"), 1);
    EXPECT_EQ(store->FindInt("after"), 2);
}

TEST(SqliteStore, FileThatIsNotADatabaseIsMovedAsideAndKept) {
    TempDir dir;
    std::string path = dir.File("save.db");
    std::string junk(4096, 'x');
    WriteFile(path, junk);
    host::Services::Get().SetClock(std::make_unique<host::FakeWallClock>(1'700'000'123.0));
    host::LogCapture log;
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    std::string moved = path + ".corrupt-1700000123";
    EXPECT_EQ(store->MovedAside(), moved);
    EXPECT_EQ(ReadFile(moved), junk);
    ASSERT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(path + " is damaged"));
    EXPECT_TRUE(log.Contains(moved));
    // The fresh store works and survives a reopen.
    EXPECT_FALSE(store->HasKey("Gold"));
    store->SetString("Gold", "5");
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path)->FindString("Gold"), "5");
}

TEST(SqliteStore, FileFailingTheIntegrityCheckIsMovedAside) {
    TempDir dir;
    std::string path = dir.File("save.db");
    {
        auto store = SqliteStore::Open(path);
        for (int i = 0; i < 2000; ++i) {
            store->SetString(Key("key", i), std::string(50, 'a' + i % 26));
        }
    }
    // Scribble over the pages behind the header: the file still opens, its tree is broken.
    std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    for (size_t i = 4096 + 8; i < bytes.size(); i += 97) {
        bytes[i] = static_cast<char>(0xA5);
    }
    WriteFile(path, bytes);
    host::Services::Get().SetClock(std::make_unique<host::FakeWallClock>(1'700'000'000.0));
    host::LogCapture log;
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->MovedAside(), path + ".corrupt-1700000000");
    EXPECT_TRUE(fs::exists(store->MovedAside()));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_FALSE(store->HasKey("key1"));
}

TEST(SqliteStore, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
    TempDir dir;
    std::string path = dir.File("save.db");
    host::Services::Get().SetClock(std::make_unique<host::FakeWallClock>(1'700'000'000.0));
    WriteFile(path, std::string(2048, 'a'));
    ASSERT_TRUE(SqliteStore::Open(path));
    WriteFile(path, std::string(2048, 'b'));
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(ReadFile(path + ".corrupt-1700000000"), std::string(2048, 'a'));
    EXPECT_EQ(ReadFile(store->MovedAside()), std::string(2048, 'b'));
}

TEST(SqliteStore, AFileWeMayNotOpenIsLeftAlone) {
    TempDir dir;
    std::string path = dir.File("save.db");
    fs::create_directory(path); // not a file at all
    host::LogCapture log;
    EXPECT_FALSE(SqliteStore::Open(path));
    EXPECT_TRUE(fs::is_directory(path));
    for (const auto &entry : fs::directory_iterator(dir.path)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
    }
    EXPECT_TRUE(log.Contains("cannot open save file " + path));
}

TEST(SqliteStore, UnusableFolderFallsBackToMemory) {
    host::LogCapture log;
    auto store = SqliteStore::OpenOrMemory("/proc/stackyard-no-such-dir/save.db");
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    EXPECT_EQ(store->FindInt("a"), 1);
    EXPECT_TRUE(log.Contains("in-memory store"));
}

TEST(SqliteStore, BehavesLikeTheMemoryStoreUnderRandomUse) {
    // The tests of every other layer run on the memory store; the game on this one.
    TempDir dir;
    auto disk = SqliteStore::Open(dir.File("save.db"));
    ASSERT_TRUE(disk);
    host::MemoryStore memory;
    host::Random rng(7);
    const char *keys[] = {"Gold", "a", "", "CEOLv_1", "键", "x y"};
    for (int step = 0; step < 3000; ++step) {
        std::string key = keys[rng.Range(0, 5)];
        switch (rng.Range(0, 4)) {
        case 0: {
            int v = rng.Range(-1000000, 1000000);
            disk->SetInt(key, v);
            memory.SetInt(key, v);
            break;
        }
        case 1: {
            float v = rng.Range(-10.0f, 10.0f);
            disk->SetFloat(key, v);
            memory.SetFloat(key, v);
            break;
        }
        case 2: {
            std::string v(static_cast<size_t>(rng.Range(0, 8)), static_cast<char>('a' + rng.Range(0, 25)));
            disk->SetString(key, v);
            memory.SetString(key, v);
            break;
        }
        case 3:
            disk->DeleteKey(key);
            memory.DeleteKey(key);
            break;
        default:
            break;
        }
        ASSERT_EQ(disk->FindInt(key), memory.FindInt(key)) << step;
        ASSERT_EQ(disk->FindFloat(key), memory.FindFloat(key)) << step;
        ASSERT_EQ(disk->FindString(key), memory.FindString(key)) << step;
        ASSERT_EQ(disk->HasKey(key), memory.HasKey(key)) << step;
    }
}
