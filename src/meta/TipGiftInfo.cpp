/*
 * Supplies a gift tip's icon and its cash worth, and gives its place in the group back when it
 * closes. The worth depends on the factory income at the time of the call.
 */
#include "meta/TipGiftInfo.h"

#include "economy/FactoryMgr.h"
#include "host/Random.h"
#include "host/Services.h"
#include "meta/TipGift.h"
#include "refdata/RefMap.h"
#include "refdata/RefTipGift.h"

TipGiftInfo::TipGiftInfo(TipGift *group, const RefTipGift *ref)
    : TipInfo(TipType::Gift), tipGift(group), refTipGift(ref) {}

void TipGiftInfo::Recycle() {
    canUse = true;
    tipGift->ChangeShowCount(-1);
}

std::string TipGiftInfo::GetIconStr(bool, int factoryID) const {
    if (refTipGift->TipGiftType == TipGiftType::GoldProduct) {
        // A silent lookup: the side button asks with factory 0, which has no map row.
        if (const RefMap *map = RefMap::cacheMap.Find(factoryID)) {
            // Factory types 1 to 3 show the treasure sprite; other types fall through to the
            // chest.
            int type = static_cast<int>(map->FactoryType);
            if (type >= 1 && type <= 3) {
                return "Upgrade_Treasure";
            }
        }
    }
    return "chest_16";
}

double TipGiftInfo::GetRewardCount() const {
    double income = FactoryMgr::Instance().FactorysPerSecondIncome();
    // Each call draws again, so a caller that shows the amount and then pays it must keep one
    // result.
    int k = host::Services::Get().Rng().Range(10, 29);
    // With income 100 and k = 20, cash is worth about 600 and a gold product 6000.
    double f = refTipGift->TipGiftType == TipGiftType::GoldProduct ? 3.0 : static_cast<double>(0.3f);
    return income * k * f;
}
