// The list windows and the wheel in the real renderer with the real font, rows filled from a
// played-looking save: every label shown fits its box (best-fit texts shrink,
// wrapped ones stay inside). With STACKYARD_RENDER_SHOTS set each window is
// also saved there as a PNG.
#include "ui/MetaWindowFixture.h"

#include "host/gl/GlRenderer.h"
#include "host/gl/OffscreenWindow.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Text.h"
#include "meta/AchievementData.h"
#include "meta/CEOInfo.h"
#include "meta/MissionInfo.h"
#include "meta/UpgradeInfo.h"
#include "ui/windows/AchievementWindow.h"
#include "ui/windows/CEOWindow.h"
#include "ui/windows/MissionWindow.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/SpinWindow.h"
#include "ui/windows/UpgradeWindow.h"

#include <cstdlib>
#include <vector>

using namespace metawindow;

namespace {

class MetaWindowsRenderTest : public MetaWindowTest {
protected:
    void BeforeTables() override {
        ASSERT_TRUE(m_window.Open(540, 960));
        ASSERT_TRUE(m_renderer.Attach(m_window.Handle())); // the real font's measurer
        m_renderer.SetScene(&host::Scene::Main());
    }
    void SetUp() override {
        MetaWindowTest::SetUp();
        BuildFirstFloor();
        CurrencyMgr::Instance().SetGold(12345);
        CurrencyMgr::Instance().SetDiamond(64);
        UpgradeMgr::Instance().GetInfo(101)->SetLv(25);
        UpgradeMgr::Instance().GetInfo(102)->SetLv(7);
        UpgradeMgr::Instance().GetInfo(901)->SetLv(3);
        for (int i : {1, 2, 8}) {
            CEOMgr::Instance().GetInfo(i)->SetLv(i == 8 ? 5 : i + 1);
        }
        MissionInfo *first = MissionMgr::Instance().CurMissionList()[0].get();
        first->SetCurValue(first->TargetValue());
        for (AchievementData *data : AchievementMgr::Instance().GetDataList()) {
            data->SetCurValue(std::min(data->GetCondition(), 700));
        }
    }
    void TearDown() override {
        MetaWindowTest::TearDown();
        m_renderer.Detach();
        m_window.Close();
    }
    // Opens the window, lets it settle, checks its labels and saves the picture.
    template <class W> void Look(const char *name) {
        SCOPED_TRACE(name);
        W *win = Open<W>();
        Frames(30);
        std::vector<host::Text *> texts;
        win->GetGameObject()->GetComponentsInChildren(texts);
        ASSERT_FALSE(texts.empty());
        for (host::Text *text : texts) {
            if (text->GetText().empty()) {
                continue;
            }
            const host::TextLayoutResult &layout = text->Layout();
            const host::Rect box = text->GetGameObject()->GetRectTransform()->GetRect();
            EXPECT_LE(layout.size.x, box.width + 1.0f) << "\"" << text->GetText() << "\" too wide";
            EXPECT_LE(layout.size.y, box.height + 1.0f) << "\"" << text->GetText() << "\" too tall";
        }
        m_renderer.Draw(540, 960);
        if (const char *dir = std::getenv("STACKYARD_RENDER_SHOTS")) {
            m_renderer.SavePng(std::string(dir) + "/" + name + ".png");
        }
        WindowMgr::Instance().CloseWindow<W>();
        Frames(30);
    }

    host::OffscreenWindow m_window;
    host::GlRenderer m_renderer;
};

TEST_F(MetaWindowsRenderTest, EveryListWindowsLabelsFitTheirBoxes) {
    Look<UpgradeWindow>("UpgradeWindow");
    Look<CEOWindow>("CEOWindow");
    Look<MissionWindow>("MissionWindow");
    Look<AchievementWindow>("AchievementWindow");
    Look<ShopWindow>("ShopWindow");
    Look<SpinWindow>("SpinWindow");
}

} // namespace
