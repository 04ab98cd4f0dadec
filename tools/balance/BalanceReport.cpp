/*
 * Works out balance figures by driving the game's real economy managers over an in-memory store
 * and a fake clock, and prints them as text. One report lists the price and income of floors at
 * fixed levels; the other plays a session with a simple buying rule and prints when things were
 * afforded, started, opened and completed. Prepare has to succeed first, because it loads the
 * reference data and installs the clock that the session moves. Both reports then call FreshSave,
 * which replaces the store and initialises the manager singletons again, so each discards the save
 * that the one before it left.
 */
#include "BalanceReport.h"
#include "TextTable.h"

#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefWorld.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Not owned: Services holds the clock from Prepare on. It is null until then, and Session::Run
// uses it without a check.
host::FakeWallClock *g_clock = nullptr;

// Three significant digits, with an exponent for large values: 1234567 prints as 1.23e+06.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

// Negative times mean "has not happened" and print as a dash. Fractions are cut off, not rounded:
// 3725.9 prints as 1:02:05.
std::string Clock(double seconds) {
    if (seconds < 0) {
        return "-";
    }
    long s = static_cast<long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// A fresh save with the managers started on it, in the current world of the store.
void StartManagers() {
    CurrencyMgr::Instance().Init();
    BoostMgr::Instance().Init();
    OfflineMgr::Instance().Init();
    FactoryMgr::Instance().Init();
}

// The floor's income per second at another level (its level is put back).
double IncomeAt(FloorInfo *floor, int level) {
    int was = floor->Level();
    floor->SetLevel(level);
    // The income is read only after a refresh, and the floor is refreshed again once its old level
    // is back, so that no figure of the trial level stays behind.
    floor->RefreshData();
    double income = floor->GetPerSecondIncome();
    floor->SetLevel(was);
    floor->RefreshData();
    return income;
}

// Times are in seconds of simulated play, with -1 for not yet. Each is written once, the first
// time it happens. The income is that of the current factory at that moment, which for the first
// floor of the next factory is the factory before it.
struct FloorRecord {
    double affordable = -1;
    double started = -1;
    double opened = -1;
    double incomeWhenAffordable = 0;
};

// The simulated player: collects every second and buys the action that pays
// for itself soonest (price over added income per second), keeping cash back
// for the second payment of a floor whose countdown runs.
class Session {
public:
    explicit Session(const BalanceReport::Options &options) : m_options(options) {}

    void Run() {
        BalanceReport::FreshSave(100);
        FactoryMgr &mgr = FactoryMgr::Instance();
        // Credits each finished product to its floor, but only while that floor's factory is the
        // one being shown. The callback is a local that captures nothing and is tied to this
        // session, so it is unregistered before Run returns.
        BroadcastCallBack grinder(this, 1, [](const MsgArgs &args) {
            ProductInfo *item = args[2].As<ProductInfo>();
            if (item && item->FloorInfo && item->FloorInfo->FactoryInfo->IsCurrntChooseFactory()) {
                item->FloorInfo->AddCoin();
            }
        });
        Send::RegisterMsg(SendType::ProductMoveComplete, grinder);
        double end = m_options.hours * 3600;
        double sinceCollect = 0;
        for (m_time = 0; m_time < end; m_time += m_options.frame) {
            // The wall clock and the game time move by the same step before the managers update,
            // so code that reads either one sees the same time pass.
            g_clock->Advance(m_options.frame);
            host::Services::Get().Time().Advance(m_options.frame);
            mgr.Update();
            BoostMgr::Instance().Update();
            sinceCollect += m_options.frame;
            if (sinceCollect >= 1) {
                // The count restarts from zero and drops the excess, so the interval is a whole
                // number of frames: with frames of 0.3 s the coins are collected every 1.2 s.
                sinceCollect = 0;
                if (FactoryInfo *cur = mgr.GetCurrentFactory()) {
                    cur->CollectCoin();
                }
            }
            // Runs before any buying, so a floor counts as affordable at the cash held before this
            // frame's purchases.
            Notice();
            // Buys until nothing more is worth buying or affordable. The cap of 50 bounds the work
            // in one frame; what is left over waits for the next.
            for (int i = 0; i < 50 && Act(); ++i) {
            }
            if (!Advance()) {
                break;
            }
        }
        Send::UnregisterMsg(SendType::ProductMoveComplete, grinder);
    }

    void Print(std::FILE *out) const {
        std::fprintf(
            out, "\nSimulated active play (collect every second, best payback first, no ads or boosts)\n");
        TextTable table(std::vector<std::string>(6, " "));
        table.SetHeader(
            {{"floor", 1}, {"factory", 1}, {"afford", 1}, {"started", 1}, {"opened", 1}, {"earlier/s", 1}});
        for (const auto &[id, factory] : FactoryMgr::Instance().FactoryDic()) {
            for (const auto &floor : factory->FloorDic()) {
                auto it = m_records.find(floor->RefFloor->FloorID);
                if (it == m_records.end()) {
                    continue;
                }
                const FloorRecord &r = it->second;
                table.AddRow({std::to_string(floor->RefFloor->FloorID), std::to_string(id),
                              Clock(r.affordable), Clock(r.started), Clock(r.opened),
                              Num(r.incomeWhenAffordable)});
            }
        }
        table.Print(out);
        double longest = 0, last = 0;
        for (double t : m_purchases) {
            if (t > 600) {
                break;
            }
            // Measured from the start of play, so the wait for the first purchase counts too.
            // Purchases at 5, 20 and 700 s give 15: the last is past the limit and ends the loop
            // before its gap is measured.
            longest = std::max(longest, t - last);
            last = t;
        }
        std::fprintf(out, "\nfirst purchases (s):");
        for (size_t i = 0; i < m_purchases.size() && m_purchases[i] <= 600; ++i) {
            std::fprintf(out, " %.0f", m_purchases[i]);
        }
        std::fprintf(out,
                     "\npurchases: %zu; longest wait between purchases in the first 10 minutes: %.0f s\n",
                     m_purchases.size(), longest);
        for (const auto &[factory, t] : m_completed) {
            std::fprintf(out, "factory %d complete at %s\n", factory, Clock(t).c_str());
        }
        for (const auto &[world, t] : m_worlds) {
            std::fprintf(out, "world %d complete at %s\n", world, Clock(t).c_str());
        }
        std::fprintf(out, "simulated %s; cash at the end %s\n", Clock(m_time).c_str(),
                     Num(CurrencyMgr::Instance().Gold()).c_str());
    }

private:
    double Gold() const { return CurrencyMgr::Instance().Gold(); }

    // Records when the next floor to build first became affordable.
    void Notice() {
        FactoryInfo *cur = FactoryMgr::Instance().GetCurrentFactory();
        FloorInfo *next = cur ? cur->GetLastFloor(false) : nullptr;
        if (next && next->State == FloorState::Lock && next->CanUnlock()) {
            FloorRecord &r = m_records[next->RefFloor->FloorID];
            if (r.affordable < 0) {
                r.affordable = m_time;
                r.incomeWhenAffordable = cur->FloorsPerSecondIncome;
            }
        }
        for (const auto &[id, factory] : FactoryMgr::Instance().FactoryDic()) {
            for (const auto &floor : factory->FloorDic()) {
                auto it = m_records.find(floor->RefFloor->FloorID);
                // Only floors that already have a record are stamped, so floors the session never
                // saw for sale stay out of the table. Buying comes after this in a frame, so a
                // floor opened by a purchase is stamped on the next frame at the earliest.
                if (it != m_records.end() && it->second.opened < 0 && floor->Level() > 0) {
                    it->second.opened = m_time;
                }
            }
        }
    }

    // Cash that must stay untouched: the second payment of every floor counting down in the
    // current factory, and of the next factory's first floor if Advance has started it. A next
    // factory ID of 0 means there is none.
    double Reserve(FactoryInfo *cur) const {
        double reserve = 0;
        for (const auto &floor : cur->FloorDic()) {
            if (floor->State == FloorState::WaitCutDown) {
                reserve += floor->GetUnlockCost();
            }
        }
        int nextID = FactoryMgr::Instance().GetNextFactoryID(true);
        if (FactoryInfo *next = nextID ? FactoryMgr::Instance().GetFacotryInfoFromID(nextID) : nullptr) {
            FloorInfo *first = next->FloorDic().empty() ? nullptr : next->FloorDic().front().get();
            if (first && first->State == FloorState::WaitCutDown) {
                reserve += first->GetUnlockCost();
            }
        }
        return reserve;
    }

    // Trying a level means two refreshes, so the gain is kept per floor and worked out again only
    // when the floor's level changes. A new entry starts as level 0 with gain 0, which would pass
    // for a valid one at level 0; Act asks only about floors of level 1 or more.
    double UpgradeGain(FloorInfo *floor) {
        auto &cached = m_delta[floor];
        if (cached.first != floor->Level()) {
            cached = {floor->Level(), IncomeAt(floor, floor->Level() + 1) - floor->GetPerSecondIncome()};
        }
        return cached.second;
    }

    void Bought(FloorInfo *floor, bool started) {
        m_purchases.push_back(m_time);
        if (started) {
            FloorRecord &r = m_records[floor->RefFloor->FloorID];
            if (r.started < 0) {
                r.started = m_time;
                // Notice watches only the current factory's next floor, so a floor bought without
                // having been noticed, such as the next factory's first, gets its affordable time
                // here.
                if (r.affordable < 0) {
                    r.affordable = m_time;
                    FactoryInfo *cur = FactoryMgr::Instance().GetCurrentFactory();
                    r.incomeWhenAffordable = cur ? cur->FloorsPerSecondIncome : 0;
                }
            }
        }
    }

    // One purchase, if the best one is affordable.
    bool Act() {
        FactoryMgr &mgr = FactoryMgr::Instance();
        FactoryInfo *cur = mgr.GetCurrentFactory();
        if (!cur) {
            return false;
        }
        FloorInfo *next = cur->GetLastFloor(false);
        // A floor whose countdown has ended goes before every upgrade. Reserve no longer counts
        // it, so returning false here is what keeps the cash together for its second payment.
        if (next && next->State == FloorState::CompleteCutDown) {
            if (next->CanUnlock()) {
                next->TryUnlock(false, false);
                Bought(next, false);
                return true;
            }
            return false; // save up for it
        }
        double spendable = Gold() - Reserve(cur);
        FloorInfo *best = nullptr;
        double bestPayback = 0, bestPrice = 0;
        bool bestIsBuild = false;
        for (const auto &floor : cur->FloorDic()) {
            if (floor->Level() < 1 || floor->IsMax()) {
                continue;
            }
            double gain = UpgradeGain(floor.get());
            double price = floor->GetUpgradeCost();
            // Payback is price over added income: 300 for 3 per second takes 100 s and beats 100
            // for 0.5 per second, which takes 200 s. Gains of zero or less are skipped, as they
            // would never pay back. On a tie the earlier floor stays.
            if (gain > 0 && (!best || price / gain < bestPayback)) {
                best = floor.get();
                bestPayback = price / gain;
                bestPrice = price;
                bestIsBuild = false;
            }
        }
        if (next && next->State == FloorState::Lock) {
            // A floor with a countdown is paid for twice, so payback is judged on both payments
            // while only the first is needed to start. At a cost of 100 and a gain of 1 per second
            // the payback is 200 s, 100 is spent now, and Reserve holds back the other 100 during
            // the countdown.
            double price = next->GetUnlockCost() * (next->TotalUnlockTime > 0 ? 2 : 1);
            double gain = IncomeAt(next, 1);
            if (gain > 0 && (!best || price / gain < bestPayback)) {
                best = next;
                bestPrice = next->GetUnlockCost();
                bestIsBuild = true;
            }
        }
        // When the best choice is too dear nothing else is bought, even if a cheaper upgrade is
        // within reach; the player saves up for it.
        if (!best || spendable < bestPrice) {
            return false;
        }
        if (bestIsBuild) {
            best->TryUnlock(false, false);
            Bought(best, true);
        } else {
            best->TryUpgrade();
            Bought(best, false);
        }
        return true;
    }

    // Moves on when the factory is built out: starts the next factory's first
    // floor, shows that factory once it opens, and takes the portal at a world's end.
    bool Advance() {
        FactoryMgr &mgr = FactoryMgr::Instance();
        FactoryInfo *cur = mgr.GetCurrentFactory();
        if (!cur || !cur->IsCompleted()) {
            return true;
        }
        // Advance runs every frame, so only the first frame that finds the factory complete is
        // recorded.
        if (!m_completed.count(cur->FactoryID)) {
            m_completed[cur->FactoryID] = m_time;
        }
        int nextID = mgr.GetNextFactoryID(true);
        if (nextID != 0) {
            FactoryInfo *next = mgr.GetFacotryInfoFromID(nextID);
            FloorInfo *first = next->FloorDic().front().get();
            if (first->State == FloorState::Lock && first->CanUnlock()) {
                first->TryUnlock(false, false);
                Bought(first, true);
            }
            // The switch waits until the first floor has a level, because Act and the coin
            // collecting work on the current factory only.
            if (first->Level() > 0) {
                mgr.SetCurFactoryID(nextID);
            }
            return true;
        }
        const RefWorld *world = mgr.RefWorld();
        // Recorded before the portal is taken, while the manager still points at the finished
        // world.
        if (world && !m_worlds.count(world->Index)) {
            m_worlds[world->Index] = m_time;
        }
        if (!mgr.IsCanPortal()) {
            return false; // the last world is done
        }
        mgr.EnterNextWorld();
        return true;
    }

    BalanceReport::Options m_options;
    double m_time = 0;
    std::map<int, FloorRecord> m_records;
    std::map<FloorInfo *, std::pair<int, double>> m_delta;
    // One entry per payment or upgrade, in rising order of time, which lets Print stop at the
    // first one past 600 s.
    std::vector<double> m_purchases;
    std::map<int, double> m_completed;
    std::map<int, double> m_worlds;
};

} // namespace

