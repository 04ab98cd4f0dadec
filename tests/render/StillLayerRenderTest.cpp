// A heap of models marked cacheWhenStill: once they stay still drawn from their
// meshes baked together, then from a picture of them; either frame is the same
// as drawing them one by one; one that moves is drawn where it now is.
#include "RenderFixture.h"

#include <vector>

#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"

using namespace host;

class StillLayerRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject *cam = m_scene.Create("Main Camera");
        cam->AddComponent<Camera>()->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
        cam->GetTransform().SetLocalPosition({0.0f, 2.0f, -3.0f});
        cam->GetTransform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
        Add("Ground", PrimitiveKind::Plane, {0, 0, 0}, {6, 1, 6}, {0.5f, 0.8f, 0.4f, 1}, false);
        // Coins and bills lying over each other (apart, never through each other), some tilted.
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                float x = (i - 2.5f) * 0.22f, z = (j - 2.5f) * 0.22f, y = 0.08f + 0.07f * ((i + j) % 3);
                bool bill = (i * 7 + j) % 4 == 0;
                GameObject *o =
                    Add(bill ? "Bill" : "Coin", bill ? PrimitiveKind::Box : PrimitiveKind::Cylinder,
                        {x, y, z}, bill ? glm::vec3(0.36f, 0.03f, 0.18f) : glm::vec3(0.3f, 0.06f, 0.3f),
                        bill ? glm::vec4(0.25f, 0.75f, 0.2f, 1) : glm::vec4(0.9f, 0.65f, 0.1f, 1), true);
                o->GetTransform().SetLocalEulerAngles({0.0f, 17.0f * i, (j % 2) * 12.0f});
                m_heap.push_back(o);
            }
        }
        // A coin in the air beside the heap, moving every frame.
        m_flying = Add("Flying", PrimitiveKind::Cylinder, {0.9f, 0.6f, 0}, {0.3f, 0.06f, 0.3f},
                       {1, 0.8f, 0.2f, 1}, true);
    }

    GameObject *Add(const char *name, PrimitiveKind kind, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                    bool cache) {
        GameObject *o = m_scene.Create(name);
        o->GetTransform().SetLocalPosition(at);
        auto *mesh = o->AddComponent<MeshRenderer>();
        mesh->kind = kind;
        mesh->size = size;
        mesh->color = color;
        mesh->cacheWhenStill = cache;
        return o;
    }
    // One frame, the flying coin a step further on.
    void Step() {
        m_flyingY -= 0.01f;
        m_flying->GetTransform().SetLocalPosition({0.9f, m_flyingY, 0.0f});
        Render();
    }
    std::vector<std::array<int, 4>> Frame() {
        std::vector<std::array<int, 4>> pixels;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    }
    void Cache(bool on) {
        for (GameObject *o : m_heap) {
            o->GetComponent<MeshRenderer>()->cacheWhenStill = on;
        }
    }

    // Pixels of two frames that differ, each reported.
    int Differ(const std::vector<std::array<int, 4>> &a, const std::vector<std::array<int, 4>> &b) {
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                ++differ;
                ADD_FAILURE() << "pixel " << i % W << ", " << i / W << ": " << a[i][0] << " " << a[i][1]
                              << " " << a[i][2] << " vs " << b[i][0] << " " << b[i][1] << " " << b[i][2];
            }
        }
        return differ;
    }

    std::vector<GameObject *> m_heap;
    GameObject *m_flying = nullptr;
    float m_flyingY = 0.6f;
};

