// The soak's restart check trusts the save journal: replayed against the store
// a killed process left, it must pass what the store committed (with or without
// the one transaction in flight at the kill) and name every key that differs.
#include "autoplay/SaveJournal.h"

#include "host/store/SqliteStore.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using autoplay::SaveJournal;
using host::SqliteStore;

namespace {

struct TempDir : testkit::TempDir {
    TempDir() : testkit::TempDir("journal") {}
};

// A store that already held a key, then a few writes and a batch through the journal.
void PlayAndClose(const TempDir &dir) {
    {
        auto disk = SqliteStore::Open(dir.File("save.db"));
        disk->SetString("Old", "kept");
    }
    auto disk = SqliteStore::Open(dir.File("save.db"));
    const autoplay::StoreText start = autoplay::ReadAll(*disk);
    SaveJournal journal(std::move(disk), dir.File("journal.tsv"), start);
    journal.SetString("Gold", "120");
    journal.SetInt("FLOOR_LEVEL_1_1", 3);
    journal.SetFloat("Volume", 0.25f);
    journal.SetString("Tabbed", "a\tb\nc\\");
    {
        host::KeyValueStore::Batch batch(journal);
        journal.SetString("Factory_FACTORY_COIN_KEY1", "40");
        journal.DeleteKey("Old");
    }
}

void AppendToJournal(const TempDir &dir, const std::string &lines) {
    std::ofstream(dir.File("journal.tsv"), std::ios::app) << lines;
}

SaveJournal::Replay Replay(const TempDir &dir) {
    auto disk = SqliteStore::Open(dir.File("save.db"));
    return SaveJournal::Check(dir.File("journal.tsv"), *disk);
}

} // namespace

TEST(SaveJournal, PassesTheStoreItCommittedAndNamesWhatDiffers) {
    TempDir dir;
    PlayAndClose(dir);
    SaveJournal::Replay same = Replay(dir);
    EXPECT_TRUE(same.found);
    EXPECT_FALSE(same.inFlight);
    EXPECT_TRUE(same.differences.empty()) << same.differences.front();

    // Behind the journal's back: a committed write lost, a deleted key back, a stray key.
    {
        auto disk = SqliteStore::Open(dir.File("save.db"));
        disk->SetInt("FLOOR_LEVEL_1_1", 2);
        disk->SetString("Old", "kept");
        disk->SetString("Stray", "1");
    }
    SaveJournal::Replay lost = Replay(dir);
    ASSERT_EQ(lost.differences.size(), 3u);
    EXPECT_NE(lost.differences[0].find("\"FLOOR_LEVEL_1_1\" is 2, the journal committed 3"),
              std::string::npos);
    EXPECT_NE(lost.differences[1].find("\"Old\" was deleted"), std::string::npos);
    EXPECT_NE(lost.differences[2].find("\"Stray\" is in the store but was never written"), std::string::npos);
}

TEST(SaveJournal, AKillInsideATransactionMayKeepAllOfItOrNone) {
    struct Case {
        const char *name;
        int writesInStore; // of the two in flight
        bool passes;
        bool tookInFlight;
    };
    const Case cases[] = {
        {"none reached the store", 0, true, false},
        {"one of the two reached it", 1, false, false},
        {"both did", 2, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PlayAndClose(dir);
        // The kill came after the journal lines, before the commit mark; a third line was cut.
        AppendToJournal(dir, "s\tGold\t90\ni\tFLOOR_LEVEL_1_1\t4\ns\tDiamond\t5");
        {
            auto disk = SqliteStore::Open(dir.File("save.db"));
            if (c.writesInStore >= 1) {
                disk->SetString("Gold", "90");
            }
            if (c.writesInStore >= 2) {
                disk->SetInt("FLOOR_LEVEL_1_1", 4);
            }
        }
        SaveJournal::Replay r = Replay(dir);
        EXPECT_TRUE(r.inFlight);
        EXPECT_EQ(r.differences.empty(), c.passes);
        EXPECT_EQ(r.tookInFlight, c.tookInFlight);
    }
}

TEST(SaveJournal, NoJournalIsAFreshRun) {
    TempDir dir;
    auto disk = SqliteStore::Open(dir.File("save.db"));
    SaveJournal::Replay r = SaveJournal::Check(dir.File("journal.tsv"), *disk);
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.differences.empty());
}
