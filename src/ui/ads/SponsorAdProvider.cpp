#include "ui/ads/SponsorAdProvider.h"

#include "ui/windows/SponsorWindow.h"

void SponsorAdProvider::ShowRewarded(std::string_view, RewardCallbacks callbacks) {
    SponsorWindow *card = SponsorWindow::Instance();
    if (card == nullptr) {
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
    if (card == nullptr) {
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
