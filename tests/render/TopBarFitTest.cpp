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
#include <cmath>
#include <fstream>
#include <sstream>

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

    host::OffscreenWindow m_window;
    host::GlRenderer m_renderer;
    TopDataWindow *top = nullptr;
};

} // namespace

TEST_F(TopBarFitTest, EveryShortNotationFitsBeforeItsButton) {
    const ToolMgr &tool = ToolMgr::Instance();
    std::vector<double> values = {0, 7, 999, DBL_MAX, 1.8e308};
    // Every suffix, with the widest mantissas the notation prints.
    for (int k = 1; k <= 102; ++k) {
        for (double mantissa : {999.9, 99.99, 8.88}) {
            values.push_back(mantissa * std::pow(1000.0, k));
        }
    }
    float smallest = 1e9f;
    for (double v : values) {
        if (!std::isfinite(v)) {
            continue;
        }
        SetGold(v);
        CurrencyMgr::Instance().SetDiamond(v);
        top->txtIncome->SetText(tool.ACNum(v, false, 3) + "/s");
        StepUiFrame();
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
