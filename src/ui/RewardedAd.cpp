/*
 * Hands the reward callback to the ad manager only when an ad is ready; otherwise the callback is
 * dropped unrun and a toast asks the player to wait.
 */
#include "ui/RewardedAd.h"

#include "ads/AdManager.h"
#include "ui/windows/MsgTipWindow.h"

void RewardedAd::Offer(std::string_view placement, std::function<void()> done) {
    AdManager &ads = AdManager::Instance();
    if (!ads.IsRewardADReady()) {
        Toast("Please wait, AD not ready");
        return;
    }
    ads.ShowRewardAD(placement, std::move(done));
}

void RewardedAd::Toast(std::string_view text) {
    if (MsgTipWindow *tip = MsgTipWindow::Instance()) {
        tip->ShowTip(text);
    }
}
