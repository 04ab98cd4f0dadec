/*
 * Gathers one JSON snapshot from the live upgrade, CEO, achievement, mission and shop managers.
 * Nothing is written back to them, so two snapshots can be compared directly. The lists carry no
 * names: an entry is known by its position, so the managers must list things in the same order
 * both times for equal states to compare equal.
 */
#include "RestartState.h"

#include "meta/AchievementData.h"
#include "meta/AchievementMgr.h"
#include "meta/CEOMgr.h"
#include "meta/MissionMgr.h"
#include "meta/ShopMgr.h"
#include "meta/UpgradeInfo.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefUpgrade.h"

#include <string>

namespace autoplay {

nlohmann::json RestartCounts() {
    nlohmann::json j;
    auto &research = j["research"] = nlohmann::json::object();
    for (const auto &[index, row] : RefUpgrade::cacheMap) {
        // A row without info and a row at level 0 are both left out, so research that was never
        // bought looks the same whichever way the manager reports it.
        if (const UpgradeInfo *info = UpgradeMgr::Instance().GetInfo(index);
            info != nullptr && info->Lv() > 0) {
            research[std::to_string(index)] = info->Lv();
        }
    }
    const CEOMgr &ceos = CEOMgr::Instance();
    j["ceoHires"] = ceos.HireCount();
    auto &ceoLevels = j["ceoLevels"] = nlohmann::json::array();
    for (const auto &ceo : ceos.InfoList()) {
        ceoLevels.push_back(ceo->Lv());
    }
    auto &achievements = j["achievements"] = nlohmann::json::array();
    for (const AchievementData *a : AchievementMgr::Instance().GetDataList()) {
        achievements.push_back({a->CurValue(), static_cast<int>(a->State())});
    }
    const MissionMgr &missions = MissionMgr::Instance();
    j["missionsComplete"] = missions.CompleteCount();
    auto &states = j["missionStates"] = nlohmann::json::array();
    for (const auto &m : missions.MissionDataList()) {
        states.push_back(static_cast<int>(m->GetMissionState()));
    }
    auto &current = j["currentMissions"] = nlohmann::json::array();
    for (const auto &m : missions.CurMissionList()) {
        // Id, progress, target and reward go in together, so a mission swapped for another with
        // the same progress still shows up as a change.
        current.push_back({m->DataID(), m->CurValue(), m->TargetValue(), m->Reward()});
    }
    j["shopItemInUse"] = ShopMgr::Instance().UseItemId();
    return j;
}

} // namespace autoplay
