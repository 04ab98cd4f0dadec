/*
 * Keeps the record of a bot run, from milestones and waits to diamonds, and checks what a restart
 * kept. Load fills the record from the state file and Save writes it back. During play Sample
 * reads the economy managers, while OnDiamondChange reacts to wallet messages once WatchDiamonds
 * has subscribed; Sample also stores the last window seen, which OnDiamondChange needs to place
 * late prizes. Around a restart, TakeSnapshot has to come before Save, and CheckAgainstSnapshot
 * after Load and after the game has its own data back.
 */
#include "Progress.h"

#include "BotPlayer.h"
#include "RestartState.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace autoplay {

namespace {
constexpr double EARLY_SECONDS = 600;
// A prize paid this long after its window closed still counts for that window.
constexpr double LATE_PRIZE_SECONDS = 10;
std::string StatePath(const std::string &folder) { return folder + "/state.json"; }
} // namespace

bool Progress::Load(const std::string &dir) {
    folder = dir;
    std::ifstream in(StatePath(folder));
    if (!in) {
        return true; // a fresh run
    }
    // With exceptions off, bad JSON comes back as a discarded value. The damaged file is left as
    // it is.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        std::fprintf(stderr, "autoplay: %s is damaged\n", StatePath(folder).c_str());
        return false;
    }
    j.get_to(*this);
    folder = dir;
    return true;
}