// The order matters: the new store goes in first, then the world and factory are written to it,
// and only then do the managers start on it. A world missing from the reference data starts at
// factory 1.
void BalanceReport::FreshSave(int worldID) {
    host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
    const RefWorld *world = RefWorld::cacheMap.Find(worldID);
    LocalSave::SetInt(SaveKeys::CUR_WORLD_ID_KEY, worldID);
    LocalSave::SetInt(SaveKeys::CURRENT_FACTORY_ID_KEY, world ? world->StartFactory : 1);
    StartManagers();
}

bool BalanceReport::Prepare() {
    host::Log::SetLevel(host::LogLevel::Warning);
    auto clock = std::make_unique<host::FakeWallClock>(1'700'000'000.0);
    // The raw pointer is taken before ownership moves to Services; afterwards the local is empty.
    g_clock = clock.get();
    host::Services::Get().SetClock(std::move(clock));
    host::RoutineRunner &routines = host::Services::Get().Routines();
    host::RoutineHandle load = routines.Start(RefDataMgr::Instance().Init(), "RefDataMgr.Init");
    // Loading is a routine that moves on only when ticked. At most 100 ticks of 0.016 s, or 1.6 s
    // of game time, are given, so a load that never ends cannot hang the tool; success is judged
    // by whether any floors were loaded.
    for (int i = 0; i < 100 && routines.IsRunning(load); ++i) {
        host::Services::Get().Time().Advance(0.016f);
        routines.Tick();
    }
    return !RefFloor::cacheMap.Empty();
}

void BalanceReport::PrintFloorTable(std::FILE *out) {
    std::fprintf(out, "Per floor, with no research, CEO, achievement or boost (prices and gains in cash)\n");
    // Five columns, then three groups of the levels 1, 10 and 25.
    std::vector<std::string> separators(5, " ");
    for (int group = 0; group < 3; ++group) {
        // The separator after the previous column becomes a bar before three more columns are
        // added. That makes 5 + 3 x 3 = 14, matching the header's five single columns and three
        // spans of three.
        separators.back() = " | ";
        separators.insert(separators.end(), {" / ", " / ", " "});
    }
    TextTable table(separators);
    table.SetHeader({{"floor", 1},
                     {"fac", 1},
                     {"world", 1},
                     {"unlock", 1},
                     {"min", 1},
                     {"gain/item  L1 / L10 / L25", 3},
                     {"gain/s  L1 / L10 / L25", 3},
                     {"upgrade  L1 / L10 / L25", 3}});
    for (const auto &[key, world] : RefWorld::cacheMap) {
        BalanceReport::FreshSave(world.Index);
        for (const auto &[id, factory] : FactoryMgr::Instance().FactoryDic()) {
            if (id < world.StartFactory || id > world.EndFactory) {
                continue;
            }
            for (const auto &floor : factory->FloorDic()) {
                std::vector<std::string> item, perSecond, upgrade;
                for (int level : {1, 10, 25}) {
                    floor->SetLevel(level);
                    floor->RefreshData();
                    item.push_back(Num(floor->gain));
                    perSecond.push_back(Num(floor->GetPerSecondIncome()));
                    upgrade.push_back(Num(floor->GetUpgradeCost()));
                }
                // Back to level 0 before the unlock cost and countdown are read below, so that
                // both describe a floor not yet built.
                floor->SetLevel(0);
                floor->RefreshData();
                std::vector<std::string> row = {std::to_string(floor->RefFloor->FloorID), std::to_string(id),
                                                std::to_string(world.Index), Num(floor->GetUnlockCost()),
                                                Num(floor->TotalUnlockTime)};
                for (const auto *group : {&item, &perSecond, &upgrade}) {
                    row.insert(row.end(), group->begin(), group->end());
                }
                table.AddRow(std::move(row));
            }
        }
    }
    table.Print(out);
}

// Print reads the live managers as well as the session's records, so it has to follow Run before
// another FreshSave replaces the state.
void BalanceReport::PrintSession(std::FILE *out, const Options &options) {
    Session session(options);
    session.Run();
    session.Print(out);
}
