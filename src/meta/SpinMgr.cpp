#include "meta/SpinMgr.h"

#include "host/Random.h"
#include "host/Services.h"
#include "refdata/RefSpin.h"

void SpinMgr::Init() {
    infoList.clear();
    totalProbability = 0;
    for (const auto &[key, rec] : RefSpin::cacheMap) {
        const RefSpin *ref = &rec;
        infoList.emplace_back(ref);
        totalProbability += ref->Probability;
    }
}

int SpinMgr::GetSpinIndex() const {
    if (infoList.empty() || totalProbability < 1) {
        return 0;
    }
    int r = host::Services::Get().Rng().Range(1, totalProbability);
    int sum = 0;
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
