// A heap of models marked cacheWhenStill: drawn from their meshes baked
// together once they stay still, the frame is the same as drawing them one by
// one; one that moves is drawn where it now is.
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

    std::vector<GameObject *> m_heap;
    GameObject *m_flying = nullptr;
    float m_flyingY = 0.6f;
};

TEST_F(StillLayerRenderTest, StillHeapDrawnBakedLooksTheSame) {
    Step();
    EXPECT_FALSE(m_renderer.StillBaked()) << "nothing has been still yet";
    Step(); // still since the last frame: a layer, seen once
    EXPECT_FALSE(m_renderer.StillBaked());
    Step(); // the same layer again: it is baked
    EXPECT_TRUE(m_renderer.StillBaked());
    Step(); // and drawn again
    EXPECT_TRUE(m_renderer.StillBaked());
    EXPECT_EQ(m_renderer.StillBakes(), 1);
    EXPECT_EQ(m_renderer.LastPlan().still.models, 36);
    auto baked = Frame();
    // Still layers off for a frame (a benchmark's turn) draws the models and keeps the bake.
    m_renderer.SetStillLayers(false);
    Step();
    EXPECT_FALSE(m_renderer.StillBaked());
    m_renderer.SetStillLayers(true);
    Step();
    EXPECT_TRUE(m_renderer.StillBaked());
    EXPECT_EQ(m_renderer.StillBakes(), 1);
    m_flyingY += 0.02f; // the frame of `baked` again
    Cache(false);
    m_flyingY += 0.01f; // the same frame again, the heap drawn as models
    Step();
    EXPECT_FALSE(m_renderer.StillBaked());
    auto fromModels = Frame();
    int differ = 0;
    for (size_t i = 0; i < baked.size(); ++i) {
        if (baked[i] != fromModels[i]) {
            ++differ;
            ADD_FAILURE() << "pixel " << i % W << ", " << i / W << ": " << baked[i][0] << " " << baked[i][1]
                          << " " << baked[i][2] << " vs " << fromModels[i][0] << " " << fromModels[i][1]
                          << " " << fromModels[i][2];
        }
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(StillLayerRenderTest, AModelOfTheHeapThatMovesIsDrawnWhereItIs) {
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    ASSERT_TRUE(m_renderer.StillBaked());
    // One coin lifted high over the heap: the bake is not used while the heap changes.
    m_heap[15]->GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    Step();
    EXPECT_FALSE(m_renderer.StillBaked());
    glm::vec3 s = m_scene.GetRoot(0)->GetComponent<Camera>()->WorldToScreenPoint({0.0f, 1.2f, 0.0f}, {W, H});
    EXPECT_TRUE(Near(Pixel(int(s.x), H - 1 - int(s.y)), 230, 165, 25, 60)) << "the lifted coin";
    Step();
    Step(); // the heap as it is now, baked again
    EXPECT_TRUE(m_renderer.StillBaked());
    EXPECT_EQ(m_renderer.StillBakes(), 2);
    EXPECT_TRUE(Near(Pixel(int(s.x), H - 1 - int(s.y)), 230, 165, 25, 60));
    // The camera moving is a new layer too (models drawn small get fewer segments).
    m_scene.GetRoot(0)->GetTransform().SetLocalPosition({0.05f, 2.0f, -3.0f});
    Step();
    EXPECT_FALSE(m_renderer.StillBaked());
}
