// Particles and 3D text labels, drawn in the scene by the camera that sees them.
#include "RenderFixture.h"

#include "host/render/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"

#include "host/ui/ParticleSystem.h"
#include "host/ui/TextMesh.h"
#include <cmath>

using namespace host;

class EffectsRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        auto *cam = m_scene.Create("Main Camera")->AddComponent<Camera>();
        // Black, so that any light in the picture comes from the object under test.
        cam->backgroundColor = {0, 0, 0, 1};
        m_camera = cam;
    }
    Camera *m_camera = nullptr;
};

TEST_F(EffectsRenderTest, ParticlesAreRoundDotsFacingTheCamera) {
    GameObject *fx = m_scene.Create("Sparks");
    fx->GetTransform().SetLocalPosition({0.5f, 0.5f, 5.0f});
    auto *ps = fx->AddComponent<ParticleSystem>();
    // With no speed the particles stay on one spot, and equal size limits make each 0.6 wide. Emit
    // is then the only source, as playing on awake is off.
    ps->settings.speed = {0, 0};
    ps->settings.size = {0.6f, 0.6f};
    ps->settings.color = {1, 0, 0, 1};
    ps->settings.playOnAwake = false;
    ps->Emit(5);
    Render();
    glm::vec3 s = m_camera->WorldToScreenPoint({0.5f, 0.5f, 5.0f}, {W, H});
    // Screen points count y from the bottom and Pixel counts it from the top, hence the flip.
    int x = int(s.x), y = H - 1 - int(s.y);
    EXPECT_TRUE(Near(Pixel(x, y), 255, 0, 0, 2));
    // The dot is round: its bounding square's corner stays dark.
    float r = 0.3f / (5.0f * std::tan(glm::radians(30.0f))) * (H / 2.0f);
    // 0.85 of the radius along both axes is 1.2 radii from the centre: outside the dot, yet inside
    // the square around it.
    EXPECT_TRUE(Near(Pixel(x + int(r * 0.85f), y - int(r * 0.85f)), 0, 0, 0, 10));
}

TEST_F(EffectsRenderTest, TextLabelInTheWorldShowsItsGlyphsAtItsPlace) {
    GameObject *label = m_scene.Create("Gain");
    label->GetTransform().SetLocalPosition({-0.8f, 0.0f, 5.0f});
    auto *text = label->AddComponent<TextMesh>();
    text->SetText("+88");
    text->fontSize = 64;
    text->characterSize = 0.01f;
    text->SetColor({1, 1, 0, 1});
    Render();
    glm::vec3 s = m_camera->WorldToScreenPoint({-0.8f, 0.0f, 5.0f}, {W, H});
    int cx = int(s.x), cy = H - 1 - int(s.y), yellow = 0, elsewhere = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            auto p = Pixel(x, y);
            // Only nearly full yellow counts, so blended pixels at the glyph edges are ignored on
            // both sides of the comparison.
            bool lit = p[0] > 200 && p[1] > 200 && p[2] < 80;
            bool near = std::abs(x - cx) < 70 && std::abs(y - cy) < 35;
            (near ? yellow : elsewhere) += lit;
        }
    }
    EXPECT_GT(yellow, 40);
    // Together with the count above this fixes the place: the glyphs appear near the projected
    // point and nowhere else.
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(EffectsRenderTest, WorldSpriteStandsAtItsObjectAtItsPixelSize) {
    GameObject *icon = m_scene.Create("Icon");
    icon->GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    auto *sprite = icon->AddComponent<SpriteRenderer>();
    sprite->SetSprite("UI", "coin_02a");
    Render();
    auto centre = Pixel(W / 2, H / 2);
    // Ranges instead of an exact colour: much red and little blue is enough to tell the coin from
    // the black background.
    EXPECT_GT(centre[0], 150) << "the gold coin";
    EXPECT_LT(centre[2], 120);
    // Far outside the sprite's world size the background shows.
    EXPECT_TRUE(Near(Pixel(W / 2 + 120, H / 2), 0, 0, 0, 2));
}
