#pragma once
// The game's logic over its shipped tables, for tests that play it without
// the start-up routine: the sixteen tables read from the source tree and the
// managers brought up in start-up order.
#include "common/ManagerStartup.h"
#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/TimeMgr.h"
#include "meta/AchievementMgr.h"
#include "meta/CEOMgr.h"
#include "meta/MissionMgr.h"
#include "meta/RateMgr.h"
#include "meta/ShopMgr.h"
#include "meta/SpinMgr.h"
#include "meta/TipMgr.h"
#include "meta/UpgradeMgr.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduct.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUnits.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <fstream>
#include <sstream>
#include <string>

namespace testkit {

// A record table from table text (line 1 free, line 2 the columns).
template <class T> void LoadTableText(const std::string &text) {
    T::cacheMap.Clear();
    D2TableMgr::LoadByTable(T::cacheMap, D2TableMgr::LoadTableByText(T::TableName(), text, 2, 3));
}

template <class T> void LoadShippedTable() {
    std::ifstream in(std::string(STACKYARD_SOURCE_DIR) + "/assets/refdata/" + T::TableName() + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    LoadTableText<T>(text.str());
}

inline void LoadShippedTables() {
    LoadShippedTable<RefFloor>();
    LoadShippedTable<RefProduct>();
    LoadShippedTable<RefUnits>();
    LoadShippedTable<RefWorld>();
    LoadShippedTable<RefMap>();
    LoadShippedTable<RefCEO>();
    LoadShippedTable<RefCEOSkill>();
    LoadShippedTable<RefBoost>();
    LoadShippedTable<RefShop>();
    LoadShippedTable<RefMission>();
    LoadShippedTable<RefSpin>();
    LoadShippedTable<RefUpgrade>();
    LoadShippedTable<RefAchievement>();
    LoadShippedTable<RefTipGift>();
    LoadShippedTable<RefTipGuide>();
    LoadShippedTable<RefTipNews>();
    RefUnits::InstallNotation();
}

// The managers of the game logic, in start-up order (Launch's own list).
inline void InitGameManagers() { StartGameLogic(); }

} // namespace testkit
