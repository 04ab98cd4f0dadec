/*
 * Builds small scenes of widgets, models and world objects, draws them into a 270 x 480 window and
 * compares the pixels read back with colours worked out by hand. The shared fixture makes one
 * screen canvas; its helpers hang widgets from that canvas in reference pixels and turn a
 * reference position into a window pixel. Pixels and the renderer's last plan both describe the
 * latest render, so a scene change shows in them after another render call. Siblings draw in the
 * order they were created, which is why tests that need a plain backdrop add it first. Several
 * tests draw a scene repeatedly, because later frames take other paths through the renderer than
 * the first.
 */
#include "RenderFixture.h"
#include "common/BuiltAssets.h"

#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/render/Camera.h"
#include "host/render/FramePlan.h"
#include "host/render/MeshRenderer.h"
#include "host/render/VerticalGradient.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/Shadow.h"
#include "host/ui/Text.h"
#include "host/ui/TextMesh.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace host;

namespace {

// Written as bytes over 255 so that the pixel checks can name the same 0x58, 0xC3, 0xFF.
constexpr glm::vec4 SKY_BLUE{0x58 / 255.0f, 0xC3 / 255.0f, 1.0f, 1.0f};

} // namespace

class UiRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        m_canvas = m_scene.Create("Canvas", true);
        // At() divides by a fixed 4, which holds because the canvas is fitted to this window: 1080
        // / 270 = 1920 / 480 = 4. Another window size would move the sampled points off their
        // widgets.
        m_canvas->AddComponent<Canvas>()->Fit({W, H});
    }
    // A widget under `parent`, sized in reference pixels, its centre `pos` from the parent's centre.
    GameObject *Widget(GameObject *parent, const char *name, glm::vec2 size, glm::vec2 pos = {0, 0}) {
        // The child must be created as a UI object here, since the next two calls use its
        // RectTransform without a check.
        GameObject *go = parent->CreateChild(name, true);
        go->GetRectTransform()->SetSize(size);
        go->GetRectTransform()->SetAnchoredPosition(pos);
        return go;
    }
    // Returns the Image rather than its object, so a test can go on to set a style, sprite or
    // fill. A new panel becomes the last child of its parent and so covers earlier siblings where
    // they overlap.
    Image *Panel(GameObject *parent, glm::vec2 size, glm::vec4 color, glm::vec2 pos = {0, 0}) {
        auto *image = Widget(parent, "Panel", size, pos)->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // Window pixel (y from the top) of a reference-pixel offset from the screen centre.
    // The 270 x 480 window shows the 1080 x 1920 canvas at a quarter.
    static glm::ivec2 At(glm::vec2 ref) { return {W / 2 + int(ref.x / 4), H / 2 - int(ref.y / 4)}; }

    // Raw pointer to an object made by m_scene, set afresh in SetUp for each test.
    GameObject *m_canvas = nullptr;
};

// Samples four points of a 400 x 200 button, whose half size is 200 x 100: the middle, just inside
// the right edge, the cut corner and well outside.
TEST_F(UiRenderTest, ButtonFillsItsRoundedRectAndLeavesTheCornersClear) {
    Image *button = Panel(m_canvas, {400, 200}, SKY_BLUE);
    Image::Style style;
    style.shape = ImageShape::RoundedRect;
    style.radius = 60;
    button->SetStyle(style);
    Render();
    glm::ivec2 c = At({0, 0});
    EXPECT_TRUE(Near(Pixel(c.x, c.y), 0x58, 0xC3, 0xFF, 3));
    glm::ivec2 edge = At({190, 0});
    EXPECT_TRUE(Near(Pixel(edge.x, edge.y), 0x58, 0xC3, 0xFF, 3)) << "inside near the right edge";
    // Inside the plain rect but outside the rounding: the corner's arc is centred at (140, 40),
    // and (196, 96) lies 56 away on both axes, about 79 in all, which is more than the radius of
    // 60.
    glm::ivec2 corner = At({196, 96});
    EXPECT_TRUE(Near(Pixel(corner.x, corner.y), 25, 25, 31, 6)) << "the rounded corner is cut";
    glm::ivec2 outside = At({260, 0});
    EXPECT_TRUE(Near(Pixel(outside.x, outside.y), 25, 25, 31, 6));
}

// Reads the gradient near both ends and the outline between them and the edge. The outline lies
// inside the 600 x 600 rect, so it takes the band from 276 to 300 from the centre.
TEST_F(UiRenderTest, GradientAndOutlineColourTheShape) {
    Image *panel = Panel(m_canvas, {600, 600}, {1, 1, 1, 1});
    Image::Style style;
    style.shape = ImageShape::RoundedRect;
    style.radius = 20;
    style.gradient = true;
    style.gradientTop = {1, 0, 0, 1};
    style.gradientBottom = {0, 0, 1, 1};
    style.outlineWidth = 24;
    style.outlineColor = {0, 1, 0, 1};
    panel->SetStyle(style);
    Render();
    // The points at 250 are clear of the outline and a twelfth of the height from their edge,
    // where a linear blend leaves about 234 of the near colour and 21 of the far one. The rim
    // point at 290 falls inside the outline band.
    glm::ivec2 top = At({0, 250}), bottom = At({0, -250}), rim = At({0, 290});
    auto t = Pixel(top.x, top.y), b = Pixel(bottom.x, bottom.y);
    EXPECT_GT(t[0], 180);
    EXPECT_LT(t[2], 60);
    EXPECT_GT(b[2], 180);
    EXPECT_LT(b[0], 60);
    EXPECT_TRUE(Near(Pixel(rim.x, rim.y), 0, 255, 0, 10)) << "outline band";
}

