/*
 * Builds the wheel's slices from the spin table and draws one by weight. Init has to run before a
 * draw, which needs the weight total it sums.
 */
#include "meta/SpinMgr.h"

#include "host/Random.h"
#include "host/Services.h"
#include "refdata/RefSpin.h"

#include <algorithm>
#include <cstdint>

void SpinMgr::Init() {
    infoList.clear();
    totalProbability = 0;
    int64_t total = 0;
    for (const auto &[key, rec] : RefSpin::cacheMap) {
        const RefSpin *ref = &rec;
        infoList.emplace_back(ref);
        total += ref->Probability;
    }
    // Weights beyond the int32 range draw as if capped there.
    totalProbability = static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
}

int SpinMgr::GetSpinIndex() const {
    if (infoList.empty() || totalProbability < 1) {
        return 0;
    }
    // Weights 10, 30 and 60 put r in 1..100: r = 10 takes the first slice, r = 11 the second.
    // Since r starts at 1, a slice of weight 0 is never drawn.
    int r = host::Services::Get().Rng().Range(1, totalProbability);
    int64_t sum = 0;
    for (const SpinInfo &info : infoList) {
        sum += info.refSpin->Probability;
        if (sum >= r) {
            return info.refSpin->Index;
        }
    }
    return 0;
}

const SpinInfo *SpinMgr::GetSpinInfo(int index) const {
    for (const SpinInfo &info : infoList) {
        if (info.refSpin->Index == index) {
            return &info;
        }
    }
    return nullptr;
}
