/*
 * Builds the guide tips, runs their cooldowns and periodically offers one that is ready.
 */
#include "meta/TipGuide.h"

#include "host/Random.h"
#include "host/Services.h"
#include "meta/TipGuideInfo.h"
#include "refdata/RefTipGuide.h"

void TipGuide::InitDic() {
    infoList.clear();
    for (const auto &[key, rec] : RefTipGuide::cacheMap) {
        const RefTipGuide *ref = &rec;
        infoList.push_back(std::make_unique<TipGuideInfo>(this, ref));
    }
}

void TipGuide::m_Update(float deltaTime) {
    // At the limit the guides' cooldowns stand still along with the offer timer.
    if (curShowCount >= maxShowCount) {
        return;
    }
    for (const auto &tip : infoList) {
        tip->m_Update(deltaTime);
    }
    curRandomTime += deltaTime;
    if (curRandomTime < randomTime) {
        return;
    }
    // The timer restarts even when no guide is ready, so the next try comes a full interval later.
    curRandomTime = 0;
    std::vector<TipGuideInfo *> ready;
    for (const auto &tip : infoList) {
        auto *guide = static_cast<TipGuideInfo *>(tip.get());
        if (guide->canUse && guide->CheckCanUse()) {
            ready.push_back(guide);
        }
    }
    if (!ready.empty()) {
        // Use() counts and announces the guide itself; going through RandomTip would do both
        // twice.
        ready[host::Services::Get().Rng().Range(0, static_cast<int>(ready.size()) - 1)]->Use();
    }
}
