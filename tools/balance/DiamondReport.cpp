/*
 * Prints the diamond half of the report in three parts: shop items as seconds of income, what the
 * tables give out, and what they can absorb. Print starts a fresh save first, and the three parts
 * then write to the same stream in turn. Sources are summed straight from the reference rows,
 * while shop values, CEO levels, research and countdown skips are priced by the game's own
 * objects. The figures therefore follow both the tables and the game's formulas.
 */
#include "DiamondReport.h"
#include "BalanceReport.h"
#include "TextTable.h"

#include "economy/FactoryMgr.h"
#include "meta/CEOInfo.h"
#include "meta/CEOMgr.h"
#include "meta/ShopItemInfo.h"
#include "meta/ShopMgr.h"
#include "meta/UpgradeInfo.h"
#include "refdata/RefCEO.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMission.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <string>

namespace {

// Adds a half and truncates, so 2.6 prints as 3; this rounds correctly only for values that are
// not negative.
std::string Int(double v) { return std::to_string(static_cast<long long>(v + 0.5)); }

// Both ends of a world's factory range are inclusive. A factory outside every range yields 0, so
// PrintSinks counts it only for a world whose Index is 0.
int WorldOfFactory(int factory) {
    for (const auto &[key, world] : RefWorld::cacheMap) {
        if (factory >= world.StartFactory && factory <= world.EndFactory) {
            return world.Index;
        }
    }
    return 0;
}

} // namespace

void DiamondReport::Print(std::FILE *out) {
    BalanceReport::FreshSave(100);
    PrintShop(out);
    PrintSources(out);
    PrintSinks(out);
}

void DiamondReport::PrintShop(std::FILE *out) {
    std::fprintf(out,
                 "\nShop items in seconds of the current income (a boost: (multiple - 1) x its seconds)\n");
    TextTable table({" ", " ", " ", " "});
    table.SetHeader({{"item", 1}, {"diamonds", 1}, {"income s", 1}, {"s/diamond", 1}});
    ShopMgr::Instance().Init();
    for (ItemType type : {ItemType::TimeWarp, ItemType::Boost}) {
        for (const ShopItemInfo *item : ShopMgr::Instance().GetTypeList(type)) {
            double price = item->refShop->Param;
            double seconds = item->GetIncomeSeconds();
            // An item priced at 0 gets a dash, which avoids the division; 3600 seconds for 50
            // diamonds would print 72.
            table.AddRow(
                {item->refShop->Desc, Int(price), Int(seconds), price > 0 ? Int(seconds / price) : "-"});
        }
    }
    table.Print(out);
}

void DiamondReport::PrintSources(std::FILE *out) {
    double story = 0;
    for (const auto &[key, mission] : RefMission::cacheMap) {
        story += mission.RewardValue;
    }
    // Probabilities act as relative weights and need not add up to 1. With a total weight of 8, a
    // slice of 10 diamonds with weight 2 adds 20 / 8 = 2.5 diamonds to the average spin. Slices of
    // other reward types still count in the weight.
    double weight = 0, diamonds = 0, cashSeconds = 0;
    for (const auto &[key, slice] : RefSpin::cacheMap) {
        weight += slice.Probability;
        if (slice.RewardType == RewardType::Diamond) {
            diamonds += static_cast<double>(slice.Value) * slice.Probability;
        } else if (slice.RewardType == RewardType::Coin) {
            cashSeconds += static_cast<double>(slice.Value) * slice.Probability;
        }
    }
    std::fprintf(out,
                 "\nDiamond sources: story missions %s (%zu rows); a spin %.1f diamonds and %s s of income "
                 "on average\n",
                 Int(story).c_str(), RefMission::cacheMap.Size(), weight > 0 ? diamonds / weight : 0.0,
                 Int(weight > 0 ? cashSeconds / weight : 0).c_str());
}

void DiamondReport::PrintSinks(std::FILE *out) {
    double hires = 0, levels = 0;
    size_t n = 0;
    for (const auto &[key, row] : RefCEO::cacheMap) {
        // The first hire is free and each later one costs one step more, so four rows add 0 + 1 +
        // 2 + 3 = 6 steps.
        hires += CEOMgr::HIRE_PRICE_STEP * static_cast<double>(n++);
        CEOInfo ceo(&row);
        // Sums the cost read at levels 1 to 4, the four steps that end at level 5.
        for (int lv = 1; lv < 5; ++lv) {
            ceo.SetLv(lv);
            levels += ceo.GetCost();
        }
    }
    double epic = 0;
    for (const auto &[key, row] : RefUpgrade::cacheMap) {
        if (row.UpgradeType != UpgradeType::Epic) {
            continue;
        }
        UpgradeInfo research(&row);
        // Starts at level 0 and stops before Max, so a row with Max 3 adds the costs read at 0, 1
        // and 2.
        for (int lv = 0; lv < row.Max; ++lv) {
            research.SetLv(lv);
            epic += research.GetCost();
        }
    }
    std::fprintf(out, "Diamond sinks: CEO hires %s, CEO levels to 5 %s, epic research to the maximum %s\n",
                 Int(hires).c_str(), Int(levels).c_str(), Int(epic).c_str());
    std::fprintf(out, "Skipping every countdown at its start (before CEO cuts), per world:");
    const char *separator = " ";
    for (const auto &[wkey, world] : RefWorld::cacheMap) {
        double skips = 0;
        for (const auto &[id, factory] : FactoryMgr::Instance().FactoryDic()) {
            if (WorldOfFactory(id) != world.Index) {
                continue;
            }
            for (const auto &floor : factory->FloorDic()) {
                // Floors without a countdown have nothing to skip and add no cost.
                if (floor->RefFloor->UnlockTime > 0) {
                    skips += floor->GetSkipUnlockTimeCost();
                }
            }
        }
        std::fprintf(out, "%s%d: %s", separator, world.Index, Int(skips).c_str());
        separator = ", ";
    }
    std::fprintf(out, "\n");
}
