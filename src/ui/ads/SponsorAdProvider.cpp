#include "ui/ads/SponsorAdProvider.h"

#include "ui/windows/SponsorWindow.h"

// One card at a time: a request while one shows, or while it closes with its result
// still to come, fails rather than taking that card's callbacks over.
void SponsorAdProvider::ShowRewarded(std::string_view, RewardCallbacks callbacks) {
    SponsorWindow *card = SponsorWindow::Instance();
    if (card == nullptr || card->Busy()) {
        if (callbacks.failed) {
            callbacks.failed();
        }
        return;
    }
    if (callbacks.showed) {
        callbacks.showed();
    }
    card->Show(false, [callbacks](bool watched) {
        if (watched && callbacks.reward) {
            callbacks.reward();
        } else if (!watched && callbacks.failed) {
            callbacks.failed();
        }
    });
}

void SponsorAdProvider::ShowInterstitial(std::function<void()> closed) {
    SponsorWindow *card = SponsorWindow::Instance();
    if (card == nullptr || card->Busy()) {
        if (closed) {
            closed();
        }
        return;
    }
    card->Show(true, [closed](bool) {
        if (closed) {
            closed();
        }
    });
}
