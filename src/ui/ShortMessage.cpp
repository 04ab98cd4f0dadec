/*
 * Puts short notices in the message window and starts a rewarded ad only if one is ready;
 * otherwise done is dropped without being run.
 */
#include "ui/ShortMessage.h"

#include "ads/AdManager.h"
#include "ui/windows/MsgTipWindow.h"

void ShortMessage::Show(std::string_view text) {
    if (MsgTipWindow *tip = MsgTipWindow::Instance()) {
        tip->ShowTip(text);
    }
}

bool ShortMessage::ShowRewardAD(std::string_view placement, std::function<void()> done) {
    if (!AdManager::Instance().IsRewardADReady()) {
        Show(AD_NOT_READY);
        return false;
    }
    AdManager::Instance().ShowRewardAD(placement, std::move(done));
    return true;
}