bool Progress::Save() const {
    const std::string path = StatePath(folder);
    const std::string temp = path + ".tmp";
    {
        // Written beside the real file and then renamed over it, so a process killed while writing
        // leaves the former state in place. The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << nlohmann::json(*this).dump(1) << "\n";
        if (!out) {
            return false;
        }
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool Progress::HasMilestone(const std::string &name) const {
    return std::any_of(milestones.begin(), milestones.end(),
                       [&](const Milestone &m) { return m.name == name; });
}

int Progress::WorldsEntered() const {
    return static_cast<int>(std::count_if(milestones.begin(), milestones.end(),
                                          [](const Milestone &m) { return m.name.rfind("world ", 0) == 0; }));
}

void Progress::Note(const std::string &name) {
    // The wording is the identity of a milestone: the seen names are saved with the run, so a
    // changed text would be noted again after a restart.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
        return;
    }
    seen.push_back(name);
    milestones.push_back({seconds, name});
}

void Progress::CheckAmount(const char *what, double value) {
    if (!std::isfinite(value) || value < 0) {
        // Only the first bad amount of the run is printed; the count is saved, so a resumed run
        // stays quiet too.
        if (badAmounts++ == 0) {
            std::fprintf(stderr, "autoplay: %s is %g at %.0f s\n", what, value, seconds);
        }
    }
}

void Progress::Sample() {
    FactoryMgr &factories = FactoryMgr::Instance();
    CheckAmount("the wallet", CurrencyMgr::Instance().Gold());
    CheckAmount("the diamonds", CurrencyMgr::Instance().Diamond());
    CheckAmount("the income", factories.FactorysPerSecondIncome());
    int levels = 0;
    for (const auto &[id, factory] : factories.FactoryDic()) {
        CheckAmount("a factory's cash", factory->Coin());
        // A factory without floors never counts as complete.
        bool complete = !factory->FloorDic().empty();
        for (const auto &floor : factory->FloorDic()) {
            levels += floor->Level();
            if (floor->Level() > 0) {
                Note("factory " + std::to_string(id) + " floor " + std::to_string(floor->GetFloorID()) +
                     " built");
            } else {
                complete = false;
            }
        }
        if (complete) {
            Note("factory " + std::to_string(id) + " complete");
        }
    }
    if (levels > 0) {
        Note("first purchase");
    }
    if (factories.CurWorldID() > 0) {
        Note("world " + std::to_string(factories.CurWorldID()) + " entered");
    }
    if (std::string window = DiamondLedger::ForegroundWindow(); !window.empty()) {
        m_lastWindow = std::move(window);
        m_lastWindowAt = seconds;
    }
    if (BotPlayer::AffordableActionExists()) {
        lastAffordable = seconds;
    }
    // Zero when something is affordable in this sample. If that was last so at 100 s and it is now
    // 145 s, the wait is 45 s; it replaces a longest wait of 30 s and sets its end to 145 s.
    const double wait = seconds - lastAffordable;
    if (wait > longestWait) {
        longestWait = wait;
        longestWaitEnd = seconds;
    }
    if (seconds <= EARLY_SECONDS) {
        longestWaitEarly = std::max(longestWaitEarly, wait);
    }
}

void Progress::WatchDiamonds() {
    // Read before subscribing, so the diamonds already in the wallet are not booked as a gain.
    m_diamondsSeen = CurrencyMgr::Instance().Diamond();
    static constexpr MsgHandler<Progress> HANDLERS[] = {
        {SendType::DiamondChange, &Progress::OnDiamondChange}};
    m_diamondWatch.Register(this, HANDLERS);
}

void Progress::OnDiamondChange(const MsgArgs &) {
    const double now = CurrencyMgr::Instance().Diamond();
    // Worked out from the wallet, not from the message: 120 before and 95 now gives -25. The
    // amount seen moves on at once, so the next change is measured from here.
    const double delta = now - m_diamondsSeen;
    m_diamondsSeen = now;
    if (delta == 0) {
        return;
    }
    std::string window = DiamondLedger::ForegroundWindow();
    // For gains only: with a window last seen at 200 s, a prize at 207 s still goes to it and one
    // at 211 s does not.
    if (window.empty() && delta > 0 && seconds - m_lastWindowAt <= LATE_PRIZE_SECONDS) {
        window = m_lastWindow;
    }
    const std::string name = DiamondLedger::Name(window, lastTap, delta);
    diamonds.Add(name, delta);
    const std::string path = folder + "/diamonds.csv";
    // Tested before the file is opened, because opening for append creates it; later processes
    // then add rows without a second heading.
    const bool fresh = !std::ifstream(path).good();
    std::ofstream csv(path, std::ios::app);
    if (fresh) {
        csv << "seconds,change,source_or_sink,diamonds\n";
    }
    csv << static_cast<long long>(seconds) << "," << delta << "," << name << "," << now << "\n";
}

nlohmann::json Progress::Snapshot() const {
    FactoryMgr &factories = FactoryMgr::Instance();
    nlohmann::json j;
    j["gold"] = CurrencyMgr::Instance().Gold();
    j["diamond"] = CurrencyMgr::Instance().Diamond();
    j["world"] = factories.CurWorldID();
    j["factory"] = factories.CurFactoryID();
    // Each factory's cash as the save holds it (written every few seconds of play).
    auto &saved = j["savedFactoryCash"] = nlohmann::json::object();
    for (const auto &[id, factory] : factories.FactoryDic()) {
        // Read from the save, because the live cash can be ahead of it and the unsaved part would
        // look lost after a restart.
        saved[std::to_string(id)] = LocalSave::GetDouble(SaveKeys::FactoryCoin(id));
    }
    auto &floors = j["floors"] = nlohmann::json::object();
    for (const auto &[id, factory] : factories.FactoryDic()) {
        for (const auto &floor : factory->FloorDic()) {
            // Floors with no level and no prestige are left out. Floor 3 of factory 1 at level 5
            // and prestige 2 becomes "1/3": [5, 2].
            if (floor->Level() > 0 || floor->PrestigeLv() > 0) {
                floors[std::to_string(id) + "/" + std::to_string(floor->GetFloorID())] = {
                    floor->Level(), floor->PrestigeLv()};
            }
        }
    }
    j["counts"] = RestartCounts();
    return j;
}

void Progress::TakeSnapshot() { snapshot = Snapshot().dump(); }

std::vector<std::string> Progress::CheckAgainstSnapshot() const {
    std::vector<std::string> differences;
    if (snapshot.empty()) {
        return differences;
    }
    const nlohmann::json before = nlohmann::json::parse(snapshot);
    const nlohmann::json now = Snapshot();
    for (const auto &[key, value] : before.items()) {
        if (key == "savedFactoryCash") {
            // Cash may only grow over a restart (offline earnings); what was saved is never lost.
            for (const auto &[id, cash] : value.items()) {
                // With 500 saved, 500 or 620 passes and 480 is reported.
                if (now[key].value(id, 0.0) < cash.get<double>()) {
                    differences.push_back("factory " + id + " cash: " + cash.dump() +
                                          " saved before the restart, " + now[key][id].dump() + " after");
                }
            }
            continue;
        }
        if (key == "counts") {
            for (const auto &[part, count] : value.items()) {
                if (now[key][part] != count) {
                    differences.push_back(part + ": " + count.dump() + " before the restart, " +
                                          now[key][part].dump() + " after");
                }
            }
            continue;
        }
        // The remaining values must match exactly. The floors are compared as one object, so a
        // single changed floor prints both full lists.
        if (now[key] != value) {
            differences.push_back(key + ": " + value.dump() + " before the restart, " + now[key].dump() +
                                  " after");
        }
    }
    return differences;
}

} // namespace autoplay