// The benchmarks' yardstick for the UI's fragment programs: screen runs on the one-colour program
// lose what only their own program draws (the outline, the cut corner), and get it back after.
TEST_F(UiRenderTest, FlatScreenQuadsDrawShapesInTheirPlainColourUntilSwitchedBack) {
    Image *panel = Panel(m_canvas, {600, 600}, {1, 0, 0, 1});
    Image::Style style;
    style.shape = ImageShape::RoundedRect;
    style.radius = 120;
    style.outlineWidth = 24;
    style.outlineColor = {0, 1, 0, 1};
    panel->SetStyle(style);
    // The rim point is in the outline, which runs from 276 to 300. The corner point is cut by the
    // rounding: the arc's centre is (180, 180), and 110 on both axes is about 156 away, past the
    // radius of 120.
    glm::ivec2 rim = At({0, 290}), corner = At({290, 290});
    Render();
    // These two are asserts because the flat checks below mean something only if the outline and
    // the cut are there to lose.
    ASSERT_TRUE(Near(Pixel(rim.x, rim.y), 0, 255, 0, 10)) << "outline band";
    ASSERT_TRUE(Near(Pixel(corner.x, corner.y), 25, 25, 31, 6)) << "the rounded corner is cut";
    m_renderer.SetFlatScreenQuads(true);
    Render();
    EXPECT_TRUE(Near(Pixel(rim.x, rim.y), 255, 0, 0, 10)) << "no outline on the flat program";
    EXPECT_TRUE(Near(Pixel(corner.x, corner.y), 255, 0, 0, 10)) << "no corner cut on the flat program";
    // Goes back to the normal programs without touching the panel, so the last two checks show
    // that the switch leaves no trace in the widget's style.
    m_renderer.SetFlatScreenQuads(false);
    Render();
    EXPECT_TRUE(Near(Pixel(rim.x, rim.y), 0, 255, 0, 10));
    EXPECT_TRUE(Near(Pixel(corner.x, corner.y), 25, 25, 31, 6));
}

