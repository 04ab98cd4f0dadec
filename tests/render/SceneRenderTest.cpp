/*
 * Builds small scenes, draws them offscreen with the real renderer and checks the result through
 * single pixels and the frame plan. Most tests fill the fixture's scene through the two helpers
 * below, call Render, then read back what that frame left, so scene changes must come before
 * Render and reads after it. Pixel counts y from the top while WorldToScreenPoint counts it from
 * the bottom, which is why projected points are turned over with H - 1 - y. Lit surfaces get loose
 * limits, and flat backgrounds are compared closely with Near.
 */
#include "RenderFixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "host/render/Camera.h"
#include "host/render/FramePlan.h"
#include "host/render/MeshRenderer.h"
#include "host/render/VerticalGradient.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"

using namespace host;

namespace {

// The camera's transform is left as created, so the tests put models at positive z to have them in
// view. The returned pointer lets a test project world points after the scene has been filled.
Camera *AddCamera(Scene &scene, glm::vec4 background) {
    GameObject *obj = scene.Create("Main Camera");
    auto *cam = obj->AddComponent<Camera>();
    cam->backgroundColor = background;
    cam->isMain = true;
    return cam;
}

// Size and shadow casting keep their defaults here; callers set them through the returned pointer
// before they render.
MeshRenderer *AddModel(Scene &scene, PrimitiveKind kind, glm::vec3 position, glm::vec4 color) {
    GameObject *obj = scene.Create("Model");
    obj->GetTransform().SetLocalPosition(position);
    auto *mesh = obj->AddComponent<MeshRenderer>();
    mesh->kind = kind;
    mesh->color = color;
    return mesh;
}

} // namespace

