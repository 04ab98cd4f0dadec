/*
 * Runs the start-up loading of the reference tables into the static cacheMap of each record class.
 * Init collects one load routine per table, then hands them to CoDelegator in that order, waiting
 * for any that is still running before it starts on the next. When the last is done it checks the
 * tables the game depends on. Missing rows are only logged, so Init reaches its end message in
 * that case too.
 */
#include "refdata/RefDataMgr.h"

#include "framework/CoDelegator.h"
#include "host/Log.h"
#include "host/Services.h"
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

#include <vector>

namespace {

// Without rows in these tables there are no floors, speeds, worlds, scenes or
// number suffixes: worth an error, though the game still starts and runs empty.
template <class T> void RequireRows() {
    // Looks at the store rather than at the load's outcome, so a missing asset and a table text
    // without usable rows are reported alike.
    if (T::cacheMap.Empty()) {
        host::Log::Error("LoadTable:<" + T::TableName() + "> has no rows; the game cannot run without it");
    }
}

} // namespace

void RefDataMgr::InitBasic() {}

host::Routine RefDataMgr::Init() {
    host::Log::Info("RefDataMgr Init Start!!!");
    RefUnits::InstallNotation();
    std::vector<host::Routine> loads;
    // The order of these lines is the order in which the tables are handed over below. A new table
    // needs its own line here, and a RequireRows call as well if the game depends on it.
    loads.push_back(Co_LoadGeneric(RefFloor::cacheMap));
    loads.push_back(Co_LoadGeneric(RefProduct::cacheMap));
    loads.push_back(Co_LoadGeneric(RefUnits::cacheMap));
    loads.push_back(Co_LoadGeneric(RefWorld::cacheMap));
    loads.push_back(Co_LoadGeneric(RefMap::cacheMap));
    loads.push_back(Co_LoadGeneric(RefCEO::cacheMap));
    loads.push_back(Co_LoadGeneric(RefCEOSkill::cacheMap));
    loads.push_back(Co_LoadGeneric(RefBoost::cacheMap));
    loads.push_back(Co_LoadGeneric(RefShop::cacheMap));
    loads.push_back(Co_LoadGeneric(RefMission::cacheMap));
    loads.push_back(Co_LoadGeneric(RefSpin::cacheMap));
    loads.push_back(Co_LoadGeneric(RefUpgrade::cacheMap));
    loads.push_back(Co_LoadGeneric(RefAchievement::cacheMap));
    loads.push_back(Co_LoadGeneric(RefTipGift::cacheMap));
    loads.push_back(Co_LoadGeneric(RefTipGuide::cacheMap));
    loads.push_back(Co_LoadGeneric(RefTipNews::cacheMap));
    // Taken by reference because each routine is moved out of the vector, which keeps only the
    // moved-from objects afterwards.
    for (host::Routine &load : loads) {
        // A table load usually ends inside its first step; only a load still
        // running costs a frame.
        host::RoutineHandle handle = CoDelegator::Coroutine(std::move(load));
        // Waiting here keeps the loads one after another, even when one takes several frames.
        if (host::Services::Get().Routines().IsRunning(handle)) {
            co_await handle;
        }
    }
    // Has to follow the loop: only after the loads have ended does an empty store mean that the
    // table gave no rows.
    RequireRows<RefFloor>();
    RequireRows<RefProduct>();
    RequireRows<RefUnits>();
    RequireRows<RefWorld>();
    RequireRows<RefMap>();
    host::Log::Info("RefDataMgr Init End!!!");
}