// Counts bright pixels over the whole window, split by whether they fall in the label's rect, so
// stray glyph quads anywhere would be noticed.
TEST_F(UiRenderTest, LabelDrawsTextPixelsOnlyInsideItsRect) {
    Panel(m_canvas, {1080, 1920}, {0, 0, 0, 1});
    GameObject *label = Widget(m_canvas, "Label", {800, 120});
    auto *text = label->AddComponent<Text>();
    text->SetText("Stackyard 12,345");
    text->SetFontSize(80);
    text->SetAlignment(TextAnchor::MiddleCenter);
    Render();
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            bool bright = Pixel(x, y)[0] > 128;
            // The label's 800 x 120 reference pixels are 200 x 30 in the window, hence 100 and 15
            // on either side of the centre.
            bool in = std::abs(x - W / 2) <= 100 && std::abs(y - H / 2) <= 15;
            (bright ? (in ? inside : outside) : inside) += bright ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 150) << "glyph pixels in the label";
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRenderTest, TextOutlineSurroundsTheGlyphs) {
    // Blue keeps the three parts apart: the outline is the one red thing and the letters are the
    // one white thing, so neither count can pick up the backdrop.
    Panel(m_canvas, {1080, 1920}, {0, 0, 1, 1});
    GameObject *label = Widget(m_canvas, "Label", {800, 200});
    auto *text = label->AddComponent<Text>();
    text->SetText("HH");
    text->SetFontSize(150);
    text->SetBold(true);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Takes a copy of the label's current settings, changes the outline fields and hands it back.
    // Starting from the copy keeps the text, size and alignment choices made above.
    Text::Settings s = text->GetSettings();
    s.outline = true;
    s.outlineColor = {1, 0, 0, 1};
    // 8 reference pixels come to 2 window pixels, enough for some pixels to be pure outline colour
    // rather than a blend.
    s.outlineWidth = 8;
    text->SetSettings(s);
    Render();
    int red = 0, white = 0;
    for (int y = H / 2 - 30; y < H / 2 + 30; ++y) {
        for (int x = W / 2 - 60; x < W / 2 + 60; ++x) {
            auto p = Pixel(x, y);
            // Blended edge pixels fail both tests and are not counted, so the totals below are of
            // solid outline and solid letter.
            red += p[0] > 200 && p[1] < 60 && p[2] < 60;
            white += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    }
    EXPECT_GT(red, 30);
    EXPECT_GT(white, 30);
}

// Stacks a white page, a half-transparent black mask and a white window. White under half black
// gives 127.5, so about 128; the window comes after the mask and stays 255.
TEST_F(UiRenderTest, ModalMaskDarkensWhatIsUnderItButNotTheWindowAbove) {
    Panel(m_canvas, {1080, 1920}, {1, 1, 1, 1});
    Panel(m_canvas, {1080, 1920}, {0, 0, 0, 0.5f});
    Panel(m_canvas, {400, 400}, {1, 1, 1, 1});
    Render();
    // The window's half height is 200, so the point 600 up sees the masked page.
    glm::ivec2 under = At({0, 600}), window = At({0, 0});
    EXPECT_TRUE(Near(Pixel(under.x, under.y), 128, 128, 128, 4));
    EXPECT_TRUE(Near(Pixel(window.x, window.y), 255, 255, 255, 2));
}

TEST_F(UiRenderTest, LaterCanvasSortingOrderDrawsOnTop) {
    GameObject *top = m_scene.Create("Top", true);
    auto *canvas = top->AddComponent<Canvas>();
    // Must be higher than the order of m_canvas, which is left at its default. The canvases
    // overlap at the centre, so the pixel there tells which one came last.
    canvas->sortingOrder = 10;
    canvas->Fit({W, H});
    Panel(top, {300, 300}, {1, 0, 0, 1});
    Panel(m_canvas, {300, 300}, {0, 1, 0, 1}); // later in the scene, but a lower order
    Render();
    glm::ivec2 c = At({0, 0});
    EXPECT_TRUE(Near(Pixel(c.x, c.y), 255, 0, 0, 2));
}

TEST_F(UiRenderTest, HorizontalFillShowsOnlyTheFilledPart) {
    Image *bar = Panel(m_canvas, {800, 100}, {1, 1, 0, 1});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    Render();
    // A quarter of 800 is 200, so the bar is filled from -400 to -200: -350 is inside that part
    // and 100 is in the empty rest, where the clear colour shows.
    glm::ivec2 filled = At({-350, 0}), empty = At({100, 0});
    EXPECT_TRUE(Near(Pixel(filled.x, filled.y), 255, 255, 0, 2));
    EXPECT_TRUE(Near(Pixel(empty.x, empty.y), 25, 25, 31, 6));
}

TEST_F(UiRenderTest, RectMaskClipsChildren) {
    GameObject *viewport = Widget(m_canvas, "Viewport", {200, 200});
    viewport->AddComponent<RectMask2D>();
    Panel(viewport, {800, 200}, {1, 1, 1, 1});
    Render();
    // The child reaches 400 to each side and the viewport 100, so a point 300 to the right would
    // be white without the clipping.
    glm::ivec2 in = At({0, 0}), out = At({300, 0});
    EXPECT_TRUE(Near(Pixel(in.x, in.y), 255, 255, 255, 2));
    EXPECT_TRUE(Near(Pixel(out.x, out.y), 25, 25, 31, 6));
}

TEST_F(UiRenderTest, SpriteFromTheAtlasIsDrawn) {
    Panel(m_canvas, {1080, 1920}, {0, 0, 0, 1});
    Image *coin = Panel(m_canvas, {400, 400}, {1, 1, 1, 1});
    coin->SetSprite("UI", "coin_02a");
    Render();
    const FramePlan &plan = m_renderer.LastPlan();
    // One quad for the panel and one for the coin, in that order. It is an assert because the next
    // line indexes the second.
    ASSERT_EQ(plan.quads.size(), 2u);
    EXPECT_EQ(plan.quads[1].mode, QuadMode::Sprite);
    glm::ivec2 c = At({0, 0});
    auto p = Pixel(c.x, c.y);
    // The exact colour depends on the artwork, so this asks only for clearly more than the black
    // panel's sum of 0.
    EXPECT_GT(p[0] + p[1] + p[2], 150) << "the coin is drawn over the black panel";
}

// Puts a 3D model between two panels of the same canvas to show that siblings keep their order
// whichever kind they are.
TEST_F(UiRenderTest, ModelInsideAWindowDrawsInTheWindowsOrder) {
    Panel(m_canvas, {1080, 1920}, {0, 0, 1, 1});
    GameObject *model = m_canvas->CreateChild("Animal");
    // The model sits under the canvas, so its scale is in reference pixels: a unit shape becomes
    // about 300 across.
    model->GetTransform().SetLocalScale({300, 300, 300});
    auto *mesh = model->AddComponent<MeshRenderer>();
    mesh->kind = PrimitiveKind::Sphere;
    mesh->color = {1, 0, 0, 1};
    Panel(m_canvas, {1080, 200}, {0, 1, 0, 1}, {0, -100}); // covers the model's lower half
    Render();
    // The green panel spans -200 to 0 vertically. The point at 60 is on the ball above it, and the
    // one at -60 is where ball and panel overlap.
    glm::ivec2 top = At({0, 60}), covered = At({0, -60});
    auto p = Pixel(top.x, top.y);
    // The ball is shaded by light, so its red is checked against a bound and not an exact value.
    EXPECT_GT(p[0], 100);
    EXPECT_LT(p[2], 60) << "the model hides the panel behind it";
    EXPECT_TRUE(Near(Pixel(covered.x, covered.y), 0, 255, 0, 2)) << "the later sibling covers the model";
}

TEST_F(UiRenderTest, AWindowsModelSwitchedOffHasItsMeshesBuiltBeforeItShows) {
    Panel(m_canvas, {1080, 1920}, {0, 0, 1, 1});
    GameObject *box = m_canvas->CreateChild("Bonus");
    box->GetTransform().SetLocalScale({300, 300, 300});
    GameObject *crate = box->CreateChild("Crate");
    auto *mesh = crate->AddComponent<MeshRenderer>();
    mesh->kind = PrimitiveKind::RoundedBox; // a mesh of its own shape
    mesh->radius = 0.07f;
    mesh->color = {1, 0, 0, 1};
    auto *band = crate->CreateChild("Band")->AddComponent<MeshRenderer>();
    band->kind = PrimitiveKind::Torus;
    band->color = {1, 1, 0, 1};
    // Switching off the parent hides both meshes, though the crate and its band stay active
    // themselves.
    box->SetActive(false);
    Render();
    const FramePlan &plan = m_renderer.LastPlan();
    EXPECT_EQ(plan.hiddenMeshes.size(), 2u);
    EXPECT_TRUE(plan.batches.empty()) << "nothing of it drawn";
    // At least 2 and not exactly 2, since the renderer may build others as well. What matters is
    // that this count does not move once the box is shown.
    int built = m_renderer.MeshesBuilt();
    EXPECT_GE(built, 2) << "its two meshes among them";
    box->SetActive(true);
    Render();
    EXPECT_EQ(m_renderer.LastPlan().batches.size(), 2u);
    EXPECT_EQ(m_renderer.MeshesBuilt(), built) << "the frame it shows in builds no mesh";
    glm::ivec2 c = At({0, 0});
    EXPECT_GT(Pixel(c.x, c.y)[0], 100) << "and it is drawn";
}

// Projects the canvas's anchor with the camera's own maths and expects the panel's colour at that
// pixel, with the camera turned on two axes so that an error in either would show.
TEST_F(UiRenderTest, WorldSpaceCanvasLinesUpWithItsAnchor) {
    GameObject *camObj = m_scene.Create("Main Camera");
    auto *cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0, 0, 0, 1};
    camObj->GetTransform().SetLocalPosition({0, 2, -6});
    camObj->GetTransform().SetLocalEulerAngles({15, 10, 0});
    glm::vec3 anchor{1.0f, 0.5f, 3.0f};
    GameObject *overlay = m_scene.Create("Overlay", true);
    overlay->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    overlay->GetTransform().SetPosition(anchor);
    // Turns canvas units into world units: the 60 x 60 panel is 0.24 across, small enough that a
    // misplaced canvas would miss the sampled pixel.
    overlay->GetTransform().SetLocalScale(glm::vec3(0.004f));
    overlay->GetRectTransform()->SetSize({100, 100});
    Panel(overlay, {60, 60}, {1, 0, 1, 1});
    Render();
    glm::vec3 s = cam->WorldToScreenPoint(anchor, {W, H});
    // WorldToScreenPoint counts y from the bottom and Pixel counts it from the top, so the row is
    // flipped; the last row is H - 1.
    auto p = Pixel(int(s.x), H - 1 - int(s.y));
    EXPECT_TRUE(Near(p, 255, 0, 255, 2)) << "at " << s.x << ", " << s.y;
    // 20 pixels to the side is already past the panel, so the first check cannot pass on a panel
    // that is merely huge.
    auto off = Pixel(int(s.x) + 20, H - 1 - int(s.y));
    EXPECT_TRUE(Near(off, 0, 0, 0, 2));
}

TEST_F(UiRenderTest, ManyWidgetsShareFewDrawCalls) {
    for (int i = 0; i < 100; ++i) {
        // A 10 x 10 grid with a step of 90 for panels of 80, so neighbours keep a gap of 10 and do
        // not overlap.
        Image *img = Panel(m_canvas, {80, 80}, {0.5f, 0.5f, 0.5f, 1},
                           {(i % 10) * 90 - 450.0f, (i / 10) * 90 - 450.0f});
        // Plain and sprite panels alternate along the grid, with a text child after each. Starting
        // a new draw call at each change of kind would need far more than the 3 allowed below.
        if (i % 3 == 0) {
            img->SetSprite("UI", "coin_02a");
        }
        auto *label = Widget(img->GetGameObject(), "n", {80, 40})->AddComponent<Text>();
        label->SetText(std::to_string(i));
    }
    Render();
    EXPECT_LE(m_renderer.LastPlan().drawCalls, 3);
}

