// The bot spends diamonds by taps: with more diamonds than the next CEO hire needs it opens
// the research window's epic tab and buys a level, keeping that hire's price (or, for a
// cheap level, three quarters of the wallet).
#include "autoplay/BotPlayer.h"
#include "ui/GameScreenFixture.h"

#include "economy/CurrencyMgr.h"
#include "meta/CEOMgr.h"
#include "meta/UpgradeMgr.h"

#include <algorithm>
#include <string>

namespace {

class BotDiamondSinks : public GameScreenTest {};

int EpicLevels() {
    int levels = 0;
    for (const UpgradeInfo *info : UpgradeMgr::Instance().GetTypeList(UpgradeType::Epic)) {
        levels += info->Lv();
    }
    return levels;
}

double Reserve() {
    const CEOMgr &ceos = CEOMgr::Instance();
    return ceos.HasCEOLock() ? ceos.GetHireCost(0) : 0.0;
}

TEST_F(BotDiamondSinks, BuysEpicResearchWithTheDiamondsAboveTheNextHire) {
    CurrencyMgr::Instance().SetDiamond(60);
    ASSERT_EQ(EpicLevels(), 0);
    autoplay::BotPlayer bot;
    bot.exploreSeconds = 1.0f;
    bool epicTapped = false, tabTapped = false;
    double reserveAtTap = 0;
    bot.onTap = [&](autoplay::TapKind, const std::string &path) {
        tabTapped = tabTapped || path.ends_with("Root/BG/btnEpic");
        if (path.find("/Epic/") != std::string::npos && path.ends_with("btnUpgrade")) {
            epicTapped = true;
            // What may go: the diamonds above the next hire's price, or a quarter of the wallet.
            reserveAtTap = std::min(Reserve(), 0.75 * CurrencyMgr::Instance().Diamond());
        }
    };
    for (float t = 0; t < 120.0f && EpicLevels() == 0; t += DT) {
        Frame();
        bot.Step(DT);
        if (epicTapped) {
            Frame();
            EXPECT_GE(CurrencyMgr::Instance().Diamond(), reserveAtTap)
                << "the next hire's price or three quarters kept";
            epicTapped = false;
        }
    }
    EXPECT_TRUE(tabTapped) << "the epic tab was opened by a tap";
    EXPECT_GE(EpicLevels(), 1);
}

} // namespace
