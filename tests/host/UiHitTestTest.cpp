/*
 * Checks which widget the UI system returns for a screen pixel. The fixture builds four stacked
 * canvases, the tests put images on them, and HitAt casts at the centre of a widget and returns
 * whatever lies on top there. No frame is stepped, so changes to activity, sorting order or flags
 * have to take effect on the very next raycast. The last test leaves the stacked layers for a
 * canvas placed in the world and seen through a camera.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include <cmath>

#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/Text.h"

using namespace host;
using uitest::MakeCanvas;
using uitest::MakeImage;

namespace {

// The four window layers of the 2D root, each a canvas, with a wide panel in the lower ones.
struct HitFixture : ::testing::Test {
    GameObject *root = nullptr;
    GameObject *normal = nullptr;
    GameObject *modal = nullptr;
    GameObject *tips = nullptr;
    GameObject *system = nullptr;
    void SetUp() override {
        UiSystem::Main().SetScreenSize({540, 960});
        root = Scene::Main().Create("UIRoot");
        normal = MakeCanvas(root, "Normal", 0);
        modal = MakeCanvas(root, "Modal", 1);
        tips = MakeCanvas(root, "Tips", 2);
        system = MakeCanvas(root, "System", 3);
        // The canvases are fitted by hand after they are created, because these tests run no UI
        // update before they convert positions to pixels.
        UiSystem::Main().FitCanvases();
    }
    // The argument only says where to cast. The result may be another widget that covers that
    // spot, so HitAt(a) can rightly return m.
    GameObject *HitAt(GameObject *widget) { return UiSystem::Main().Raycast(uitest::ScreenOf(widget)); }
};

} // namespace

TEST_F(HitFixture, TopLayerAndLastSiblingWin) {
    GameObject *a = MakeImage(normal, "A", {400, 400});
    GameObject *b = MakeImage(normal, "B", {200, 200}); // later sibling: drawn over A
    EXPECT_EQ(HitAt(b), b);
    GameObject *m = MakeImage(modal, "M", {100, 100});
    EXPECT_EQ(HitAt(m), m); // the modal layer lies over the normal one
    b->SetActive(false);
    EXPECT_EQ(HitAt(a), m); // still the modal widget in the centre
    m->SetActive(false);
    EXPECT_EQ(HitAt(a), a);
    // A child is drawn over its parent.
    GameObject *child = MakeImage(a, "Child", {50, 50});
    EXPECT_EQ(HitAt(child), child);
}

TEST_F(HitFixture, SortingOrderBeatsHierarchyOrder) {
    // System was created last and had the highest order, so without this change Low would win over
    // High.
    system->GetComponent<Canvas>()->sortingOrder = -1; // System now below everything
    GameObject *low = MakeImage(system, "Low", {300, 300});
    GameObject *high = MakeImage(normal, "High", {300, 300});
    EXPECT_EQ(HitAt(low), high);
}

TEST_F(HitFixture, BlockingFlagsLetThePointerThrough) {
    GameObject *under = MakeImage(normal, "Under", {600, 600});
    GameObject *panel = MakeImage(modal, "Panel", {600, 600});
    ASSERT_EQ(HitAt(under), panel);

    // Plain function pointers are enough because the lambdas capture nothing. Each undo has to
    // restore the panel fully, as the next case starts from the same objects.
    struct Case {
        const char *name;
        void (*make)(GameObject *);
        void (*undo)(GameObject *);
    };
    const Case cases[] = {
        {"raycast target off", [](GameObject *p) { p->GetComponent<Image>()->SetRaycastTarget(false); },
         [](GameObject *p) { p->GetComponent<Image>()->SetRaycastTarget(true); }},
        {"inactive", [](GameObject *p) { p->SetActive(false); }, [](GameObject *p) { p->SetActive(true); }},
        {"group not blocking", [](GameObject *p) { p->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [](GameObject *p) { p->DestroyComponent(p->GetComponent<CanvasGroup>()); }},
        {"image disabled", [](GameObject *p) { p->GetComponent<Image>()->SetEnabled(false); },
         [](GameObject *p) { p->GetComponent<Image>()->SetEnabled(true); }},
    };
    for (const Case &c : cases) {
        c.make(panel);
        EXPECT_EQ(HitAt(under), under) << c.name;
        c.undo(panel);
        // Checking the panel again after the undo keeps one case from hiding the failure of the
        // next. For the group case it also shows that a destroyed component stops counting at
        // once, without a flush.
        EXPECT_EQ(HitAt(under), panel) << c.name;
    }
    // A transparent group still blocks: alpha is no input switch.
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_EQ(HitAt(under), panel);
    // A label is no raycast target by default.
    GameObject *label = modal->CreateChild("Label", true);
    // The label is larger than the 600 x 600 panel and a later sibling, so it would win if it took
    // raycasts.
    label->GetRectTransform()->SetSize({900, 900});
    label->AddComponent<Text>();
    EXPECT_EQ(HitAt(under), panel);
}

TEST_F(HitFixture, MaskClipsChildrenOutsideIt) {
    GameObject *view = MakeImage(normal, "Viewport", {200, 200});
    view->AddComponent<RectMask2D>();
    GameObject *cell = MakeImage(view, "Cell", {100, 100}, {0, 300}); // scrolled out above
    glm::vec2 at = uitest::ScreenOf(cell);
    // The viewport reaches 100 units up from its centre and the cell covers 250 to 350, so the
    // point is outside the mask. No other image lies there, hence no hit at all.
    EXPECT_EQ(UiSystem::Main().Raycast(at), nullptr);
    cell->GetRectTransform()->SetAnchoredPosition({0, 0});
    EXPECT_EQ(HitAt(cell), cell);
}

TEST_F(HitFixture, WorldSpaceCanvasIsHitByACameraRay) {
    GameObject *cam = Scene::Main().Create("Main Camera");
    cam->GetTransform().SetPosition({0, 0, -10});
    auto *camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->isMain = true;
    GameObject *world = Scene::Main().Create("FloorOverlay", true);
    auto *canvas = world->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    world->GetRectTransform()->SetSize({400, 200});
    world->GetTransform().SetPosition({1, 0.5f, 0});
    // At a scale of 0.01 the 400 x 200 canvas is 4 x 2 world units. The button's offset of 100
    // becomes 1 unit, which puts its centre at x = 1 + 1 = 2.
    world->GetTransform().SetLocalScale(glm::vec3(0.01f));
    GameObject *btn = MakeImage(world, "btnUpgrade", {100, 100}, {100, 0});
    // The scene's main camera by default, or a camera transform given explicitly.
    for (bool explicitCamera : {false, true}) {
        // The default camera has to be tried in the first round, because the camera set here stays
        // set afterwards.
        if (explicitCamera) {
            UiSystem::Main().SetWorldCamera(&cam->GetTransform(), 40.0f);
        }
        glm::vec2 at = UiSystem::Main().WorldToScreen(btn->GetTransform().Position());
        // At distance 10 and a 40 degree view the screen height spans 2 x 10 x tan(20) = 7.28
        // units, or about 132 pixels per unit. Two units right of the centre at 270 is about x =
        // 534, just inside the 540 wide screen.
        EXPECT_NEAR(at.x, 270 + 2.0f * 960 / (2 * 10 * std::tan(glm::radians(20.0f))), 0.5f)
            << explicitCamera;
        EXPECT_EQ(UiSystem::Main().Raycast(at), btn) << explicitCamera;
        // Above the 1 x 1 unit button (~130 px tall here).
        EXPECT_EQ(UiSystem::Main().Raycast(at + glm::vec2(0, 100)), nullptr) << explicitCamera;
    }
    // Screen-space UI over the same pixel wins.
    glm::vec2 at = UiSystem::Main().WorldToScreen(btn->GetTransform().Position());
    // The cover has to be this large because the pixel lies close to the right edge of the screen.
    GameObject *cover = MakeImage(normal, "Cover", {1080, 1920});
    EXPECT_EQ(UiSystem::Main().Raycast(at), cover);
}