TEST_F(UiRenderTest, HugeTextIsDrawnAtItsSizeFromTheLargestGlyphs) {
    Panel(m_canvas, {1080, 1920}, {0, 0, 0, 1});
    GameObject *label = Widget(m_canvas, "Label", {1080, 1400});
    auto *text = label->AddComponent<Text>();
    text->SetText("I");
    text->SetFontSize(1200); // 300 window pixels: past the largest rasterised size
    text->SetBold(true);
    text->SetAlignment(TextAnchor::MiddleCenter);
    Render();
    // Both start outside the window on the wrong side, so the first bright row sets both and a
    // missing letter leaves bottom at -1.
    int top = H, bottom = -1;
    for (int y = 0; y < H; ++y) {
        if (Pixel(W / 2, y)[0] > 128) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(bottom, 0) << "the letter is drawn";
    // At 300 window pixels per em, 0.73 em is about 219 rows; the limits of 205 and 235 leave room
    // for the font's exact shape.
    EXPECT_GT(bottom - top, 205) << "a capital I is about 0.73 em tall";
    EXPECT_LT(bottom - top, 235);
}

// A white sprite over a white page should be invisible. If the filter mixed the colour of clear
// texels into the soft edge, grey would appear there.
TEST_F(UiRenderTest, SoftSpriteEdgesDoNotDarkenWhatIsBehind) {
    Panel(m_canvas, {1080, 1920}, {1, 1, 1, 1});
    Image *soft = Panel(m_canvas, {1000, 1000}, {1, 1, 1, 1});
    soft->SetSprite("UI", "fx_sparkle"); // white on transparent, enlarged
    Render();
    int darkest = 255;
    // The sprite covers 250 window pixels each way, x from 10 to 260 and y from 115 to 365, so the
    // loop stays within it. Every second pixel is enough for a soft edge enlarged this much.
    for (int y = H / 2 - 120; y < H / 2 + 120; y += 2) {
        for (int x = 10; x < W - 10; x += 2) {
            auto p = Pixel(x, y);
            darkest = std::min({darkest, p[0], p[1], p[2]});
        }
    }
    EXPECT_GE(darkest, 250) << "white over white stays white at the sprite's soft edge";
}

TEST_F(UiRenderTest, SpriteShadowIsItsSilhouetteInTheShadowColour) {
    Panel(m_canvas, {1080, 1920}, {1, 1, 1, 1});
    Image *coin = Panel(m_canvas, {400, 400}, {1, 1, 1, 1});
    coin->SetSprite("UI", "coin_02a");
    auto *shadow = coin->GetGameObject()->AddComponent<Shadow>();
    shadow->SetEffectColor({0, 0, 1, 1});
    // Wide enough to part the two: the coin ends at 200 and its shadow runs from 100 to 500, so
    // samples beyond 200 see the shadow alone.
    shadow->effectDistance = {300, 0};
    Render();
    // The corner point is 190 from the shadow's centre on both axes, about 269 in all. That is
    // inside the shadow's square but outside a circle of radius 200, so it tells a silhouette from
    // a filled rect.
    glm::ivec2 shadowCentre = At({300, 0}), shadowCorner = At({490, 190});
    EXPECT_TRUE(Near(Pixel(shadowCentre.x + 40, shadowCentre.y), 0, 0, 255, 3))
        << "solid blue inside the outline";
    EXPECT_TRUE(Near(Pixel(shadowCorner.x, shadowCorner.y), 255, 255, 255, 3))
        << "clear outside the round coin";
}

TEST_F(UiRenderTest, LabelsStayRightWhenTheGlyphAtlasStartsOver) {
    Panel(m_canvas, {1080, 1920}, {0, 0, 0, 1});
    GameObject *label = Widget(m_canvas, "Label", {800, 200});
    auto *text = label->AddComponent<Text>();
    text->SetText("WWW");
    text->SetFontSize(120);
    text->SetAlignment(TextAnchor::MiddleCenter);
    m_renderer.SetMaxGlyphPages(0); // every frame finds a page and starts over
    // Counts bright pixels in the middle of the label; the count stands for the drawn glyphs when
    // frames are compared.
    auto lit = [&] {
        int n = 0;
        for (int y = H / 2 - 25; y < H / 2 + 25; ++y) {
            for (int x = W / 2 - 60; x < W / 2 + 60; ++x) {
                n += Pixel(x, y)[0] > 128;
            }
        }
        return n;
    };
    Render();
    int first = lit();
    EXPECT_GT(first, 200);
    for (int frame = 0; frame < 3; ++frame) {
        Render();
        // Exact equality is fair because nothing in the scene changes: glyphs made again from the
        // same font at the same size should land on the same pixels.
        EXPECT_EQ(lit(), first) << "frame " << frame;
    }
    // Starting over replaces the page, so four frames leave one page and not four.
    EXPECT_EQ(m_renderer.GlyphPageCount(), 1);
}

TEST_F(UiRenderTest, RadialFillSweepsFromItsOriginInItsDirection) {
    // A quarter fill from the top covers one quadrant: the upper right when clockwise, the upper
    // left when not. The dark points are the two quadrants next to it, so a wrong origin or
    // direction lights one of them.
    struct Case {
        bool clockwise;
        glm::vec2 lit, dark1, dark2;
    };
    const Case cases[] = {
        {true, {100, 100}, {-100, 100}, {100, -100}},
        {false, {-100, 100}, {100, 100}, {-100, -100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clockwise ? "clockwise" : "anticlockwise");
        Image *dial = Panel(m_canvas, {400, 400}, {1, 1, 1, 1});
        dial->SetType(ImageType::Filled);
        dial->SetFillMethod(FillMethod::Radial360);
        dial->fillOrigin = 2; // top
        dial->fillClockwise = c.clockwise;
        dial->SetFillAmount(0.25f);
        Render();
        glm::ivec2 lit = At(c.lit), d1 = At(c.dark1), d2 = At(c.dark2);
        EXPECT_TRUE(Near(Pixel(lit.x, lit.y), 255, 255, 255, 2));
        EXPECT_TRUE(Near(Pixel(d1.x, d1.y), 25, 25, 31, 6));
        EXPECT_TRUE(Near(Pixel(d2.x, d2.y), 25, 25, 31, 6));
        // The first dial has to be gone before the next is drawn. Its lit quarter covers (100,
        // 100), which the second case expects to be dark.
        GameObject::Destroy(dial->GetGameObject());
        m_scene.FlushDestroyed();
    }
}

// The game reads the pack before the context and uploads the pages on a context of its own beside
// the start-up; what is drawn is the same as when they load on first use.
TEST_F(UiRenderTest, SpritesUploadedBesideDrawTheSameAsOnFirstUse) {
    Panel(m_canvas, {1080, 1920}, {0, 0, 0, 1});
    Panel(m_canvas, {400, 400}, {1, 1, 1, 1}, {-200, 300})->SetSprite("UI", "coin_02a");
    Panel(m_canvas, {600, 300}, {1, 1, 1, 1}, {100, -400})->SetSprite("UI", "bg_loading");
    Render();
    // Two points for each sprite, the centre and one off it, so a sprite that is shifted or
    // wrongly scaled is likely to differ at one of them.
    const glm::ivec2 points[] = {At({-200, 300}), At({-260, 360}), At({100, -400}), At({300, -450})};
    std::vector<std::array<int, 4>> onFirstUse;
    for (glm::ivec2 p : points) {
        onFirstUse.push_back(Pixel(p.x, p.y));
    }
    // The order is what is being tested: assets are prepared while the renderer is detached, and
    // attaching comes after. The colours of the first run are already copied out by now.
    m_renderer.Detach();
    m_renderer.PrepareAssets();
    ASSERT_TRUE(m_renderer.Attach(m_window.Handle()));
    Render();
    for (size_t i = 0; i < std::size(points); ++i) {
        EXPECT_EQ(Pixel(points[i].x, points[i].y), onFirstUse[i]) << "point " << i;
    }
    // Two black frames would also be equal, so this makes sure the coin was there to compare.
    EXPECT_GT(onFirstUse[0][0] + onFirstUse[0][1] + onFirstUse[0][2], 150) << "the coin is drawn";
}

TEST_F(UiRenderTest, SpritesCutToTheirInkDrawTheSamePixelsAsWholeQuads) {
    // Sprites with clear margins at sizes reading mip levels 0 to 3, one enlarged, one at a
    // fractional place, one filled, one with a drop shadow, one kept to its aspect: cut to the part
    // that reads inked texels they cover fewer pixels and draw the very same ones.
    Panel(m_canvas, {1080, 1920}, {0.5f, 0.6f, 0.7f, 1});
    struct Case {
        const char *sprite;
        glm::vec2 size, pos;
    };
    // The same sprite recurs at different sizes so that several mip levels are read. The last
    // place is off the pixel grid: 301.5 / 4 is 75.375 window pixels from the centre.
    const Case cases[] = {
        {"icon_gift", {512, 512}, {-270, 600}},    {"medal", {256, 256}, {250, 650}},
        {"product_milk", {128, 128}, {-300, 200}}, {"icon_gift", {64, 64}, {0, 200}},
        {"coin_02a", {900, 700}, {0, -300}},       {"medal", {130, 130}, {301.5f, 203.25f}}};
    for (const Case &c : cases) {
        // An alpha of 0.9 lets the backdrop through, so a pixel drawn twice or left out changes
        // colour.
        Panel(m_canvas, c.size, {1, 1, 1, 0.9f}, c.pos)->SetSprite("UI", c.sprite);
    }
    Image *filled = Panel(m_canvas, {200, 200}, {1, 0.8f, 0.6f, 1}, {-300, -800});
    filled->SetSprite("UI", "icon_gift");
    filled->SetType(ImageType::Filled);
    filled->SetFillMethod(FillMethod::Radial360);
    filled->SetFillAmount(0.7f);
    Image *shadowed = Panel(m_canvas, {200, 200}, {1, 1, 1, 1}, {100, -800});
    shadowed->SetSprite("UI", "medal");
    auto *shadow = shadowed->GetGameObject()->AddComponent<Shadow>();
    shadow->SetEffectColor({0, 0, 0, 0.5f});
    shadow->effectDistance = {12, -12};
    Image *kept = Panel(m_canvas, {400, 150}, {1, 1, 1, 1}, {350, -800});
    kept->SetSprite("UI", "product_milk");
    kept->preserveAspect = true;
    // Adds up the area of the sprite quads in the last plan, drop shadows included. The cross
    // product of a quad's two axes has the area of their parallelogram as its length, and as two
    // sums are compared, a constant factor would not matter.
    auto spriteArea = [&] {
        const FramePlan &plan = m_renderer.LastPlan();
        float area = 0.0f;
        for (const UiQuad &q : plan.quads) {
            if (q.mode == QuadMode::Sprite || q.mode == QuadMode::SpriteMask) {
                area += glm::length(glm::cross(q.axisX, q.axisY));
            }
        }
        return area;
    };
    auto frame = [&] {
        Render();
        Render(); // the first frame samples mipmapped; later ones read each run's level
        std::vector<std::array<int, 4>> pixels;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    };
    std::vector<std::array<int, 4>> cut = frame();
    // Must be read before the next render, which replaces the plan.
    float cutArea = spriteArea();
    m_renderer.SetInkedSprites(false);
    std::vector<std::array<int, 4>> whole = frame();
    float wholeArea = spriteArea();
    // The cut quads must save at least a tenth of the area. Without this, the pixel comparison
    // would also pass if no sprite had been cut.
    EXPECT_LT(cutArea, wholeArea * 0.9f) << "the clear margins are left out";
    int differing = 0, worst = 0;
    for (size_t i = 0; i < cut.size(); ++i) {
        int d = 0;
        // Compares red, green and blue; the fourth channel is left out.
        for (int c = 0; c < 3; ++c) {
            d = std::max(d, std::abs(cut[i][c] - whole[i][c]));
        }
        differing += d > 0;
        worst = std::max(worst, d);
    }
    EXPECT_LE(worst, 1) << differing << " pixels differ";
    // 270 * 480 / 1000 is 129 in whole numbers, so at most 128 pixels may differ, and by no more
    // than one step.
    EXPECT_LT(differing, W * H / 1000) << "at most a rounding step, seldom";
}

TEST_F(UiRenderTest, FullScreenPictureLooksTheSameThroughItsCheapProgram) {
    // A quarter of the canvas each way, placed in the upper left corner: its left edge is at -405
    // - 135 = -540 and its top at 720 + 240 = 960. That lets the reference pixel be found as a
    // fraction of W / 4 and H / 4.
    Image *small = Panel(m_canvas, {270, 480}, {1, 1, 1, 1}, {-405, 720});
    small->SetSprite("UI", "bg_loading");
    Render();
    // The same sprite over the whole window takes the picture program.
    ASSERT_EQ(m_renderer.LastPlan().steps.back().program, QuadProgram::General);
    // The same place in the picture: (0.5, 0.7) of its width and height from the top left.
    auto reference = Pixel(W / 8, int(H / 4 * 0.7f));
    // With the small picture gone the full-screen one is the lone widget, so the last step of the
    // plan is surely its own.
    GameObject::Destroy(small->GetGameObject());
    m_scene.FlushDestroyed();
    Image *big = Panel(m_canvas, {1080, 1920}, {1, 1, 1, 1});
    big->SetSprite("UI", "bg_loading");
    Render();
    ASSERT_EQ(m_renderer.LastPlan().steps.back().program, QuadProgram::Picture);
    // The tolerance is wide because the small copy is shrunk four times further, so each of its
    // pixels averages more of the picture.
    EXPECT_TRUE(Near(Pixel(W / 2, int(H * 0.7f)), reference[0], reference[1], reference[2], 16));
}

// Fills one scene with values that break ordinary arithmetic and draws it three times. Getting to
// the end is most of the test; the checks after it cover the missing sprite, which has a defined
// look and a defined warning.
TEST_F(UiRenderTest, BadValuesDrawWhatTheyCanAndNeverCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Image *missing = Panel(m_canvas, {200, 200}, {1, 1, 1, 1}, {-300, 0});
    missing->SetSprite("UI", "no_such_sprite");
    Panel(m_canvas, {nan, 100}, {1, 0, 0, 1});
    // A negative size, unlike the NaN above, passes ordinary comparisons and needs handling of its
    // own.
    Panel(m_canvas, {-400, -400}, {0, 1, 0, 1});
    Panel(m_canvas, {100, 100}, {nan, 1, 1, inf}, {inf, 0});
    Image *fill = Panel(m_canvas, {100, 100}, {1, 1, 1, 1});
    fill->SetType(ImageType::Filled);
    fill->SetFillAmount(nan);
    // The first text is not valid UTF-8: 0xFF and 0xFE cannot occur in it, and the closing 0xC3
    // begins a two-byte character that never ends. The others have nothing, or little, to draw.
    const char *texts[] = {"\xff\xfe broken \xc3", "", "\n\n\n", "a\tb"};
    for (const char *t : texts) {
        auto *label = Widget(m_canvas, "Label", {300, 100})->AddComponent<Text>();
        label->SetText(t);
        label->SetFontSize(nan);
    }
    GameObject *model = m_canvas->CreateChild("Model");
    model->GetTransform().SetLocalScale({nan, 0, inf});
    model->AddComponent<MeshRenderer>()->size = {-1, nan, 0};
    GameObject *camObj = m_scene.Create("Camera");
    auto *cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = nan;
    cam->nearClip = -5;
    cam->farClip = nan;
    GameObject *wild = m_scene.Create("Wild");
    wild->GetTransform().SetLocalPosition({nan, inf, -inf});
    wild->AddComponent<MeshRenderer>()->kind = PrimitiveKind::Torus;
    // Capture starts after SetSprite and before the first frame. The warning is still seen, so it
    // comes from drawing.
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        Render();
    }
    EXPECT_TRUE(log.Contains("sprite missing: Atlas/UI/no_such_sprite"));
    int warned = 0;
    for (const auto &line : log.Lines()) {
        // Adds 1 for each matching line. Three frames draw the missing sprite, so a warning per
        // frame would give 3.
        warned += line.text.find("sprite missing: Atlas/UI/no_such_sprite") != std::string::npos;
    }
    EXPECT_EQ(warned, 1) << "warned once";
    glm::ivec2 c = At({-300, 0});
    EXPECT_TRUE(Near(Pixel(c.x, c.y), 255, 255, 255, 2)) << "a missing sprite draws as its plain rect";
}

TEST_F(UiRenderTest, ChangedLabelTextIsDrawnAnewAndSameTextReusesItsLayout) {
    Panel(m_canvas, {1080, 1920}, {0, 0, 0, 1});
    auto *text = Widget(m_canvas, "Label", {800, 200})->AddComponent<Text>();
    text->SetFontSize(120);
    text->SetAlignment(TextAnchor::MiddleCenter);
    auto lit = [&] {
        int n = 0;
        // 50 rows by 200 columns, the label's whole 800 x 200 rect in window pixels.
        for (int y = H / 2 - 25; y < H / 2 + 25; ++y) {
            for (int x = W / 2 - 100; x < W / 2 + 100; ++x) {
                n += Pixel(x, y)[0] > 128;
            }
        }
        return n;
    };
    text->SetText("111");
    Render();
    int ones = lit();
    size_t quads = m_renderer.LastPlan().quads.size();
    Render();
    // The second render had no change to the text, so both the ink and the number of quads must
    // stay as they were.
    EXPECT_EQ(lit(), ones);
    EXPECT_EQ(m_renderer.LastPlan().quads.size(), quads);
    text->SetText("888");
    Render();
    // Both texts have three characters, so a count of quads could not tell them apart; the ink
    // can. A label still showing its old layout would stay at the count for the ones.
    EXPECT_GT(lit(), ones * 3 / 2) << "eights have more ink than ones";
}

// Only the quads that changed since the last frame go to the buffer: a change in the middle, a
// still frame after it, and a frame with a quad fewer each draw what the scene holds.
TEST_F(UiRenderTest, ChangedQuadsAreDrawnAnewAndStillOnesStay) {
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    Image *panels[3] = {Panel(m_canvas, {200, 200}, red, {-300, 0}), Panel(m_canvas, {200, 200}, red, {0, 0}),
                        Panel(m_canvas, {200, 200}, red, {300, 0})};
    // Takes the three expected colours from left to right and checks the centre of each panel, at
    // -300, 0 and 300.
    auto colours = [&](int r0, int g0, int b0, int r1, int g1, int b1, int r2, int g2, int b2) {
        const int expected[3][3] = {{r0, g0, b0}, {r1, g1, b1}, {r2, g2, b2}};
        for (int i = 0; i < 3; ++i) {
            glm::ivec2 c = At({-300.0f + 300.0f * i, 0});
            EXPECT_TRUE(Near(Pixel(c.x, c.y), expected[i][0], expected[i][1], expected[i][2], 3))
                << "panel " << i;
        }
    };
    Render();
    colours(255, 0, 0, 255, 0, 0, 255, 0, 0);
    panels[1]->SetColor(green);
    Render();
    colours(255, 0, 0, 0, 255, 0, 255, 0, 0);
    // Still worth drawing: the frame before sent one changed quad, and this one shows that it
    // stays in place when nothing is sent.
    Render(); // nothing changed
    colours(255, 0, 0, 0, 255, 0, 255, 0, 0);
    panels[0]->SetColor(blue);
    panels[2]->SetColor(green);
    Render(); // the first and the last
    colours(0, 0, 255, 0, 255, 0, 0, 255, 0);
    // The third panel's quad now takes the second place. It did not change itself, but what the
    // buffer holds at that place did, so it has to be sent again. The gap in the middle shows the
    // clear colour.
    panels[1]->GetGameObject()->SetActive(false);
    Render(); // a quad fewer: the rest move up in the buffer
    colours(0, 0, 255, 25, 25, 31, 0, 255, 0);
}

// From the second frame the screen canvases are built beside the drawing of the scene's models
// (on a helper thread) and drawn after them: later frames look as the first, which builds it all
// before drawing, and their plan holds the same; text first shown then gets its glyphs made there.
TEST_F(UiRenderTest, ScreenBuiltBesideTheModelsDrawsAsTheFirstFrame) {
    GameObject *camObj = m_scene.Create("Main Camera");
    camObj->AddComponent<Camera>()->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    camObj->GetTransform().SetLocalPosition({0, 1, -6});
    GameObject *ball = m_scene.Create("Ball");
    ball->GetTransform().SetLocalPosition({-1.5f, 1, 0});
    ball->AddComponent<MeshRenderer>()->kind = PrimitiveKind::Sphere;
    Panel(m_canvas, {300, 300}, {1, 1, 1, 1}, {250, 500})->SetSprite("UI", "coin_02a");
    Image *button = Panel(m_canvas, {400, 200}, SKY_BLUE, {200, 0});
    Image::Style style;
    style.shape = ImageShape::RoundedRect;
    style.radius = 40;
    style.outlineWidth = 8;
    button->SetStyle(style);
    Widget(button->GetGameObject(), "Label", {400, 200})->AddComponent<Text>()->SetText("Buy");
    GameObject *model = m_canvas->CreateChild("Animal");
    model->GetTransform().SetLocalPosition({-250, -500, 0});
    model->GetTransform().SetLocalScale({300, 300, 300});
    model->AddComponent<MeshRenderer>()->kind = PrimitiveKind::Box;
    // Present but empty from the first frame, so that giving it text later changes the glyphs
    // needed and not the set of widgets.
    auto *later = Widget(m_canvas, "Later", {800, 200}, {0, -800})->AddComponent<Text>();
    later->SetFontSize(90);
    auto frame = [&] {
        Render();
        std::vector<std::array<int, 4>> pixels;
        // Every third pixel each way, 90 x 160 samples, keeps the comparison quick while still
        // crossing each object.
        for (int y = 0; y < H; y += 3) {
            for (int x = 0; x < W; x += 3) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    };
    auto first = frame();
    const FramePlan &plan = m_renderer.LastPlan();
    // Copied out now, because `plan` refers to the renderer's last plan and the coming renders
    // bring new ones.
    size_t quads = plan.quads.size(), steps = plan.steps.size(), instances = plan.instances.size();
    int drawCalls = plan.drawCalls;
    for (int n = 2; n <= 3; ++n) {
        // Compared exactly, not within a tolerance: where a part is built should not alter a
        // single sampled pixel.
        EXPECT_EQ(frame(), first) << "frame " << n;
        const FramePlan &again = m_renderer.LastPlan();
        EXPECT_EQ(again.quads.size(), quads);
        EXPECT_EQ(again.steps.size(), steps);
        EXPECT_EQ(again.instances.size(), instances) << "the model in the window is in the plan";
        EXPECT_EQ(again.drawCalls, drawCalls);
    }
    auto ink = [&] {
        int n = 0;
        glm::ivec2 c = At({0, -800});
        for (int y = c.y - 10; y <= c.y + 10; ++y) {
            for (int x = c.x - 90; x <= c.x + 90; ++x) {
                n += Pixel(x, y)[0] > 200;
            }
        }
        return n;
    };
    int none = ink();
    // None of these characters is in "Buy", the one text drawn so far, so their glyphs cannot be
    // at hand from an earlier frame.
    later->SetText("Qwz&@");
    Render();
    int some = ink();
    EXPECT_GT(some, none + 20) << "glyphs first needed in a later frame are drawn";
    // Drawn once more to show that glyphs made during the last frame are still there in the next.
    Render();
    EXPECT_EQ(ink(), some);
}

// From the second frame a single scene camera's pass after its opaque models and their shadows
// (the sky, see-through models, world labels, world canvases) is built beside the drawing of those
// models too, and drawn after them: later frames look as the first and their plan holds the same
// steps in the same order.
TEST_F(UiRenderTest, WorldPartBuiltBesideTheModelsDrawsAsTheFirstFrame) {
    GameObject *camObj = m_scene.Create("Main Camera");
    camObj->AddComponent<Camera>()->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    camObj->GetTransform().SetLocalPosition({0, 1, -6});
    GameObject *sky = m_scene.Create("Sky");
    sky->GetTransform().SetLocalPosition({0, 0, 40});
    auto *gradient = sky->AddComponent<VerticalGradient>();
    gradient->size = {200, 200};
    gradient->stops = {{0.0f, {0.4f, 0.7f, 1, 1}}, {1.0f, {0.2f, 0.8f, 0.3f, 1}}};
    auto model = [&](glm::vec3 at, glm::vec4 color, PrimitiveKind kind) {
        GameObject *o = m_scene.Create("Model");
        o->GetTransform().SetLocalPosition(at);
        auto *mesh = o->AddComponent<MeshRenderer>();
        mesh->kind = kind;
        mesh->color = color;
        return o;
    };
    // The floor the ball's shadow falls on.
    model({0, -1, 2}, {0.8f, 0.8f, 0.7f, 1}, PrimitiveKind::Box)->GetTransform().SetLocalScale({6, 0.2f, 4});
    model({-1, 0, 1}, {1, 0.2f, 0.2f, 1}, PrimitiveKind::Sphere);
    // The alpha of 0.5 sends this box through the part drawn after the opaque models, which is the
    // part being compared.
    model({1, 0, 1}, {0.2f, 0.2f, 1, 0.5f}, PrimitiveKind::Box); // see-through
    GameObject *label = m_scene.Create("Gain");
    label->GetTransform().SetLocalPosition({0, 1, 1});
    auto *text = label->AddComponent<TextMesh>();
    text->SetText("+88");
    text->fontSize = 64;
    text->characterSize = 0.01f;
    GameObject *overlay = m_scene.Create("Overlay", true);
    overlay->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    overlay->GetTransform().SetPosition({-1, 1.5f, 1});
    overlay->GetTransform().SetLocalScale(glm::vec3(0.004f));
    overlay->GetRectTransform()->SetSize({200, 100});
    Widget(Panel(overlay, {200, 100}, {1, 0, 1, 1})->GetGameObject(), "Label", {200, 100})
        ->AddComponent<Text>()
        ->SetText("Level 5");
    Panel(m_canvas, {300, 150}, SKY_BLUE, {0, -700});
    // Renders first and then reads every second pixel each way, 135 x 240 samples, so each call
    // stands for one frame.
    auto frame = [&] {
        Render();
        std::vector<std::array<int, 4>> pixels;
        for (int y = 0; y < H; y += 2) {
            for (int x = 0; x < W; x += 2) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    };
    // Flattens the last plan into values that can be compared with ==. Passes are marked -1 and
    // the closing totals -2 to keep them apart from the steps. Being copies, they outlive the next
    // render.
    auto steps = [&] {
        const FramePlan &plan = m_renderer.LastPlan();
        std::vector<std::tuple<int, uint32_t, uint32_t, uint32_t, int>> out;
        for (const CameraPass &pass : plan.passes) {
            out.emplace_back(-1, pass.firstStep, pass.stepCount, 0, static_cast<int>(pass.clear));
        }
        for (const DrawStep &step : plan.steps) {
            out.emplace_back(static_cast<int>(step.kind), step.first, step.count, 0,
                             static_cast<int>(step.source));
        }
        out.emplace_back(-2, plan.quads.size(), plan.instances.size(), plan.shadows.size(), plan.drawCalls);
        return out;
    };
    // The pixels come first: frame() renders, and steps() then reads the plan that render left
    // behind.
    auto first = frame();
    auto firstSteps = steps();
    for (int n = 2; n <= 3; ++n) {
        EXPECT_EQ(frame(), first) << "frame " << n;
        EXPECT_EQ(steps(), firstSteps) << "frame " << n;
    }
    // Equal frames alone could also come from showing the first one again, so a change made now
    // has to reach the screen.
    text->SetText("+99");
    auto changed = frame();
    EXPECT_NE(changed, first) << "a world label changed in a later frame is drawn changed";
}

TEST_F(UiRenderTest, EveryGoodSpriteFileIsPackedAndEachDamagedOneWarnedOnce) {
    // Enough files that the decoding is shared among worker threads.
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("sprites-" + std::to_string(::getpid()));
    fs::create_directories(root / "Atlas" / "UI");
    fs::path coin = testkit::BuiltAssets() / "Atlas" / "UI" / "coin_02a.png";
    for (int i = 0; i < 40; ++i) {
        fs::copy_file(coin, root / "Atlas" / "UI" / ("coin" + std::to_string(i) + ".png"));
    }
    for (int i = 0; i < 3; ++i) {
        // The stream is a temporary, so it is closed and the text written out at the end of this
        // statement, before the renderer looks at the file.
        std::ofstream(root / "Atlas" / "UI" / ("broken" + std::to_string(i) + ".png")) << "not a png";
    }
    // Has to come before the first render: the packing lines are caught by a log opened further
    // down, so the files are read while drawing.
    SetAssetRoot(root.string());
    Panel(m_canvas, {1080, 1920}, {0, 0, 0, 1});
    Panel(m_canvas, {400, 400}, {1, 1, 1, 1})->SetSprite("UI", "coin39");
    LogCapture log;
    Render();
    for (int i = 0; i < 3; ++i) {
        std::string line = "sprite does not load: " +
                           (root / "Atlas" / "UI" / ("broken" + std::to_string(i) + ".png")).string();
        int seen = 0;
        for (const auto &l : log.Lines()) {
            seen += l.text.find(line) != std::string::npos;
        }
        EXPECT_EQ(seen, 1) << line;
    }
    // The folder holds 43 files, so 40 means that just the three damaged ones were left out and
    // none of the copies was lost between the workers.
    EXPECT_TRUE(log.Contains("sprites packed: 40 on 1 pages"));
    glm::ivec2 c = At({0, 0});
    auto p = Pixel(c.x, c.y);
    EXPECT_GT(p[0] + p[1] + p[2], 150) << "the last coin is drawn over the black panel";
    // The checks above are expectations, not asserts, so a failed one still gets here and the
    // folder is removed.
    fs::remove_all(root);
}

TEST_F(UiRenderTest, ParticlesInAWindowDrawInTheirPlaceAndScaleWithTheCanvas) {
    Panel(m_canvas, {1080, 1920}, {0, 0, 1, 1});
    GameObject *fx = Widget(m_canvas, "Sparkle", {10, 10}, {200, 0});
    auto *ps = fx->AddComponent<ParticleSystem>();
    // With no playing on its own and no speed, the particles are the 3 emitted below, and they
    // stay on the emitter where the samples expect them.
    ps->settings.playOnAwake = false;
    ps->settings.speed = {0, 0};
    ps->settings.size = {160, 160}; // reference pixels under the canvas
    ps->settings.color = {1, 1, 0, 1};
    ps->Emit(3);
    // Covers -400 to 0, well clear of the particles, which reach from 120 to 280. It gives them a
    // neighbour to be ordered against without hiding them.
    Panel(m_canvas, {400, 400}, {0, 1, 0, 1}, {-200, 0}); // a later sibling elsewhere
    Render();
    // Particles 160 wide reach 80 from their centre, so 70 is inside and 100 is outside. Without
    // the canvas's scale of a quarter they would be four times as wide and cover the last point as
    // well.
    glm::ivec2 dot = At({200, 0}), edge = At({200 + 70, 0}), past = At({200 + 100, 0});
    EXPECT_TRUE(Near(Pixel(dot.x, dot.y), 255, 255, 0, 2));
    EXPECT_TRUE(Near(Pixel(edge.x, edge.y), 255, 255, 0, 2)) << "160 reference pixels wide";
    EXPECT_TRUE(Near(Pixel(past.x, past.y), 0, 0, 255, 2));
}
