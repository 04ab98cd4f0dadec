/*
 * Builds the news tips and announces a random unused one when the timer is due.
 */
#include "meta/TipNews.h"

#include "meta/TipMgr.h"
#include "meta/TipNewsInfo.h"
#include "refdata/RefTipNews.h"

void TipNews::InitDic() {
    infoList.clear();
    for (const auto &[key, rec] : RefTipNews::cacheMap) {
        const RefTipNews *ref = &rec;
        infoList.push_back(std::make_unique<TipNewsInfo>(this, ref));
    }
}

void TipNews::m_Update(float deltaTime) {
    // The timer pauses without resetting: at 170 s it needs only 10 more once the other tips
    // close.
    if (!TipMgr::Instance().CanShowNews() || curShowCount >= 1) {
        return;
    }
    curTime += deltaTime;
    if (curTime >= spawnTime) {
        curTime = 0;
        RandomTip();
    }
}
