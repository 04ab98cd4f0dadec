// The top bar's counters with the real font: every text the short notation can
// print stays on one line inside its box and clear of the button beside it.
#include "app/GameTypes.h"
#include "economy/EconomyFixture.h"
#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"
#include "host/AssetRoot.h"
#include "host/gl/GlRenderer.h"
#include "host/gl/OffscreenWindow.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "refdata/RefUnits.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiFrame.h"
#include "ui/WindowMgr.h"
#include "ui/windows/TopDataWindow.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "../../bench/AllocCounter.h" // counts this test program's heap allocations

using namespace economytest;

namespace {

class TopBarFitTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The shipped suffixes: the widest texts are the two-letter ones.
        std::ifstream units(host::AssetRoot() + "/refdata/units.txt");
        std::stringstream text;
        text << units.rdbuf();
        LoadText<RefUnits>(text.str());
        RefUnits::InstallNotation();
        ASSERT_TRUE(m_window.Open(540, 960));
        ASSERT_TRUE(m_renderer.Attach(m_window.Handle())); // installs the real font's measurer
        m_renderer.SetScene(&host::Scene::Main());
        RegisterGameTypes();
        host::UiSystem::Main().SetScreenSize({540, 960});
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
        ObjectPool::Instance().Init();
        InitManagers();
        WindowMgr::Instance().OpenWindow<TopDataWindow>();
        StepUiFrames(60);
        top = TopDataWindow::Instance();
        ASSERT_NE(top, nullptr);
    }
    void TearDown() override {
        if (const char *dir = std::getenv("STACKYARD_RENDER_SHOTS")) {
            m_renderer.Draw(540, 960);
            m_renderer.SavePng(std::string(dir) + "/TopBarFit.png");
        }
        m_renderer.Detach();
        m_window.Close();
    }

    struct Box {
        float left, right;
    };
    static Box WorldBox(const host::GameObject *object) {
        glm::vec3 c[4];
        object->GetRectTransform()->GetWorldCorners(c);
        return {c[0].x, c[2].x};
    }
    // The text on one line, no wider than its rect, and the rect clear of `button`.
    static ::testing::AssertionResult Fits(const host::Text *label, const host::Button *button) {
        const host::TextLayoutResult &layout = label->Layout();
        const host::GameObject *object = label->GetGameObject();
        float width = object->GetRectTransform()->GetRect().width;
        Box text = WorldBox(object), other = WorldBox(button->GetGameObject());
        if (layout.lines.size() != 1 || layout.size.x > width + 0.5f || text.right > other.left) {
            return ::testing::AssertionFailure()
                   << "\"" << label->GetText() << "\": " << layout.lines.size() << " lines, " << layout.size.x
                   << " wide in " << width << " at size " << layout.fontSize << "; rect ends at "
                   << text.right << ", button starts at " << other.left;
        }
        return ::testing::AssertionSuccess();
    }

    // Every suffix with the widest mantissas the notation prints, and the ends.
    static std::vector<double> Amounts() {
        std::vector<double> values = {0, 7, 999, DBL_MAX, std::numeric_limits<double>::infinity()};
        for (int k = 1; k <= 102; ++k) {
            for (double mantissa : {999.9, 99.99, 8.88}) {
                values.push_back(mantissa * std::pow(1000.0, k));
            }
        }
        return values;
    }
    void Show(double v) {
        SetGold(v);
        CurrencyMgr::Instance().SetDiamond(v);
        top->txtIncome->SetText(ToolMgr::Instance().ACNum(v, false, 3) + "/s");
        StepUiFrame();
    }

    host::OffscreenWindow m_window;
    host::GlRenderer m_renderer;
    TopDataWindow *top = nullptr;
};

} // namespace

TEST_F(TopBarFitTest, EveryShortNotationFitsBeforeItsButton) {
    const ToolMgr &tool = ToolMgr::Instance();
    float smallest = 1e9f;
    for (double v : Amounts()) {
        if (!std::isfinite(v)) {
            continue;
        }
        Show(v);
        EXPECT_TRUE(Fits(top->txtCurrency, top->btnAddMoney)) << v;
        EXPECT_TRUE(Fits(top->txtDiamond, top->btnAddDiamond)) << v;
        EXPECT_TRUE(Fits(top->txtIncome, top->btnShop)) << v;
        smallest =
            std::min({smallest, top->txtCurrency->Layout().fontSize, top->txtDiamond->Layout().fontSize});
    }
    // Shrinking stays readable.
    EXPECT_GE(smallest, 30.0f);
    // The biggest amount, for a look with STACKYARD_RENDER_SHOTS.
    SetGold(123456789);
    CurrencyMgr::Instance().SetDiamond(1.79e308);
    top->txtIncome->SetText(tool.ACNum(8.88e305, false, 3) + "/s");
    StepUiFrame();
}

TEST_F(TopBarFitTest, EveryShortNotationDrawsWithoutRasterisingOrAllocatingOnceTheCountersAreReady) {
    // The counters' first layout asks for their glyphs at every size they may shrink to.
    m_renderer.Draw(540, 960);
    for (int i = 0; i < 1000 && m_renderer.GlyphsPreparing(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        m_renderer.Draw(540, 960);
    }
    ASSERT_FALSE(m_renderer.GlyphsPreparing());
    std::vector<double> amounts = Amounts();
    // Each amount once: whatever size best fit picks, its glyphs are there.
    long rasterised = m_renderer.GlyphsRasterisedInFrames();
    for (double v : amounts) {
        Show(v);
        m_renderer.Draw(540, 960);
        EXPECT_EQ(m_renderer.GlyphsRasterisedInFrames(), rasterised) << top->txtCurrency->GetText();
        rasterised = m_renderer.GlyphsRasterisedInFrames();
    }
    // Again, now that the labels' strings have room for the longest: no frame allocates.
    for (double v : amounts) {
        Show(v);
        long before = AllocationCount();
        m_renderer.Draw(540, 960);
        EXPECT_EQ(AllocationCount() - before, 0) << top->txtCurrency->GetText();
    }
    EXPECT_EQ(m_renderer.GlyphPageCount(), 1);
}
