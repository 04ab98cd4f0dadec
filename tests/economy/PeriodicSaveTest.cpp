// The factories' uncollected cash survives a kill: it is written at least
// every few seconds of play, not only on SaveGame.
#include "economy/PeriodicSave.h"
#include "EconomyFixture.h"
#include "framework/LocalSave.h"
#include "host/KeyValueStore.h"
#include "host/Services.h"
#include "host/store/SqliteStore.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace economytest;

namespace {

// Runs savers off play time in three ways: with plain counters, with a store that logs its calls,
// and with a real SQLite file and a killed process. Savers are keyed by an owner's address inside
// a singleton, so a test that registers its own locals removes them before they go out of scope.
// The kill test forks: the child plays and dies, then the parent reopens the database and reads
// what is left.
struct PeriodicSaveTest : EconomyTest {};

} // namespace

TEST_F(PeriodicSaveTest, SaversRunOncePerIntervalOfPlay) {
    PeriodicSave &save = PeriodicSave::Instance();
    int calls = 0;
    int owner = 0;
    save.Add(&owner, [&] { ++calls; });
    save.Add(&owner, [&] { calls += 10; }); // replaces
    EXPECT_EQ(save.Count(), 1u);
    for (int i = 0; i < 59; ++i) {
        // These ticks add up to 5.9 s, enough for one run. A total of 10 rather than 11 shows that
        // the second callback took the first one's place.
        save.Tick(0.1f);
    }
    EXPECT_EQ(calls, 10);
    save.Tick(0.5f);
    EXPECT_EQ(calls, 10);
    save.Tick(-3); // a bad frame time never runs the clock back
    // Play time is now 10.4 s, enough for a second run. Had the -3 counted it would be 7.4 s, and
    // calls would still be 10.
    save.Tick(4.0f);
    EXPECT_EQ(calls, 20);
    save.Remove(&owner);
    save.Tick(100);
    EXPECT_EQ(calls, 20);
}

TEST_F(PeriodicSaveTest, EverySaverWritesInsideOneBatch) {
    // A store that records the order of batches and writes.
    struct Recording final : host::KeyValueStore {
        std::vector<std::string> *events;
        explicit Recording(std::vector<std::string> *e) : events(e) {}
        std::optional<int> FindInt(std::string_view) const override { return std::nullopt; }
        std::optional<float> FindFloat(std::string_view) const override { return std::nullopt; }
        std::optional<std::string> FindString(std::string_view) const override { return std::nullopt; }
        bool HasKey(std::string_view) const override { return false; }
        void SetInt(std::string_view key, int) override { events->push_back(std::string(key)); }
        void SetFloat(std::string_view key, float) override { events->push_back(std::string(key)); }
        void SetString(std::string_view key, std::string_view) override {
            events->push_back(std::string(key));
        }
        void DeleteKey(std::string_view key) override { events->push_back(std::string(key)); }
        void BeginBatch() override { events->push_back("begin"); }
        void EndBatch() override { events->push_back("end"); }
    };
    std::vector<std::string> events;
    host::Services::Get().SetStore(std::make_unique<Recording>(&events));
    PeriodicSave &save = PeriodicSave::Instance();
    int first = 0, second = 0;
    save.Add(&first, [] { LocalSave::SetInt("one", 1); });
    save.Add(&second, [] { LocalSave::SetDouble("two", 2); });
    save.Tick(PeriodicSave::INTERVAL);
    // A batch per saver would log begin, one, end, begin, two, end, so the exact list proves that
    // both share one.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "one", "two", "end"}));
    save.Remove(&first);
    save.Remove(&second);
}

TEST_F(PeriodicSaveTest, CashSurvivesAKillAfterAFewSecondsOfPlay) {
    char templ[] = "/tmp/stackyard-kill-XXXXXX";
    std::string dir = mkdtemp(templ);
    std::string db = dir + "/save.db";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Opened after the fork, because an SQLite connection must not be carried into a child
        // process.
        host::Services::Get().SetStore(host::SqliteStore::Open(db));
        InitManagers();
        Floor(1)->UpgradeSuccess();
        // Twelve seconds of play at 60 frames a second, crediting as the scene would.
        for (int i = 0; i < 720; ++i) {
            Frame(1.0f / 60);
            // Credits fall on frames 0, 60 and so on to 660, twelve in all. Frame 600 runs before
            // its own credit, so a save at 10 s holds ten of them.
            if (i % 60 == 0) {
                Floor(1)->AddCoin();
            }
        }
        Factory(1)->SetCoin(Factory(1)->Coin()); // (no save here)
        // SIGKILL cannot be caught, so no destructor or last save runs and the file keeps just
        // what was already written.
        std::raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    host::Services::Get().SetStore(host::SqliteStore::Open(db));
    InitManagers();
    // 12 items of 20 were credited; the save at 10 s holds at least the first 10.
    EXPECT_GE(Factory(1)->Coin(), 200);
    EXPECT_LE(Factory(1)->Coin(), 240);
    EXPECT_EQ(Floor(1)->Level(), 1);
    std::filesystem::remove_all(dir);
}