TEST_F(RenderTest, CubeInFrontOfTheCameraCoversTheCentre) {
    AddCamera(m_scene, {0.0f, 0.0f, 1.0f, 1.0f});
    AddModel(m_scene, PrimitiveKind::Box, {0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    Render();
    // The middle of a 270 x 480 frame is (135, 240). Lighting scales the red, so the test asks for
    // more than 100 rather than 255.
    auto centre = Pixel(W / 2, H / 2);
    EXPECT_GT(centre[0], 100) << "lit red face";
    EXPECT_LT(centre[1], 40);
    EXPECT_LT(centre[2], 40);
    EXPECT_TRUE(Near(Pixel(5, 5), 0, 0, 255)) << "background around the cube";
}

TEST_F(RenderTest, CubeBehindTheCameraIsCulledAndNotDrawn) {
    AddCamera(m_scene, {0.0f, 0.0f, 1.0f, 1.0f});
    AddModel(m_scene, PrimitiveKind::Box, {0.0f, 0.0f, -4.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    Render();
    // The pixel alone can't tell a culled model from one that was submitted and clipped; the
    // plan's count shows it was dropped before drawing.
    EXPECT_EQ(m_renderer.LastPlan().culled, 1);
    EXPECT_TRUE(Near(Pixel(W / 2, H / 2), 0, 0, 255));
}

TEST_F(RenderTest, NearerModelHidesTheFartherOne) {
    AddCamera(m_scene, {0.0f, 0.0f, 0.0f, 1.0f});
    // The nearer sphere is added first on purpose: drawing in creation order without a depth test
    // would leave the red box on top.
    AddModel(m_scene, PrimitiveKind::Sphere, {0.0f, 0.0f, 3.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    AddModel(m_scene, PrimitiveKind::Box, {0.0f, 0.0f, 6.0f}, {1.0f, 0.0f, 0.0f, 1.0f})->size = {4, 4, 1};
    Render();
    auto centre = Pixel(W / 2, H / 2);
    EXPECT_GT(centre[1], 100);
    EXPECT_LT(centre[0], 40);
}

// A see-through model in front of a gradient backdrop (the game's sky) shows the backdrop through
// it, not the camera's clear colour; an opaque model beside it still hides the backdrop.
TEST_F(RenderTest, SeeThroughModelsShowTheBackdropBehindThem) {
    Camera *cam = AddCamera(m_scene, {0.0f, 0.0f, 1.0f, 1.0f}); // clear: blue
    GameObject *sky = m_scene.Create("Sky");
    // Far behind both models and large enough to reach the corner pixel. Both stops are the same
    // green, so the expected colour doesn't depend on the height sampled.
    sky->GetTransform().SetLocalPosition({0.0f, 0.0f, 50.0f});
    auto *gradient = sky->AddComponent<VerticalGradient>();
    gradient->size = {200.0f, 200.0f};
    gradient->stops = {{0.0f, {0, 1, 0, 1}}, {1.0f, {0, 1, 0, 1}}}; // all green
    MeshRenderer *glass = AddModel(m_scene, PrimitiveKind::Box, {-0.6f, 0.0f, 4.0f}, {1, 0, 0, 0.5f});
    glass->castShadow = false;
    AddModel(m_scene, PrimitiveKind::Box, {0.6f, 0.0f, 4.0f}, {1, 1, 1, 1})->castShadow = false;
    Render();
    EXPECT_TRUE(Near(Pixel(5, 5), 0, 255, 0)) << "the backdrop around the models";
    // The glass is half transparent, so its pixel should mix roughly half red with half of what
    // lies behind. Were the backdrop left out of that mix, the blue clear colour would come
    // through at about 127, far over the limit of 30.
    glm::vec3 s = cam->WorldToScreenPoint({-0.6f, 0.0f, 4.0f}, {W, H});
    std::array<int, 4> through = Pixel(static_cast<int>(s.x), H - 1 - static_cast<int>(s.y));
    EXPECT_GT(through[0], 60) << "the see-through model's red";
    EXPECT_GT(through[1], 60) << "the green backdrop behind it";
    EXPECT_LT(through[2], 30) << "not the blue clear colour";
    // The models stand at x -0.6 and 0.6, mirror images about the view's middle, so the opaque
    // one's column is the glass one's counted from the right edge.
    std::array<int, 4> solid = Pixel(W - 1 - static_cast<int>(s.x), H - 1 - static_cast<int>(s.y));
    EXPECT_GT(solid[2], 100) << "the opaque model is lit white, not green";
}

TEST_F(RenderTest, RepeatedMeshesShareOneInstancedDraw) {
    AddCamera(m_scene, {0.0f, 0.0f, 0.0f, 1.0f});
    // The cylinders run from x -2.0 to 1.8 and differ only in position, so nothing gives the
    // planner a reason to split them.
    for (int i = 0; i < 20; ++i) {
        AddModel(m_scene, PrimitiveKind::Cylinder, {i * 0.2f - 2.0f, -1.0f, 8.0f}, {1.0f, 0.8f, 0.1f, 1.0f})
            ->size = {0.25f, 0.05f, 0.25f};
    }
    Render();
    const FramePlan &plan = m_renderer.LastPlan();
    // An assertion rather than an expectation, because the next line indexes the first batch.
    ASSERT_EQ(plan.batches.size(), 1u);
    EXPECT_EQ(plan.batches[0].count, 20u);
}

// A frame's instances go to the driver at once and each batch draws its own range of them: models
// of three meshes in turn, each its own colour at its own place, in frames that move and recolour them.
TEST_F(RenderTest, EachBatchDrawsItsOwnModelsFromTheFramesInstances) {
    Camera *cam = AddCamera(m_scene, {0.0f, 0.0f, 0.0f, 1.0f});
    const PrimitiveKind kinds[3] = {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Cylinder};
    const glm::vec4 colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::vector<MeshRenderer *> models;
    // Centres are 0.9 apart from -2.25 to 2.25 and the models 0.6 wide, so they don't overlap. The
    // kinds alternate, so each batch has to gather models that weren't added next to each other; a
    // wrong start in the instance list would show as a wrong colour or an empty place.
    for (int i = 0; i < 6; ++i) {
        models.push_back(AddModel(m_scene, kinds[i % 3], {i * 0.9f - 2.25f, 0.0f, 8.0f}, colours[i % 3]));
        models.back()->size = {0.6f, 0.6f, 0.6f};
        models.back()->castShadow = false;
    }
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 6; ++i) { // each frame every model takes the next colour and moves up
            // In frame 1 model 2 takes colour (2 + 1) % 3 = 0, red. Instances left over from the
            // frame before would show the old colour at the old height.
            models[i]->color = colours[(i + frame) % 3];
            models[i]->GetTransform()->SetLocalPosition({i * 0.9f - 2.25f, frame * 0.5f, 8.0f});
        }
        Render();
        // Three meshes give three batches though colours change: colour belongs to the instance
        // and doesn't split a batch.
        ASSERT_EQ(m_renderer.LastPlan().batches.size(), 3u);
        for (int i = 0; i < 6; ++i) {
            glm::vec3 at = cam->WorldToScreenPoint({i * 0.9f - 2.25f, frame * 0.5f, 8.0f}, {W, H});
            std::array<int, 4> p = Pixel(static_cast<int>(at.x), H - 1 - static_cast<int>(at.y));
            int lit = (i + frame) % 3;
            for (int c = 0; c < 3; ++c) {
                if (c == lit) {
                    EXPECT_GT(p[c], 80) << "frame " << frame << ", model " << i << ", channel " << c;
                } else {
                    EXPECT_LT(p[c], 40) << "frame " << frame << ", model " << i << ", channel " << c;
                }
            }
        }
    }
}

TEST_F(RenderTest, CameraDrawsOnlyItsLayers) {
    Camera *cam = AddCamera(m_scene, {0.0f, 0.0f, 0.0f, 1.0f});
    cam->SetCullingMask({0});
    MeshRenderer *mesh = AddModel(m_scene, PrimitiveKind::Box, {0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // The model is white on black and straight ahead, so the centre stays black only if the
    // camera's mask leaves layer 8 out.
    mesh->GetGameObject()->SetLayer(8);
    Render();
    EXPECT_TRUE(Near(Pixel(W / 2, H / 2), 0, 0, 0));
}

TEST_F(RenderTest, SavePngWritesTheLastFrame) {
    AddCamera(m_scene, {0.6f, 0.8f, 1.0f, 1.0f});
    const PrimitiveKind kinds[] = {PrimitiveKind::Box,      PrimitiveKind::RoundedBox, PrimitiveKind::Sphere,
                                   PrimitiveKind::Cylinder, PrimitiveKind::Cone,       PrimitiveKind::Capsule,
                                   PrimitiveKind::Torus,    PrimitiveKind::Plane};
    // Two columns at x -0.8 and 0.8, four rows from y 2.4 down to -2.1; i = 5 lands at (0.8,
    // -0.6).
    for (int i = 0; i < 8; ++i) {
        MeshRenderer *m = AddModel(m_scene, kinds[i], {(i % 2) * 1.6f - 0.8f, 2.4f - (i / 2) * 1.5f, 8.0f},
                                   {0.3f + 0.1f * i, 0.8f - 0.08f * i, 0.3f, 1.0f});
        // Indices 5 and 6 are the capsule and the torus, so this must follow the order of kinds.
        m->size = i == 5   ? glm::vec3(0.6f, 1.2f, 0.6f)
                  : i == 6 ? glm::vec3(1.0f, 0.3f, 1.0f)
                           : glm::vec3(1.0f);
        m->GetTransform()->SetLocalEulerAngles({-30.0f, 30.0f, 0.0f});
    }
    Render();
    std::string path = std::string(STACKYARD_BINARY_DIR) + "/render-primitives.png";
    // A picture left by an earlier run would otherwise let the checks below pass without anything
    // being written.
    std::remove(path.c_str());
    ASSERT_TRUE(m_renderer.SavePng(path));
    FILE *f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    // A PNG file's signature holds the letters PNG in its second to fourth bytes; the first is not
    // a letter.
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
}

// The desktop path: the same shaders under a 3.3 core context.
TEST(RenderContext, CoreContextDrawsTheSameCube) {
    for (bool core : {false, true}) {
        SCOPED_TRACE(core ? "core" : "es");
        host::OffscreenWindow window;
        ASSERT_TRUE(window.Open(64, 64));
        host::GlRenderer renderer;
        // Set before Attach, which is where the renderer gets its context; IsEs then confirms
        // which kind it got.
        renderer.SetPreferCore(core);
        ASSERT_TRUE(renderer.Attach(window.Handle()));
        EXPECT_EQ(renderer.IsEs(), !core) << renderer.ContextName();
        Scene scene;
        scene.Create("Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
        AddModel(scene, PrimitiveKind::Box, {0, 0, 4}, {1, 0, 0, 1});
        renderer.SetScene(&scene);
        renderer.Draw(64, 64);
        unsigned char p[4] = {};
        ASSERT_TRUE(renderer.ReadPixel(32, 32, p));
        EXPECT_GT(p[0], 100);
        EXPECT_LT(p[2], 40);
        // The scene is declared after the renderer and so destroyed before it; detaching here ends
        // the renderer's work while both the scene and the window still exist.
        renderer.Detach();
    }
}

TEST_F(RenderTest, MultisamplingSoftensModelEdges) {
    AddCamera(m_scene, {0.0f, 0.0f, 0.0f, 1.0f});
    MeshRenderer *box = AddModel(m_scene, PrimitiveKind::Box, {0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    box->GetTransform()->SetLocalEulerAngles({0, 0, 20}); // slanted edges
    box->castShadow = false;
    // Counts in-between greys by the red channel, on every second row to halve the slow
    // single-pixel reads.
    auto partial = [&] {
        int n = 0;
        for (int y = 0; y < H; y += 2) {
            for (int x = 0; x < W; ++x) {
                int v = Pixel(x, y)[0];
                n += v > 20 && v < 160; // between the dark background and the lit faces
            }
        }
        return n;
    };
    m_renderer.SetSamples(0);
    Render();
    int hard = partial();
    m_renderer.SetSamples(4);
    Render();
    // Fixed slack on top of the doubling keeps a tiny first count from making this trivial: 10
    // partial pixels without multisampling demand more than 70 with it.
    EXPECT_GT(partial(), hard * 2 + 50) << hard;
}

TEST_F(RenderTest, MirroredModelShowsItsOutsideLikeTheUnmirroredOne) {
    AddCamera(m_scene, {0.0f, 0.0f, 0.0f, 1.0f});
    MeshRenderer *plain = AddModel(m_scene, PrimitiveKind::Box, {-1.0f, 0.0f, 6.0f}, {1, 1, 1, 1});
    MeshRenderer *mirrored = AddModel(m_scene, PrimitiveKind::Box, {1.0f, 0.0f, 6.0f}, {1, 1, 1, 1});
    // A negative scale on one axis reverses the triangles' winding, so face culling has to be
    // turned over for this model or its outside would vanish.
    mirrored->GetTransform()->SetLocalScale({-1, 1, 1});
    plain->castShadow = mirrored->castShadow = false;
    Render();
    glm::vec2 screen{W, H};
    Camera *cam = Camera::Main(m_scene);
    // The points lie half a unit nearer than the models' centres, on the faces turned to the
    // camera.
    glm::vec3 a = cam->WorldToScreenPoint({-1, 0, 5.5f}, screen),
              b = cam->WorldToScreenPoint({1, 0, 5.5f}, screen);
    auto pa = Pixel(int(a.x), H - 1 - int(a.y)), pb = Pixel(int(b.x), H - 1 - int(b.y));
    EXPECT_GT(pa[0], 60);
    EXPECT_TRUE(Near(pb, pa[0], pa[1], pa[2], 3)) << "the front face, not the inside of the back";
    // Same mesh, yet two batches, since winding is a state of the whole draw.
    EXPECT_EQ(m_renderer.LastPlan().batches.size(), 2u);
}
