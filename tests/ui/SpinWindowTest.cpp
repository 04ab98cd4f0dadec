// The wheel on its shipped template, by real taps: slices laid out round the
// wheel, a spin that costs an ad, turns three extra turns in 3 s to the drawn
// slice and pays it, taps ignored meanwhile, and a table with more rows than
// the wheel has slices.
#include "MetaWindowFixture.h"

#include "economy/CurrencyType.h"
#include "economy/EconomyFixture.h"
#include "host/scene/Transform.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/SpinWindow.h"

#include <cmath>

using namespace metawindow;

namespace {

// Degrees in [0, 360).
float Wrap(float degrees) {
    // fmod keeps the sign of its input, so negative angles need a full turn added: -45 gives 315,
    // while 405 gives 45.
    const float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// A table where only the slice with index `drawn` can be drawn.
std::string SpinTable(int rows, int drawn) {
    std::string t = "spin\nIndex\tRewardType\tValue\tProbability\n";
    for (int i = 1; i <= rows; ++i) {
        // Odd rows pay coins and even rows diamonds, ten times their index. With `drawn` at 4, row
        // 4 pays 40 diamonds and has the only non-zero probability, which makes the draw
        // predictable.
        t += std::to_string(i) + "\t" + (i % 2 ? "Coin" : "Diamond") + "\t" + std::to_string(i * 10) + "\t" +
             (i == drawn ? "1" : "0") + "\n";
    }
    return t;
}

// Builds its spin table from `rows` and `drawn` when AfterTables runs, so a derived fixture has to
// change them before calling this version.
class SpinWindowTest : public MetaWindowTest {
protected:
    void AfterTables() override { LoadTable<RefSpin>(SpinTable(rows, drawn)); }
    float WheelAngle(SpinWindow *win) const {
        return Wrap(win->spinParent->GetTransform().LocalEulerAngles().z);
    }
    int rows = 8;
    int drawn = 4;
};

TEST_F(SpinWindowTest, SlicesSitRoundTheWheelWithTheirPrize) {
    SpinWindow *win = Open<SpinWindow>();
    ASSERT_EQ(win->viewList.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const SpinView &view = *win->viewList[i];
        EXPECT_FLOAT_EQ(view.angle, -45.0f * i);
        // Both sides are wrapped because the transform may report -45 as 315; the view's own angle
        // above is compared as it is.
        EXPECT_NEAR(Wrap(view.ItemGO->GetTransform().LocalEulerAngles().z), Wrap(-45.0f * i), 1e-3);
        // Views count from 0 and table rows from 1, so an even i is an odd row and therefore a
        // coin.
        const bool coin = i % 2 == 0;
        EXPECT_EQ(view.imgIcon->Sprite(), coin ? "coin_02a" : "diamond_11");
        if (!coin) {
            EXPECT_EQ(view.txtCount->GetText(), std::to_string((i + 1) * 10));
        }
    }
}

TEST_F(SpinWindowTest, ASpinCostsAnAdTurnsToTheDrawnSliceAndPaysItWithTapsIgnoredMeanwhile) {
    economytest::BusRecorder bus({SendType::ShowFlyCoin});
    CurrencyMgr::Instance().SetDiamond(0);
    SpinWindow *win = Open<SpinWindow>();
    ASSERT_TRUE(Tap(win->btnSpin));
    Seconds(0.2f); // the ad's reward arrives
    ASSERT_TRUE(win->Turning());
    // These results say only that the taps landed; the checks below show that the turning wheel
    // ignored them.
    ASSERT_TRUE(Tap(win->btnSpin));
    ASSERT_TRUE(Tap(win->btnClose));
    EXPECT_EQ(ads->RewardedShown().size(), 1u) << "no second spin during the turn";
    EXPECT_TRUE(IsOpen(SpinWindow::CLASS_NAME)) << "no close during the turn";
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 0.0) << "paid at the end of the turn";
    Seconds(3.1f);
    EXPECT_FALSE(win->Turning());
    // Slice 3 sits at -135 degrees, so the wheel must stand at 3 * 45 = 135 to bring it to the
    // top. The three extra turns add 1080 degrees, which wrapping removes.
    EXPECT_NEAR(WheelAngle(win), 135.0f, 0.01f) << "slice 3 under the pointer";
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 40.0);
    ASSERT_EQ(bus.Count(SendType::ShowFlyCoin), 1u);
    EXPECT_EQ(bus.Last(SendType::ShowFlyCoin)->args[0].AsEnum<CurrencyType>(), CurrencyType::Diamond);
    EXPECT_EQ(bus.Last(SendType::ShowFlyCoin)->args[2].AsInt(), 40);
    ASSERT_TRUE(Tap(win->btnClose));
    EXPECT_FALSE(IsOpen(SpinWindow::CLASS_NAME));
}

TEST_F(SpinWindowTest, WithoutAnAdThereIsNoSpin) {
    ads->SetRewardedReady(false);
    SpinWindow *win = Open<SpinWindow>();
    ASSERT_TRUE(Tap(win->btnSpin));
    Seconds(0.2f);
    EXPECT_FALSE(win->Turning());
    EXPECT_EQ(MsgTipWindow::Instance()->txtTitle->GetText(), "Please wait, AD not ready");
}

class SpinMoreRowsTest : public SpinWindowTest {
protected:
    // Row 10 is the only one that can be drawn, has no slice of its own and pays 100 diamonds.
    void AfterTables() override {
        rows = 10;
        drawn = 10;
        SpinWindowTest::AfterTables();
    }
};

TEST_F(SpinMoreRowsTest, ARowWithoutASliceTurnsTheWheelBackToZeroAndStillPays) {
    CurrencyMgr::Instance().SetDiamond(0);
    SpinWindow *win = Open<SpinWindow>();
    // Starts the wheel away from zero, so that ending there proves it turned.
    win->spinParent->GetTransform().SetLocalEulerAngles({0, 0, 100.0f});
    for (const auto &view : win->viewList) {
        EXPECT_TRUE(Shows(view->ItemGO));
    }
    ASSERT_TRUE(Tap(win->btnSpin));
    // Covers the wait for the ad's reward and the whole 3 s turn.
    Seconds(3.5f);
    // Measures the distance to zero either way round: an angle of 359.995 counts as 0.005 off, not
    // as almost a full turn.
    EXPECT_NEAR(std::min(WheelAngle(win), 360.0f - WheelAngle(win)), 0.0f, 0.01f);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 100.0);
}

} // namespace
