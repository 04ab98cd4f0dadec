/*
 * Values a wheel slice by its reward type and pays that amount through the currency manager. Coin
 * slices are priced at the time of the call, so their worth moves with factory income.
 */
#include "meta/SpinInfo.h"

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "refdata/RefSpin.h"

double SpinInfo::GetRewardValue() const {
    switch (refSpin->RewardType) {
    case RewardType::Coin:
        // A Value of 600 at an income of 50 per second comes to 30000.
        return refSpin->Value * FactoryMgr::Instance().FactorysPerSecondIncome();
    case RewardType::Item:
        return 1;
    case RewardType::Diamond:
        return refSpin->Value;
    }
    return 0;
}

void SpinInfo::GetReward() const {
    switch (refSpin->RewardType) {
    case RewardType::Coin:
        CurrencyMgr::Instance().AddCoin(GetRewardValue());
        break;
    case RewardType::Diamond:
        CurrencyMgr::Instance().AddDiamond(GetRewardValue());
        break;
    case RewardType::Item:
        break;
    }
}