TEST_F(StillLayerRenderTest, StillHeapDrawnBakedOrFromItsPictureLooksTheSame) {
    m_renderer.SetFinishEachFrame(true); // a picture being painted is waited for
    Step();
    EXPECT_FALSE(m_renderer.StillBaked()) << "nothing has been still yet";
    Step(); // still since the last frame: a layer, seen once
    EXPECT_FALSE(m_renderer.StillBaked());
    Step(); // the same layer again: it is baked, and its picture painted beside
    EXPECT_TRUE(m_renderer.StillBaked());
    EXPECT_FALSE(m_renderer.StillFromPicture());
    EXPECT_EQ(m_renderer.StillBakes(), 1);
    EXPECT_EQ(m_renderer.LastPlan().still.models, 36);
    auto baked = Frame();
    float bakedAt = m_flyingY;
    Step(); // from the picture
    EXPECT_TRUE(m_renderer.StillFromPicture());
    EXPECT_FALSE(m_renderer.StillBaked());
    EXPECT_EQ(m_renderer.StillPictures(), 1);
    auto fromPicture = Frame();
    float pictureAt = m_flyingY;
    // Still layers off for a frame (a benchmark's turn) draws the models and keeps the picture.
    m_renderer.SetStillLayers(false);
    Step();
    EXPECT_FALSE(m_renderer.StillFromPicture());
    EXPECT_FALSE(m_renderer.StillBaked());
    m_renderer.SetStillLayers(true);
    Step();
    EXPECT_TRUE(m_renderer.StillFromPicture());
    EXPECT_EQ(m_renderer.StillPictures(), 1);
    EXPECT_EQ(m_renderer.StillBakes(), 1);
    // The same two frames again with the heap drawn as models (a Step moves the coin first).
    Cache(false);
    m_flyingY = bakedAt + 0.01f;
    Step();
    EXPECT_FALSE(m_renderer.StillFromPicture());
    EXPECT_FALSE(m_renderer.StillBaked());
    EXPECT_EQ(Differ(baked, Frame()), 0);
    m_flyingY = pictureAt + 0.01f;
    Step();
    EXPECT_EQ(Differ(fromPicture, Frame()), 0);
}

TEST_F(StillLayerRenderTest, AModelOfTheHeapThatMovesIsDrawnWhereItIs) {
    m_renderer.SetFinishEachFrame(true);
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    ASSERT_TRUE(m_renderer.StillFromPicture());
    // One coin lifted high over the heap: neither the bake nor the picture is used while the heap changes.
    m_heap[15]->GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    Step();
    EXPECT_FALSE(m_renderer.StillFromPicture());
    EXPECT_FALSE(m_renderer.StillBaked());
    glm::vec3 s = m_scene.GetRoot(0)->GetComponent<Camera>()->WorldToScreenPoint({0.0f, 1.2f, 0.0f}, {W, H});
    EXPECT_TRUE(Near(Pixel(int(s.x), H - 1 - int(s.y)), 230, 165, 25, 60)) << "the lifted coin";
    Step(); // the lifted coin still since the last frame: a new layer, seen once
    EXPECT_FALSE(m_renderer.StillBaked());
    Step(); // the heap as it is now, baked again
    EXPECT_TRUE(m_renderer.StillBaked());
    EXPECT_EQ(m_renderer.StillBakes(), 2);
    EXPECT_TRUE(Near(Pixel(int(s.x), H - 1 - int(s.y)), 230, 165, 25, 60));
    Step(); // and from its new picture
    EXPECT_TRUE(m_renderer.StillFromPicture());
    EXPECT_EQ(m_renderer.StillPictures(), 2);
    EXPECT_TRUE(Near(Pixel(int(s.x), H - 1 - int(s.y)), 230, 165, 25, 60));
    // The camera moving is a new layer too.
    m_scene.GetRoot(0)->GetTransform().SetLocalPosition({0.05f, 2.0f, -3.0f});
    Step();
    EXPECT_FALSE(m_renderer.StillFromPicture());
    EXPECT_FALSE(m_renderer.StillBaked());
}

TEST_F(StillLayerRenderTest, APictureIsShownOnlyOnceItIsPainted) {
    // Without waiting for it: frames go on baked until the painter is done, then from the picture.
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    EXPECT_TRUE(m_renderer.StillBaked());
    int frames = 0;
    while (!m_renderer.StillFromPicture() && frames < 500) {
        Step();
        EXPECT_TRUE(m_renderer.StillFromPicture() || m_renderer.StillBaked());
        ++frames;
    }
    EXPECT_TRUE(m_renderer.StillFromPicture()) << "painted within " << frames << " frames";
    EXPECT_EQ(m_renderer.StillPictures(), 1);
}
