// Rolling backups of the save and the restore of a damaged save from them.
#include "host/store/SaveBackups.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "host/store/SqliteStore.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using host::BackupKind;
using host::SaveBackups;
using host::SqliteStore;

namespace {

constexpr double T0 = 1'798'000'000.0;

struct TempDir : testkit::TempDir {
    TempDir() : testkit::TempDir("backup") {}
};

host::FakeWallClock &Clock(double now) {
    auto clock = std::make_unique<host::FakeWallClock>(now);
    host::FakeWallClock &ref = *clock;
    host::Services::Get().SetClock(std::move(clock));
    return ref;
}

// "Gold" of a database file, read without touching the file; empty when it cannot be read.
std::string GoldIn(const std::string &path) {
    sqlite3 *db = nullptr;
    std::string gold;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'Gold'", -1, &stmt, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            gold = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return gold;
}

std::vector<int64_t> EpochsOf(const std::string &save, BackupKind kind) {
    std::vector<int64_t> epochs;
    for (const auto &b : SaveBackups::List(save)) {
        if (b.kind == kind) {
            epochs.push_back(b.epoch);
        }
    }
    return epochs;
}

void Scribble(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The pages behind the header broken: the file opens, its tree does not.
void BreakTree(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    for (size_t i = 4096 + 8; i < bytes.size(); i += 97) {
        bytes[i] = static_cast<char>(0xA5);
    }
    Scribble(path, bytes);
}

} // namespace

TEST(SaveBackups, OneAtStartAndOneEveryTenMinutesOfPlayTheNewestThreeOfEachKept) {
    TempDir dir;
    host::FakeWallClock &clock = Clock(T0);
    auto store = SqliteStore::Open(dir.File("save.db"));
    store->SetString("Gold", "100");
    store->KeepBackups();
    SaveBackups &backups = *store->Backups();
    backups.Wait();
    EXPECT_EQ(EpochsOf(dir.File("save.db"), BackupKind::Start), std::vector<int64_t>{1'798'000'000});

    // Frames every half second; an hour away (unfocused, stopped) counts as one second.
    auto play = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            clock.Advance(0.5);
            backups.Tick(clock.NowSecondsExact());
        }
    };
    backups.Tick(clock.NowSecondsExact());
    play(598);
    clock.Advance(3600);
    backups.Tick(clock.NowSecondsExact());
    backups.Wait();
    EXPECT_TRUE(EpochsOf(dir.File("save.db"), BackupKind::Play).empty())
        << "599 s of play are not yet ten minutes";
    std::vector<int64_t> taken;
    for (int round = 1; round <= 4; ++round) {
        store->SetString("Gold", std::to_string(round * 1000));
        play(round == 1 ? 1 : 600);
        backups.Wait();
        taken.insert(taken.begin(), static_cast<int64_t>(clock.NowSecondsExact()));
        ASSERT_EQ(EpochsOf(dir.File("save.db"), BackupKind::Play).front(), taken.front()) << round;
    }
    taken.resize(3); // the first play copy was dropped
    EXPECT_EQ(EpochsOf(dir.File("save.db"), BackupKind::Play), taken);
    EXPECT_EQ(EpochsOf(dir.File("save.db"), BackupKind::Start).size(), 1u);
    for (const auto &b : SaveBackups::List(dir.File("save.db"))) {
        EXPECT_EQ(SaveBackups::Check(b.path), "") << b.path;
    }
    // Each copy holds the save as it was when it was taken.
    EXPECT_EQ(GoldIn(SaveBackups::List(dir.File("save.db")).front().path), "4000");
    EXPECT_EQ(GoldIn(SaveBackups::List(dir.File("save.db")).back().path), "100");
}

TEST(SaveBackups, StartCopiesKeepTheNewestThreeAndSkipAnEmptySave) {
    TempDir dir;
    host::FakeWallClock &clock = Clock(T0);
    {
        auto store = SqliteStore::Open(dir.File("save.db"));
        store->KeepBackups(); // a new player's empty save: nothing worth a copy
        store->Backups()->Wait();
        EXPECT_EQ(store->Backups()->Taken(), 0);
        store->SetInt("CountMinute", 1);
    }
    for (int start = 0; start < 5; ++start) {
        clock.Advance(60);
        auto store = SqliteStore::Open(dir.File("save.db"));
        store->KeepBackups();
    }
    std::vector<int64_t> newest = {1'798'000'300, 1'798'000'240, 1'798'000'180};
    EXPECT_EQ(EpochsOf(dir.File("save.db"), BackupKind::Start), newest);
}

// A damaged save is moved aside and the newest backup that passes its check
// takes its place; damaged backups are skipped; with none good a fresh save starts.
TEST(SaveBackups, DamagedSaveComesBackFromTheNewestGoodBackup) {
    enum class Harm { None, NotADatabase, BrokenTree, NoTable };
    struct Case {
        const char *name;
        std::vector<Harm> backups; // oldest first; backup i holds Gold = (i + 1) * 100
        int restored;              // index of the backup expected to come back; -1: fresh
    };
    const Case cases[] = {
        {"newest good", {Harm::None, Harm::None, Harm::None}, 2},
        {"newest not a database", {Harm::None, Harm::None, Harm::NotADatabase}, 1},
        {"two newest damaged", {Harm::None, Harm::BrokenTree, Harm::NoTable}, 0},
        {"none good", {Harm::NotADatabase, Harm::BrokenTree}, -1},
        {"no backup", {}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        host::FakeWallClock &clock = Clock(T0);
        std::vector<std::string> files;
        {
            auto store = SqliteStore::Open(dir.File("save.db"));
            store->KeepBackups(); // empty yet: no start copy
            for (int i = 0; i < 2000; ++i) {
                store->SetString("key" + std::to_string(i), std::string(50, 'a' + i % 26)); // pages to break
            }
            for (size_t i = 0; i < c.backups.size(); ++i) {
                store->SetString("Gold", std::to_string((i + 1) * 100));
                store->SetInt("FLOOR_LEVEL_1_1", static_cast<int>(i + 1));
                clock.Advance(600);
                store->Backups()->Request(BackupKind::Play, static_cast<int64_t>(clock.NowSecondsExact()));
                store->Backups()->Wait();
                files.push_back(SaveBackups::List(dir.File("save.db")).front().path);
            }
            store->SetString("Gold", "999999");
        }
        for (size_t i = 0; i < c.backups.size(); ++i) {
            if (c.backups[i] == Harm::NotADatabase) {
                Scribble(files[i], "not a database at all, just text");
            } else if (c.backups[i] == Harm::BrokenTree) {
                BreakTree(files[i]);
            } else if (c.backups[i] == Harm::NoTable) {
                sqlite3 *db = nullptr;
                sqlite3_open(files[i].c_str(), &db);
                sqlite3_exec(db, "DROP TABLE kv", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            }
        }
        Scribble(dir.File("save.db"), "the disk lost this save");
        clock.Set(T0 + 5000);

        host::LogCapture log;
        auto store = SqliteStore::Open(dir.File("save.db"));
        ASSERT_TRUE(store);
        std::string moved = dir.File("save.db") + ".corrupt-1798005000";
        EXPECT_EQ(store->MovedAside(), moved);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(moved).rdbuf()), {}),
                  "the disk lost this save");
        if (c.restored >= 0) {
            EXPECT_EQ(store->RestoredFrom().path, files[c.restored]);
            EXPECT_EQ(store->RestoredFrom().epoch, static_cast<int64_t>(T0) + 600 * (c.restored + 1));
            EXPECT_EQ(store->FindString("Gold"), std::to_string((c.restored + 1) * 100));
            EXPECT_EQ(store->FindInt("FLOOR_LEVEL_1_1"), c.restored + 1);
            EXPECT_TRUE(log.Contains("is damaged (file is not a database); moved to " + moved +
                                     ", restored from backup " + files[c.restored]));
        } else {
            EXPECT_TRUE(store->RestoredFrom().path.empty());
            EXPECT_FALSE(store->HasKey("Gold"));
            EXPECT_TRUE(log.Contains("moved to " + moved + ", starting a fresh save (no good backup)"));
        }
        size_t skipped = c.backups.size() - static_cast<size_t>(c.restored + 1);
        size_t cannot = 0;
        for (const auto &line : log.Lines()) {
            cannot += line.text.find("cannot be used") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(cannot, skipped);
        // The backups themselves are left as they were.
        for (const auto &file : files) {
            EXPECT_TRUE(fs::exists(file)) << file;
        }
    }
}

// A kill while a copy is being written leaves the save, the older copies and
// no half copy under a backup's name; the next start clears the leftover.
TEST(SaveBackups, AKillDuringACopyLeavesTheSaveAndTheOlderCopiesUsable) {
    TempDir dir;
    Clock(T0);
    std::string older;
    {
        auto store = SqliteStore::Open(dir.File("save.db"));
        store->SetString("Gold", "123");
        store->KeepBackups();
        store->Backups()->Wait();
        older = SaveBackups::List(dir.File("save.db")).front().path;
        // Big enough that the copy takes a while to write.
        host::KeyValueStore::Batch batch(*store);
        for (int i = 0; i < 400; ++i) {
            store->SetString("filler" + std::to_string(i), std::string(64 * 1024, 'x'));
        }
    }
    std::string temp = dir.File("save.db") + ".backup-tmp";
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        pid_t child = fork();
        if (child == 0) {
            host::Services::Get().SetClock(std::make_unique<host::FakeWallClock>(T0 + 100 + attempt));
            auto store = SqliteStore::Open(dir.File("save.db"));
            store->KeepBackups();
            std::this_thread::sleep_for(std::chrono::seconds(10));
            _exit(0);
        }
        // The child's start (its open checks the whole file) may take seconds on a loaded machine.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!fs::exists(temp) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Looked at once the child is gone: a copy that finished just before the kill is a miss.
        caught = fs::exists(temp) && SaveBackups::List(dir.File("save.db")).size() == 1;
        if (!caught) {
            for (const host::BackupFile &copy : SaveBackups::List(dir.File("save.db"))) {
                if (copy.path != older) {
                    fs::remove(copy.path);
                }
            }
            fs::remove(temp);
        }
    }
    ASSERT_TRUE(caught) << "no kill landed inside a copy";
    EXPECT_EQ(SaveBackups::Check(dir.File("save.db")), "");
    EXPECT_EQ(SaveBackups::Check(older), "");
    EXPECT_EQ(GoldIn(older), "123");
    EXPECT_EQ(SaveBackups::List(dir.File("save.db")).size(), 1u);
    auto store = SqliteStore::Open(dir.File("save.db"));
    EXPECT_EQ(store->FindString("Gold"), "123");
    EXPECT_TRUE(store->MovedAside().empty());
    store->KeepBackups();
    // The start's own copy writes under the same temporary name: looked at once it is done.
    store->Backups()->Wait();
    EXPECT_EQ(store->Backups()->Taken(), 1);
    EXPECT_FALSE(fs::exists(temp));
}
