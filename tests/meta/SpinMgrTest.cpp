// The spin wheel: weighted draw and payouts.
#include "MetaFixture.h"

#include "economy/CurrencyMgr.h"
#include "meta/SpinMgr.h"
#include "refdata/RefSpin.h"

namespace {

// The weights 1, 1 and 2 add up to 4. A roll of 1 picks slice 1, a roll of 2 picks slice 2, and
// rolls 3 and 4 pick slice 3.
constexpr std::string_view SPIN_1_1_2 = "spin\n"
                                        "Index\tRewardType\tValue\tProbability\n"
                                        "1\tDiamond\t5\t1\n"
                                        "2\tItem\t1\t1\n"
                                        "3\tCoin\t600\t2\n";

class SpinMgrTest : public MetaTest {};

TEST_F(SpinMgrTest, DrawFollowsTheWeights) {
    LoadTable<RefSpin>(SPIN_1_1_2);
    SpinMgr &spin = SpinMgr::Instance();
    spin.Init();
    EXPECT_EQ(spin.TotalProbability(), 4);
    std::map<int, int> drawn;
    // With 4000 draws the standard deviation of a share is below 0.008, so the 0.03 margins below
    // are more than three deviations wide and a random failure is rare.
    for (int i = 0; i < 4000; ++i) {
        ++drawn[spin.GetSpinIndex()];
    }
    // This must come before the drawn[...] reads, because operator[] adds an entry for a missing
    // key. Three keys also mean that index 0, the "nothing drawn" result, did not occur.
    EXPECT_EQ(drawn.size(), 3u);
    // Slice 3 covers r = 3 and 4: half of the draws.
    EXPECT_NEAR(drawn[3] / 4000.0, 0.5, 0.03);
    EXPECT_NEAR(drawn[1] / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(drawn[2] / 4000.0, 0.25, 0.03);
}

TEST_F(SpinMgrTest, EmptyOrWeightlessWheelDrawsNothing) {
    LoadTable<RefSpin>("spin\nIndex\tRewardType\tValue\tProbability\n");
    SpinMgr::Instance().Init();
    EXPECT_EQ(SpinMgr::Instance().GetSpinIndex(), 0);

    // The only row has index 4 and weight 0, so a result of 0 cannot be mistaken for that slice.
    LoadTable<RefSpin>("spin\nIndex\tRewardType\tValue\tProbability\n4\tDiamond\t5\t0\n");
    SpinMgr::Instance().Init();
    EXPECT_EQ(SpinMgr::Instance().GetSpinIndex(), 0);
}

TEST_F(SpinMgrTest, SlicesPayTheirReward) {
    LoadTable<RefSpin>(SPIN_1_1_2);
    SpinMgr &spin = SpinMgr::Instance();
    spin.Init();
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    // The balances checked below are absolute, so the wallet has to start at zero.
    wallet.Init();

    spin.GetSpinInfo(1)->GetReward();
    EXPECT_EQ(wallet.Diamond(), 5);

    // An item slice is worth 1 but pays nothing.
    EXPECT_EQ(spin.GetSpinInfo(2)->GetRewardValue(), 1);
    spin.GetSpinInfo(2)->GetReward();
    EXPECT_EQ(wallet.Diamond(), 5);
    EXPECT_EQ(wallet.Gold(), 0);

    // Without income a cash slice pays 0.
    EXPECT_EQ(spin.GetSpinInfo(3)->GetRewardValue(), 0);
    spin.GetSpinInfo(3)->GetReward();
    EXPECT_EQ(wallet.Gold(), 0);

    // An unknown index gives null, so a caller has to check the pointer before paying out.
    EXPECT_EQ(spin.GetSpinInfo(99), nullptr);
}

} // namespace
