// Frame preparation on the CPU (no GL): camera maths, culling and ordering,
// mesh generation, atlas packing, template fields of the drawing components.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "host/Log.h"
#include "host/render/AtlasPacker.h"
#include "host/render/Camera.h"
#include "host/render/ComponentRoles.h"
#include "host/render/FrameBuilder.h"
#include "host/render/GlyphLayout.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/PrimitiveMesh.h"
#include "host/render/RenderAssets.h"
#include "host/render/RenderComponents.h"
#include "host/render/SmallSort.h"
#include "host/render/SpriteRenderer.h"
#include "host/render/VerticalGradient.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/scene/TemplateLoader.h"
#include "host/scene/Transform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/RectMask2D.h"

using namespace host;

namespace {

// The camera is left perspective and unmarked, which the tests of Camera::Main rely on. The
// pointer is to a component of an object in the scene, so it must not outlive the scene.
Camera *MakeCamera(Scene &scene, glm::vec3 pos, glm::vec3 euler) {
    GameObject *o = scene.Create("Camera");
    o->GetTransform().SetLocalPosition(pos);
    o->GetTransform().SetLocalEulerAngles(euler);
    return o->AddComponent<Camera>();
}

// An alpha below 1 in the colour makes the model see-through. Kind and size keep their defaults, a
// shape 1 unit high, so a model at y = 0.5 has its base at 0.
MeshRenderer *MakeModel(Scene &scene, glm::vec3 pos, glm::vec4 color = {1, 1, 1, 1}) {
    GameObject *o = scene.Create("Model");
    o->GetTransform().SetLocalPosition(pos);
    auto *m = o->AddComponent<MeshRenderer>();
    m->color = color;
    return m;
}

// The kind of each of the plan's steps, in drawing order.
std::vector<DrawStep::Kind> StepKinds(const FramePlan &plan) {
    std::vector<DrawStep::Kind> kinds;
    for (const DrawStep &step : plan.steps) {
        kinds.push_back(step.kind);
    }
    return kinds;
}

// A camera looking down at a 10 x 10 ground plane at y = -1.
void MakeShadowStage(Scene &scene) {
    // The camera stands at y = 2 and is pitched 10 degrees, so both the ground and what stands
    // above it are in view. The plane has no thickness: its top is y = -1, whatever its size.y.
    MakeCamera(scene, {0, 2, -8}, {10, 0, 0});
    MeshRenderer *ground = MakeModel(scene, {0, -1, 0});
    ground->kind = PrimitiveKind::Plane;
    ground->size = {10, 1, 10};
}

} // namespace

// Checks the two directions against each other: a world point is projected to the screen, and the
// ray through that screen point must pass through the world point again.
TEST(CameraMaths, WorldToScreenAndBackThroughTheRay) {
    Scene scene;
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera *cam = MakeCamera(scene, {1, 2, -3}, {20, 35, 0});
        cam->projection = projection;
        glm::vec2 screen{540, 960};
        // Straight ahead of the camera means the middle of the screen whatever the rotation: 540 /
        // 2 = 270 and 960 / 2 = 480, with the 7 units ahead coming back in z.
        glm::vec3 ahead = cam->GetTransform()->Position() + cam->GetTransform()->Forward() * 7.0f;
        glm::vec3 centre = cam->WorldToScreenPoint(ahead, screen);
        EXPECT_NEAR(centre.x, 270.0f, 0.01f);
        EXPECT_NEAR(centre.y, 480.0f, 0.01f);
        EXPECT_NEAR(centre.z, 7.0f, 1e-3f) << "distance in front";
        // A point off the axis, so that errors in the field of view, the aspect ratio or the
        // rotation would show; the point on the axis hides them.
        glm::vec3 point{2.5f, 1.0f, 6.0f};
        glm::vec3 s = cam->WorldToScreenPoint(point, screen);
        ScreenRay ray = cam->ScreenPointToRay({s.x, s.y}, screen);
        // The foot of the perpendicular from the point to the ray. Dotting with the direction
        // gives a distance only while the direction has unit length, so this also fails if the ray
        // is not normalised.
        glm::vec3 closest = ray.origin + ray.direction * glm::dot(point - ray.origin, ray.direction);
        EXPECT_LT(glm::length(closest - point), 1e-3f);
    }
}

// Fixes the signs of the screen axes: x grows to the right and y grows upwards, so a point above
// the view's axis gets a y over 50 in a window 100 high.
TEST(CameraMaths, PointsRightAndUpOfTheViewLandRightAndUpOnScreen) {
    Scene scene;
    Camera *cam = MakeCamera(scene, {0, 0, 0}, {0, 0, 0}); // looks along +Z
    glm::vec3 right = cam->WorldToScreenPoint({1, 0, 5}, {100, 100});
    glm::vec3 up = cam->WorldToScreenPoint({0, 1, 5}, {100, 100});
    EXPECT_GT(right.x, 50.0f);
    EXPECT_GT(up.y, 50.0f);
}

// Walks down the order of choice one camera at a time: none at all, the first perspective one, the
// marked one, and back again when the marked one is switched off.
TEST(CameraMaths, MainIsTheMarkedCameraElseTheFirstPerspectiveOne) {
    Scene scene;
    EXPECT_EQ(Camera::Main(scene), nullptr);
    // Created first but orthographic, so taking simply the first camera in the scene would fail
    // the next check.
    Camera *ortho = MakeCamera(scene, {}, {});
    ortho->projection = Projection::Orthographic;
    Camera *first = MakeCamera(scene, {}, {});
    EXPECT_EQ(Camera::Main(scene), first);
    Camera *marked = MakeCamera(scene, {}, {});
    marked->isMain = true;
    EXPECT_EQ(Camera::Main(scene), marked);
    // The mark stays set; an inactive object is passed over even so, and the choice falls back to
    // the unmarked perspective camera.
    marked->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(scene), first);
}

// A game class built on a drawing one without a key of its own, and one that is no drawing class.
class SpinningSprite : public SpriteRenderer {
public:
    // Copies as the derived class. The inherited Clone would build a plain SpriteRenderer and drop
    // the game class.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SpinningSprite>(*this); }
};
class Spinner : public ComponentOf<Spinner> {};

// Each case builds an object, and Of must answer with the union of the role bits of its
// components; a class that draws nothing adds no bit.
TEST(FramePrep, TheFrameWalkTellsWhatAnObjectDrawsByItsComponentsClasses) {
    using R = ComponentRoles;
    struct Case {
        const char *name;
        void (*add)(GameObject &);
        uint8_t roles;
    };
    const Case cases[] = {
        {"transform only", [](GameObject &) {}, 0},
        {"a script", [](GameObject &o) { o.AddComponent<Spinner>(); }, 0},
        {"model and light",
         [](GameObject &o) {
             // Two drawing components on one object: the bits are joined, the first match does not
             // end the search.
             o.AddComponent<MeshRenderer>();
             o.AddComponent<Light>();
         },
         R::MESH | R::LIGHT},
        {"camera", [](GameObject &o) { o.AddComponent<Camera>(); }, R::CAMERA},
        {"canvas", [](GameObject &o) { o.AddComponent<Canvas>(); }, R::CANVAS},
        {"particles", [](GameObject &o) { o.AddComponent<ParticleSystem>(); }, R::EFFECT},
        {"gradient", [](GameObject &o) { o.AddComponent<VerticalGradient>(); }, R::EFFECT},
        {"derived sprite and a script",
         [](GameObject &o) {
             // The script is added first, so a walk that stopped at the first component without a
             // role would miss the sprite behind it.
             o.AddComponent<Spinner>();
             o.AddComponent<SpinningSprite>();
         },
         R::EFFECT},
    };
    // One instance serves both passes. The objects are new in the second pass, so what is kept can
    // be matched by component class and not by object.
    ComponentRoles roles;
    for (int pass = 0; pass < 2; ++pass) { // found, then kept by class
        for (const Case &c : cases) {
            GameObject object;
            c.add(object);
            EXPECT_EQ(roles.Of(object), c.roles) << c.name << ", pass " << pass;
        }
    }
}

// Six models in view and three outside it, each outside for a different reason, so that a missing
// frustum plane shows in the count.
TEST(FramePrep, CullsWhatIsOutsideTheViewAndGroupsTheRestByMesh) {
    Scene scene;
    MakeCamera(scene, {0, 0, 0}, {0, 0, 0});
    for (int i = 0; i < 6; ++i) {
        // x runs from -1 to 1.5 at z = 10, where the view's half width is about 3.2. The kinds
        // alternate, so grouping has to reorder the models: three boxes and three spheres in two
        // batches. One shared distance keeps the mesh detail alike within a kind.
        MakeModel(scene, {i * 0.5f - 1.0f, 0, 10})->kind = i % 2 ? PrimitiveKind::Sphere : PrimitiveKind::Box;
    }
    MakeModel(scene, {0, 0, -10});  // behind
    MakeModel(scene, {60, 0, 10});  // far right
    MakeModel(scene, {0, 0, 2000}); // past the far plane
    FrameBuilder builder;
    FramePlan plan;
    // The null argument is the sprite and glyph source; models need none.
    builder.Build(scene, 540, 960, nullptr, plan);
    EXPECT_EQ(plan.culled, 3);
    ASSERT_EQ(plan.batches.size(), 2u);
    EXPECT_EQ(plan.batches[0].count + plan.batches[1].count, 6u);
    EXPECT_EQ(plan.instances.size(), 6u);
}

// The models are created in the order red, green, blue, which is neither the expected order nor
// its reverse, so creation order cannot pass for sorting.
TEST(FramePrep, SeeThroughModelsDrawAfterOpaqueOnesFarthestFirst) {
    Scene scene;
    MakeCamera(scene, {0, 0, 0}, {0, 0, 0});
    MakeModel(scene, {0, 0, 4}, {1, 0, 0, 0.5f});
    MakeModel(scene, {0, 0, 8}, {0, 1, 0, 0.5f});
    MakeModel(scene, {0, 0, 6}, {0, 0, 1, 1});
    FrameBuilder builder;
    FramePlan plan;
    builder.Build(scene, 100, 100, nullptr, plan);
    ASSERT_EQ(plan.instances.size(), 3u);
    // The opaque blue one comes first although green is farther away; then green at 8 before red
    // at 4, since blending needs what lies behind to be drawn already.
    EXPECT_EQ(plan.instances[0].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(plan.instances[1].color, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(plan.instances[2].color, glm::vec4(1, 0, 0, 0.5f));
}

// A backdrop is drawn after the opaque models and their shadows and before the see-through ones,
// which blend over it (the opaque ones do not blend).
TEST(FramePrep, TheBackdropDrawsBetweenOpaqueAndSeeThroughModels) {
    // The scene holds one of each: see-through, opaque, a shadow and a backdrop. The see-through
    // model is created first to show that its place comes from sorting.
    Scene scene;
    MakeCamera(scene, {0, 0, 0}, {0, 0, 0});
    MakeModel(scene, {0, 0, 4}, {1, 0, 0, 0.5f});
    // The floor's top is at -1 + 0.1 = -0.9 and the box above has its base at -0.5. The gap of 0.4
    // is well within the shadow's reach of four half sizes, 2 units.
    MakeModel(scene, {0, -1, 6}, {0, 0, 1, 1})->size = {4, 0.2f, 4}; // a floor
    MakeModel(scene, {0, 0, 6}, {0, 0, 1, 1});                       // casting a shadow on it
    GameObject *sky = scene.Create("Sky");
    sky->GetTransform().SetLocalPosition({0, 0, 50});
    auto *gradient = sky->AddComponent<VerticalGradient>();
    // At 50 units the view is about 58 units high, so the sky fills it and stays within the far
    // plane.
    gradient->size = {100, 100};
    gradient->stops = {{0.0f, {0, 0, 1, 1}}, {1.0f, {0, 1, 0, 1}}};
    FrameBuilder builder;
    FramePlan plan;
    builder.Build(scene, 100, 100, nullptr, plan);
    using K = DrawStep::Kind;
    ASSERT_EQ(StepKinds(plan), (std::vector<K>{K::Meshes, K::Shadows, K::Quads, K::Meshes}));
    // A mesh step's first counts batches and a batch's first counts instances, hence the double
    // lookup. A quad step's first, used below, goes straight into quads.
    EXPECT_EQ(plan.instances[plan.batches[plan.steps[3].first].first].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(plan.quads[plan.steps[2].first].color, glm::vec4(0, 0, 1, 1)) << "the sky's band";
    EXPECT_FALSE(plan.steps[0].blend) << "opaque models write their colour";
    EXPECT_TRUE(plan.steps[3].blend) << "see-through ones blend";
}

// The camera with the larger depth is created first, so creation order would give the wrong
// passes. The clear modes serve as marks to tell the two passes apart.
TEST(FramePrep, CamerasDrawInDepthOrderAndModelsInCanvasesWaitForTheUi) {
    Scene scene;
    Camera *late = MakeCamera(scene, {}, {});
    late->depth = 5;
    late->clear = ClearMode::Depth;
    Camera *early = MakeCamera(scene, {}, {});
    early->depth = -1;
    GameObject *canvas = scene.Create("Canvas", true);
    // Fit sizes the canvas to the window; no frame loop runs here to do it. The whole window
    // becomes 1080 x 1920 reference pixels, so one of them is half a window pixel.
    canvas->AddComponent<Canvas>()->Fit({540, 960});
    canvas->CreateChild("Animal")->AddComponent<MeshRenderer>();
    FrameBuilder builder;
    FramePlan plan;
    builder.Build(scene, 540, 960, nullptr, plan);
    ASSERT_EQ(plan.passes.size(), 3u) << "two cameras, then the UI";
    EXPECT_EQ(plan.passes[0].clear, ClearMode::Color);
    EXPECT_EQ(plan.passes[1].clear, ClearMode::Depth);
    // Both cameras could have taken the model by its mesh alone; what keeps it out of their passes
    // is the canvas above it.
    EXPECT_EQ(plan.passes[0].stepCount, 0u) << "the animal is not in the 3D pass";
    const CameraPass &ui = plan.passes[2];
    // The UI pass clears depth when it starts, so scene depth cannot hide the models in it and no
    // separate ClearDepth step is due.
    EXPECT_EQ(ui.clear, ClearMode::Depth);
    ASSERT_EQ(ui.stepCount, 1u) << "the pass's own clear serves its first models";
    EXPECT_EQ(plan.steps[ui.firstStep].kind, DrawStep::Kind::Meshes);
}

// Models in screen canvases test depth only against each other: depth is cleared before a group
// only where models drawn since the last clear cover it; in a world canvas always (the scene wrote it).
TEST(FramePrep, ScreenModelsClearDepthOnlyOverEarlierModels) {
    Scene scene;
    GameObject *canvas = scene.Create("Canvas", true);
    canvas->AddComponent<Canvas>()->Fit({540, 960});
    // The holder's RectTransform places the model on the canvas. The scale of 100 turns a mesh of
    // 1 unit into 100 reference pixels, so a model at x covers x - 50 to x + 50.
    auto model = [&](GameObject *parent, glm::vec2 at) {
        GameObject *holder = parent->CreateChild("Holder", true);
        holder->GetRectTransform()->SetAnchoredPosition(at);
        GameObject *m = holder->CreateChild("Model");
        m->GetTransform().SetLocalScale(glm::vec3(100.0f));
        m->AddComponent<MeshRenderer>();
    };
    // Spans in x: -250 to -150, then 150 to 250, then 100 to 200, which cuts into the second. The
    // fourth lies exactly on the first, whose depth the clear has wiped, so it needs no other
    // clear.
    model(canvas, {-200, 0});
    model(canvas, {200, 0});  // beside the first: no clear
    model(canvas, {150, 20}); // over the second: a clear
    model(canvas, {-200, 0}); // over the first, which was drawn before that clear: none
    FrameBuilder builder;
    FramePlan plan;
    builder.Build(scene, 540, 960, nullptr, plan);
    using K = DrawStep::Kind;
    EXPECT_EQ(StepKinds(plan), (std::vector<K>{K::Meshes, K::Meshes, K::ClearDepth, K::Meshes, K::Meshes}));

    Scene world;
    MakeCamera(world, {0, 0, -10}, {0, 0, 0});
    GameObject *overlay = world.Create("Overlay", true);
    overlay->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    // The model's 100 times 0.01 makes it 1 unit in the world, 10 units ahead of the camera.
    overlay->GetTransform().SetLocalScale(glm::vec3(0.01f));
    model(overlay, {0, 0});
    // The same builder and plan are used again. The count of 2 holds only if Build drops the steps
    // of the previous scene.
    builder.Build(world, 540, 960, nullptr, plan);
    // There is one model and nothing drawn before it in the UI, yet the clear comes first: the
    // camera's pass may have left depth where the world canvas stands.
    ASSERT_EQ(plan.steps.size(), 2u);
    EXPECT_EQ(plan.steps[0].kind, K::ClearDepth);
}

// Builds each kind at each level and checks every triangle, because a back-facing or empty one at
// a coarse level is easy to miss by eye.
TEST(PrimitiveMeshes, EveryKindAndLevelHasUnitNormalsAndOutwardTrianglesWithArea) {
    const PrimitiveKind kinds[] = {PrimitiveKind::Box,      PrimitiveKind::RoundedBox, PrimitiveKind::Sphere,
                                   PrimitiveKind::Cylinder, PrimitiveKind::Cone,       PrimitiveKind::Capsule,
                                   PrimitiveKind::Torus,    PrimitiveKind::Plane};
    for (int detail = 0; detail < MESH_DETAIL_LEVELS; ++detail)
        for (PrimitiveKind kind : kinds) {
            SCOPED_TRACE(std::string(MeshRenderer::KindName(kind)) + " at level " + std::to_string(detail));
            MeshKey key = PlaceMesh(kind, {1.0f, 1.4f, 1.0f}, 0.2f).key;
            // The detail is set on the key by hand, since the key describes shape and level and
            // BuildMesh works from nothing else.
            key.detail = detail;
            MeshData mesh = BuildMesh(key);
            ASSERT_FALSE(mesh.indices.empty());
            // The loop below reads indices i, i + 1 and i + 2, so a count that is not a multiple
            // of three has to stop the test here.
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            for (const MeshVertex &v : mesh.vertices) {
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            }
            int inward = 0, flat = 0;
            for (size_t i = 0; i < mesh.indices.size(); i += 3) {
                const auto &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                           &c = mesh.vertices[mesh.indices[i + 2]];
                glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                // The cross product follows the winding and the vertex normals point outwards, so
                // a negative dot product means the triangle faces inwards. The small margin
                // forgives rounding on thin triangles.
                inward += glm::dot(face, a.normal + b.normal + c.normal) < -1e-7f;
                // The cross product's length is twice the triangle's area, so the limit stands for
                // an area of 5e-6.
                flat += glm::length(face) < 1e-5f; // no area: no pixel, only set-up work
                EXPECT_LT(mesh.indices[i], mesh.vertices.size());
            }
            EXPECT_EQ(inward, 0);
            EXPECT_EQ(flat, 0);
        }
}

// Keys decide which models can be drawn as one batch: the more that goes into the scale and not
// the key, the fewer meshes there are.
TEST(PrimitiveMeshes, ShapesThatKeepProportionsShareOneScaledMesh) {
    // A box has no rounding, so the two radii must not enter the key, and its size goes entirely
    // into the scale. Boxes of all sizes then share one mesh.
    MeshPlacement a = PlaceMesh(PrimitiveKind::Box, {1, 2, 3}, 0.1f);
    MeshPlacement b = PlaceMesh(PrimitiveKind::Box, {4, 4, 4}, 0.3f);
    EXPECT_TRUE(a.key == b.key);
    EXPECT_EQ(a.scale, glm::vec3(1, 2, 3));
    // Here the radius shapes the mesh itself, as stretching a finished rounding would distort it;
    // two radii are two meshes.
    MeshPlacement r1 = PlaceMesh(PrimitiveKind::RoundedBox, {1, 1, 1}, 0.1f);
    MeshPlacement r2 = PlaceMesh(PrimitiveKind::RoundedBox, {1, 1, 1}, 0.3f);
    EXPECT_FALSE(r1.key == r2.key);
    // A radius beyond half the smallest side is held there, not turned inside out.
    MeshPlacement big = PlaceMesh(PrimitiveKind::RoundedBox, {1, 0.2f, 1}, 5.0f);
    // The w of shape holds the radius. The smallest side is 0.2, so 5 is cut to 0.2 / 2 = 0.1.
    EXPECT_FLOAT_EQ(big.key.shape.w, 0.1f);
}

// Packs 60 images of mixed sizes on 256-texel pages and then compares each pair on a page, so an
// overlap is found whichever order the slots were handed out in.
TEST(AtlasPacking, SlotsNeverOverlapAndSpillOntoNewPages) {
    AtlasPacker packer(256, 2);
    struct Placed {
        AtlasSlot slot;
        int w, h;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 60; ++i) {
        // Widths go from 10 to 59 and heights from 10 to 49, in steps that mix tall and wide ones;
        // the sequence is fixed, so a failure can be repeated.
        int w = 10 + (i * 7) % 50, h = 10 + (i * 13) % 40;
        placed.push_back({packer.Add(w, h), w, h});
        // A page of -1 would mean not placed, and the position would then be meaningless, so the
        // test stops.
        ASSERT_GE(placed.back().slot.page, 0);
        EXPECT_LE(placed.back().slot.position.x + w, 256);
        EXPECT_LE(placed.back().slot.position.y + h, 256);
    }
    EXPECT_GT(packer.PageCount(), 1);
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed &a = placed[i], &b = placed[j];
            if (a.slot.page != b.slot.page) {
                continue;
            }
            // Two rectangles are apart when one ends at least 2 texels before the other starts, on
            // either axis. The 2 is the gap given to the packer and must change along with it.
            bool apart = a.slot.position.x + a.w + 2 <= b.slot.position.x ||
                         b.slot.position.x + b.w + 2 <= a.slot.position.x ||
                         a.slot.position.y + a.h + 2 <= b.slot.position.y ||
                         b.slot.position.y + b.h + 2 <= a.slot.position.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

// A refused image gets page -1, which callers have to check before using the position.
TEST(AtlasPacking, ImagesThatCannotFitArePlacedNowhere) {
    AtlasPacker packer(64, 2);
    EXPECT_EQ(packer.Add(64, 10).page, -1) << "no room for the gap";
    EXPECT_EQ(packer.Add(0, 10).page, -1);
    EXPECT_EQ(packer.Add(10, -1).page, -1);
    // Refusing happens before a page is opened, so three failed calls leave the packer empty.
    EXPECT_EQ(packer.PageCount(), 0);
}

// The loader finds components by their type name, so they have to be registered before Build. Each
// field is given a value that the assertions can tell from its neighbours.
TEST(DrawingTemplates, ComponentsReadTheirFields) {
    RegisterRenderComponents();
    auto obj = TemplateLoader::Build(R"({"components": [
        {"type": "MeshRenderer", "mesh": "Torus", "size": [2, 0.5, 2], "color": "#FF8000", "castShadow": false},
        {"type": "Camera", "projection": "Orthographic", "orthographicSize": 3, "cullingMask": ["Default", "Coin"],
         "depth": 2, "clear": "Depth", "isMain": true},
        {"type": "Light", "intensity": 0.5, "skyColor": "#FFFFFF"}]})",
                                     "Prefab/Test/Thing.json", nullptr);
    ASSERT_NE(obj, nullptr);
    auto *mesh = obj->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->kind, PrimitiveKind::Torus);
    EXPECT_EQ(mesh->size, glm::vec3(2, 0.5f, 2));
    // The hex pair 80 is 128, so green is 128 / 255, about 0.502, and not exactly 0.5.
    EXPECT_NEAR(mesh->color.g, 128 / 255.0f, 1e-3f);
    EXPECT_FALSE(mesh->castShadow);
    auto *cam = obj->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->projection, Projection::Orthographic);
    // The mask lists layers by name: Default is layer 0 and Coin is layer 9. Layer 5 is not listed
    // and must stay unseen, so the list replaces a mask that sees everything.
    EXPECT_TRUE(cam->SeesLayer(0));
    EXPECT_TRUE(cam->SeesLayer(9));
    EXPECT_FALSE(cam->SeesLayer(5));
    EXPECT_EQ(cam->clear, ClearMode::Depth);
    EXPECT_TRUE(cam->isMain);
    ASSERT_NE(obj->GetComponent<Light>(), nullptr);
}

// One bad field costs the component, not the object: Build still returns the object, and the log
// says where to look.
TEST(DrawingTemplates, UnknownMeshNameIsAnErrorWithItsPath) {
    RegisterRenderComponents();
    // The capture has to exist before Build runs, or the message is gone by the time it is looked
    // for.
    LogCapture log;
    auto obj = TemplateLoader::Build(R"({"components": [{"type": "MeshRenderer", "mesh": "Teapot"}]})",
                                     "Prefab/Test/Bad.json", nullptr);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetComponent<MeshRenderer>(), nullptr);
    // The path names the file, the index in the components array and the field, enough to find the
    // mistake in a large template.
    EXPECT_TRUE(log.Contains("Prefab/Test/Bad.json /components/0/mesh"));
    EXPECT_TRUE(log.Contains("Teapot"));
}

// Plain rects that cover much of the screen go to the Flat program, which needs no texture or
// distance work per pixel, while small ones stay together in the common run to save draw calls.
TEST(FramePrep, LargePlainRectsGetTheirOwnCheapRunAndSmallOnesStayBatched) {
    Scene scene;
    GameObject *canvas = scene.Create("Canvas", true);
    canvas->AddComponent<Canvas>()->Fit({540, 960});
    auto add = [&](glm::vec2 size) {
        GameObject *o = canvas->CreateChild("Rect", true);
        o->GetRectTransform()->SetSize(size);
        o->AddComponent<Image>();
    };
    // 1080 x 1920 reference pixels is the whole window. All rects share the centre, so each
    // overlaps those before it and the order must be kept.
    add({1080, 1920}); // backdrop
    add({100, 100});
    add({100, 100});
    add({1080, 1920}); // modal mask
    add({100, 100});
    FrameBuilder builder;
    FramePlan plan;
    builder.Build(scene, 540, 960, nullptr, plan);
    ASSERT_EQ(plan.passes.size(), 1u);
    std::vector<std::pair<bool, uint32_t>> runs;
    // Each run is noted as whether it is Flat and how many quads it has, which shows both the
    // program chosen and the batching.
    for (uint32_t i = 0; i < plan.passes[0].stepCount; ++i) {
        const DrawStep &s = plan.steps[plan.passes[0].firstStep + i];
        runs.push_back({s.program == QuadProgram::Flat, s.count});
    }
    // The mask splits the small rects into 2 and 1: moving the last one into the earlier run would
    // put it under the mask.
    std::vector<std::pair<bool, uint32_t>> expected = {{true, 1}, {false, 2}, {true, 1}, {false, 1}};
    EXPECT_EQ(runs, expected);
}

// A large rounded shape is cut into one plain inside and four edge pieces, so the costly distance
// test runs on the edges alone. The checks make sure that the cut leaves no gap or overlap and
// does not change the look.
TEST(FramePrep, BigRoundedShapesDrawTheirInsidePlainAndOnlyTheirEdgesByDistance) {
    // At 540x960 a reference pixel is half a window pixel.
    struct Case {
        const char *name;
        glm::vec2 size;
        float radius, outline;
        bool gradient;
        int plain, shaped; // quads in the plain run and in the distance-field run
    };
    // The panel is 300 x 200 window pixels and is worth cutting; the 45-pixel button is not. The
    // last case has no rounding, so there are no edges to separate and it stays one quad.
    const Case cases[] = {
        {"a panel", {600, 400}, 40, 4, false, 1, 4},
        {"a panel with a gradient", {600, 400}, 40, 0, true, 1, 4},
        {"a small button stays whole", {90, 90}, 20, 4, false, 0, 1},
        {"a square-cornered plain rect stays whole", {600, 400}, 0, 0, false, 0, 1},
    };
    for (const Case &c : cases) {
        Scene scene;
        GameObject *canvas = scene.Create("Canvas", true);
        canvas->AddComponent<Canvas>()->Fit({540, 960});
        GameObject *o = canvas->CreateChild("Panel", true);
        o->GetRectTransform()->SetSize(c.size);
        auto *image = o->AddComponent<Image>();
        Image::Style style;
        // The radius picks the shape: with 0 the image is an ordinary sprite rect without a
        // distance field.
        style.shape = c.radius > 0 ? ImageShape::RoundedRect : ImageShape::Sprite;
        style.radius = c.radius;
        style.outlineWidth = c.outline;
        style.gradient = c.gradient;
        style.gradientTop = {1, 1, 1, 1};
        style.gradientBottom = {0.5f, 0.5f, 0.5f, 1};
        image->SetStyle(style);
        FrameBuilder builder;
        FramePlan plan;
        builder.Build(scene, 540, 960, nullptr, plan);
        int plain = 0, shaped = 0;
        float covered = 0;
        // Adds up the quads of both programs and their area in world units. The product of the
        // axis lengths is the area because a rect's axes are perpendicular.
        for (uint32_t s = 0; s < plan.passes.at(0).stepCount; ++s) {
            const DrawStep &step = plan.steps[plan.passes[0].firstStep + s];
            (step.program == QuadProgram::Flat ? plain : shaped) += static_cast<int>(step.count);
            for (uint32_t q = step.first; q < step.first + step.count; ++q) {
                const UiQuad &quad = plan.quads[q];
                covered += glm::length(quad.axisX) * glm::length(quad.axisY);
                // Distance and gradient are worked out from the whole shape's size; a piece
                // carrying its own size would get rounded corners of its own.
                EXPECT_EQ(quad.sizePx, c.size) << c.name << ": every piece keeps the whole shape";
                if (c.gradient && step.program == QuadProgram::Flat) {
                    EXPECT_GT(quad.color.r, quad.color2.r) << c.name << ": the inside keeps the gradient";
                    // The inside starts below the top edge, so its top colour is already part of
                    // the way from 1 to 0.5. A value of 1 would mean that the gradient had been
                    // restarted in the piece.
                    EXPECT_LT(quad.color.r, 1.0f) << c.name << ": as far as it reaches";
                }
            }
        }
        EXPECT_EQ(plain, c.plain) << c.name;
        EXPECT_EQ(shaped, c.shaped) << c.name;
        glm::vec3 corners[4];
        o->GetRectTransform()->GetWorldCorners(corners);
        // Corners 0, 1 and 3 give two adjacent sides, so the product is the rect's area, to which
        // the pieces must add up within one part in ten thousand.
        float whole = glm::length(corners[1] - corners[0]) * glm::length(corners[3] - corners[0]);
        EXPECT_NEAR(covered, whole, whole * 1e-4f) << c.name << ": the pieces tile the shape";
    }
}

namespace {
// The plan of a 540 x 960 screen showing one sprite `size` reference pixels square; `width` gets
// its rect's width in world units.
FramePlan IconPlan(float size, RenderAssets &assets, float *width = nullptr) {
    Scene scene;
    GameObject *canvas = scene.Create("Canvas", true);
    canvas->AddComponent<Canvas>()->Fit({540, 960});
    GameObject *o = canvas->CreateChild("Icon", true);
    o->GetRectTransform()->SetSize({size, size});
    // The names only make the image ask for a sprite; the test sources answer any name with their
    // single frame.
    o->AddComponent<Image>()->SetSprite("UI", "icon");
    FrameBuilder builder;
    FramePlan plan;
    builder.Build(scene, 540, 960, &assets, plan);
    // Optional, for tests that compare a quad's size with that of the rect it came from.
    if (width) {
        glm::vec3 corners[4];
        o->GetRectTransform()->GetWorldCorners(corners);
        *width = glm::length(corners[3] - corners[0]);
    }
    return plan;
}

// Every sprite a 128-texel square on page 0.
class SquareSprites final : public RenderAssets {
public:
    // The frame returned belongs to this object, so the object must live through the Build that
    // uses it.
    const SpriteFrame *FindSprite(std::string_view) override { return &m_sprite; }
    float Advance(char32_t, bool) override { return 0.6f; }
    float Ascent() override { return 0.76f; }
    const GlyphFrame *FindGlyph(char32_t, int, bool, int) override { return nullptr; }

private:
    // The texture coordinates span 0.0625 of the page for 128 texels, which makes the page 2048
    // texels wide. The other fields keep their defaults, so the sprite is not cut to its ink.
    SpriteFrame m_sprite{0, {0, 0, 0.0625f, 0.0625f}, {128, 128}};
};
} // namespace

TEST(FramePrep, FlatSpritesOnTheScreenReadTheMipLevelTheirSizeOnScreenPicks) {
    // At 540x960 a reference pixel is half a window pixel. Expected: GL's nearest level for the
    // texels per pixel (rounded half down), 0 when enlarged.
    struct Case {
        float size; // reference pixels
        int level;
    };
    // At 96 reference pixels the sprite covers 48 window pixels: 128 / 48 = 2.67 texels per pixel,
    // whose base 2 logarithm is 1.42, so level 1. At 40 it is 6.4 and 2.68, so level 3. At 200 it
    // is 1.28 and 0.36, still level 0.
    const Case cases[] = {{512, 0}, {256, 0}, {200, 0}, {96, 1}, {64, 2}, {40, 3}, {32, 3}, {4, 6}};
    for (const Case &c : cases) {
        SquareSprites assets;
        FramePlan plan = IconPlan(c.size, assets);
        ASSERT_EQ(plan.passes.at(0).stepCount, 1u) << c.size;
        const DrawStep &step = plan.steps[plan.passes[0].firstStep];
        // The level is a property of the whole step, so it is looked for there and not in the
        // quad.
        EXPECT_EQ(step.source, QuadSource::Sprite) << c.size;
        EXPECT_EQ(step.level, c.level) << c.size;
    }
}

namespace {
// A 128-texel sprite at (8, 16) on a 1024-texel page of four levels, inked from (17, 22) to (131, 140)
// (rows from the page's top), or with its ink not known.
class MarginedSprite final : public RenderAssets {
public:
    explicit MarginedSprite(bool inkKnown) {
        if (!inkKnown) {
            // A zero box is the mark for unknown ink; the frame is then expected to be drawn
            // whole.
            m_sprite.ink = glm::ivec4(0);
        }
    }
    const SpriteFrame *FindSprite(std::string_view) override { return &m_sprite; }
    float Advance(char32_t, bool) override { return 0.6f; }
    float Ascent() override { return 0.76f; }
    const GlyphFrame *FindGlyph(char32_t, int, bool, int) override { return nullptr; }

private:
    // The texture coordinates name the bottom row (144) before the top one (16), while the two
    // texel boxes after the size, the sprite's and the ink's, go from top to bottom. The last 4 is
    // the number of levels on the page.
    SpriteFrame m_sprite{0,
                         {8 / 1024.0f, 144 / 1024.0f, 136 / 1024.0f, 16 / 1024.0f},
                         {128, 128},
                         {8, 16, 136, 144},
                         {17, 22, 131, 140},
                         4};
};
} // namespace

// Cutting a sprite to its ink saves pixels, but a coarse level blends ink into neighbouring
// texels, so the margin must grow with the level or soft edges would be clipped.
TEST(FramePrep, SpritesReadFromOneLevelCoverOnlyWhatReadsTheirInkThere) {
    // Half a level texel past the level blocks holding ink (level texels are 2^level page texels
    // from the page's corner), within the sprite; in the quad's terms from its bottom-left.
    struct Case {
        const char *name;
        float size; // reference pixels at 540 x 960 (one is half a window pixel)
        bool inkKnown;
        int level;
        glm::vec4 texels; // the part kept, page texels x0, top, x1, bottom
    };
    // At level 1 the blocks are 2 texels: ink from 17 to 131 fills blocks from 16 to 132, and half
    // a block more gives 15 to 133. At level 3 the blocks are 8: 16 - 4 = 12 on the left, while
    // 136 + 4 is held at the sprite's edge, 136. Level 6 is past the four stored ones, so nothing
    // is cut.
    const Case cases[] = {
        {"level 0", 512, true, 0, {16.5f, 21.5f, 131.5f, 140.5f}},
        {"level 1", 96, true, 1, {15, 21, 133, 141}},
        {"level 3: up to the sprite's edges on three sides", 40, true, 3, {12, 16, 136, 144}},
        {"ink not known", 96, false, 1, {8, 16, 136, 144}},
        {"beyond the page's levels", 4, true, 6, {8, 16, 136, 144}},
    };
    for (const Case &c : cases) {
        MarginedSprite assets(c.inkKnown);
        float width = 0.0f;
        FramePlan plan = IconPlan(c.size, assets, &width);
        ASSERT_EQ(plan.quads.size(), 1u) << c.name;
        const UiQuad &q = plan.quads[0];
        EXPECT_EQ(plan.steps.at(plan.passes.at(0).firstStep).level, c.level) << c.name;
        // Shares of the sprite counted from its bottom-left. Rows count downwards, so y is turned
        // round: at level 1 the bottom is (144 - 141) / 128 and the top (144 - 21) / 128.
        glm::vec4 part{(c.texels.x - 8) / 128, (144 - c.texels.w) / 128, (c.texels.z - 8) / 128,
                       (144 - c.texels.y) / 128};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q.part[i], part[i], 1e-5f) << c.name << " part " << i;
        }
        // Cut the same way as the corners, in the frame's own order with the bottom row first. If
        // just one of the two were cut, the picture would be stretched.
        glm::vec4 uv{c.texels.x / 1024, c.texels.w / 1024, c.texels.z / 1024, c.texels.y / 1024};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q.uv[i], uv[i], 1e-6f) << c.name << " uv " << i;
        }
        // The corners follow: the quad's width is the part's share of the rect.
        EXPECT_NEAR(glm::length(q.axisX), width * (part.z - part.x), 1e-4f) << c.name;
    }
}

// The cut depends on knowing which level will be read. Turned by 30 degrees, the sprite changes
// scale across its width, no single block size applies, and the whole quad has to be drawn.
TEST(FramePrep, WorldSpritesFacingTheCameraAreCutToTheirInkAndSlantedOnesDrawWhole) {
    // 0.25 unit 10 units ahead reads level 3 (see below); at a slant the level is chosen per pixel.
    for (float turn : {0.0f, 30.0f}) {
        Scene scene;
        MakeCamera(scene, {0, 0, -10}, {0, 0, 0});
        GameObject *o = scene.Create("Icon");
        o->GetTransform().SetLocalEulerAngles({0, turn, 0});
        auto *sprite = o->AddComponent<SpriteRenderer>();
        sprite->SetSprite("UI", "icon");
        sprite->size = {0.25f, 0.25f};
        MarginedSprite assets(true);
        FrameBuilder builder;
        FramePlan plan;
        builder.Build(scene, 540, 960, &assets, plan);
        ASSERT_EQ(plan.quads.size(), 1u) << turn;
        glm::vec4 part = plan.quads[0].part;
        if (turn == 0.0f) {
            // Ink from 17 falls in the block that starts at 16; half a block of 8 before it is 12,
            // which is 4 texels into a sprite starting at 8.
            EXPECT_NEAR(part.x, 4 / 128.0f, 1e-5f) << "level 3 blocks from x 8 on: half a block short of 16";
            // The other three sides reach past the sprite and are held at its edges, so exact
            // values can be compared.
            EXPECT_EQ(glm::vec3(part.y, part.z, part.w), glm::vec3(0, 1, 1));
        } else {
            EXPECT_EQ(part, glm::vec4(0, 0, 1, 1));
        }
    }
}

// A level of -1 on the step leaves the choice to the sampler for each pixel; a sprite facing the
// camera has one scale all over and can name its level in advance.
TEST(FramePrep, WorldSpritesFacingTheCameraReadOneLevelAndSlantedOnesChoosePerPixel) {
    // A 128-texel sprite 10 units ahead of the camera: 1 unit is about 83 window pixels there
    // (60 degrees, 960 high), so 4 units are enlarged and 0.25 unit (21 pixels) reads level 3.
    struct Case {
        const char *name;
        float size, turn; // units; degrees about the vertical
        int level;
    };
    // For 0.25 unit, 128 texels over 20.8 pixels is 6.2 per pixel, whose base 2 logarithm is 2.6,
    // rounded to 3. For 4 units it is 0.38 texels per pixel, which is enlarged and stays at 0.
    const Case cases[] = {
        {"enlarged, facing", 4.0f, 0.0f, 0},
        {"small, facing", 0.25f, 0.0f, 3},
        {"enlarged, at a slant", 4.0f, 30.0f, -1},
    };
    for (const Case &c : cases) {
        Scene scene;
        MakeCamera(scene, {0, 0, -10}, {0, 0, 0});
        GameObject *o = scene.Create("Backdrop");
        o->GetTransform().SetLocalEulerAngles({0, c.turn, 0});
        auto *sprite = o->AddComponent<SpriteRenderer>();
        sprite->SetSprite("UI", "sky");
        sprite->size = {c.size, c.size};
        SquareSprites assets;
        FrameBuilder builder;
        FramePlan plan;
        builder.Build(scene, 540, 960, &assets, plan);
        std::vector<int> levels;
        for (const DrawStep &step : plan.steps) {
            if (step.kind == DrawStep::Kind::Quads) {
                levels.push_back(step.level);
            }
        }
        // Comparing the whole list also checks that the sprite made exactly one quad step.
        EXPECT_EQ(levels, std::vector<int>{c.level}) << c.name;
    }
}

// A band between two stops is one quad with a colour at its top and one at its bottom, which the
// Flat program can blend without a texture.
TEST(FramePrep, AGradientBackdropIsOnePlainBandBetweenEachTwoStops) {
    Scene scene;
    MakeCamera(scene, {0, 0, -10}, {0, 0, 0});
    GameObject *o = scene.Create("Backdrop");
    auto *gradient = o->AddComponent<VerticalGradient>();
    gradient->size = {4, 2};
    const glm::vec4 blue{0, 0, 1, 1}, white{1, 1, 1, 1}, green{0, 1, 0, 1};
    // Position 0 is the top. Two stops at 0.25 make a hard change from white to green, and the
    // band between them has no height and gives no quad.
    gradient->stops = {{0.0f, blue}, {0.25f, white}, {0.25f, green}, {1.0f, green}};
    FrameBuilder builder;
    FramePlan plan;
    builder.Build(scene, 540, 960, nullptr, plan);
    // Points into plan.steps, so the pointers hold just as long as the plan is not built again.
    std::vector<const DrawStep *> runs;
    for (const DrawStep &step : plan.steps) {
        if (step.kind == DrawStep::Kind::Quads) {
            runs.push_back(&step);
        }
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->program, QuadProgram::Flat) << "no texture, no soft edge";
    // The backdrop stands in the scene, so models in front of it must still hide it.
    EXPECT_TRUE(runs[0]->depthTest);
    ASSERT_EQ(plan.quads.size(), 2u) << "a band of no height is left out";
    const UiQuad &top = plan.quads[0], &bottom = plan.quads[1];
    EXPECT_EQ(top.color, blue) << "a quad's top colour";
    EXPECT_EQ(top.color2, white);
    // The gradient is 2 high around y = 0, so its top is at 1. The first quarter is 0.5 high and
    // its lower edge is at 0.5; the origin is the quad's bottom edge.
    EXPECT_NEAR(top.origin.y, 0.5f, 1e-5f);
    EXPECT_NEAR(top.axisY.y, 0.5f, 1e-5f);
    EXPECT_NEAR(top.axisX.x, 4.0f, 1e-5f);
    EXPECT_EQ(bottom.color, green);
    EXPECT_EQ(bottom.color2, green);
    // From 0.5 down to -1 is the remaining 1.5, so the two bands meet without a gap.
    EXPECT_NEAR(bottom.origin.y, -1.0f, 1e-5f);
    EXPECT_NEAR(bottom.axisY.y, 1.5f, 1e-5f);
}

// A quad may join an earlier run if nothing drawn after that run overlaps it, since moving it back
// then changes no pixel. This saves draw calls while the picture stays the same.
TEST(FramePrep, QuadsOfOneKindShareARunUnlessSomethingBetweenThemOverlaps) {
    // Rects at x positions (reference pixels, 100 wide), plain or with a fill amount (another
    // program). Expected: the runs in drawing order, each as its rects' indices in order.
    struct Rect {
        float x;
        bool filled;
    };
    struct Case {
        const char *name;
        std::vector<Rect> rects;
        std::vector<std::vector<int>> runs;
    };
    // Over the first only: the third rect covers -100 to 0 and the filled one 0 to 100, so it
    // slips back into run 0. With each over the last, the third covers 40 to 140, which cuts into
    // the filled one, so it needs a run of its own.
    const Case cases[] = {
        {"apart: one run per kind, a new one under nothing first",
         {{-300, false}, {0, true}, {300, false}},
         {{1}, {0, 2}}},
        {"each over the last: drawn in order", {{0, false}, {50, true}, {90, false}}, {{0}, {1}, {2}}},
        {"over the first only", {{0, false}, {50, true}, {-50, false}}, {{0, 2}, {1}}},
        {"a new kind under nothing goes first", {{0, true}, {300, false}, {50, true}}, {{1}, {0, 2}}},
        {"touching edges share no pixel", {{0, false}, {100, true}, {200, false}}, {{1}, {0, 2}}},
        {"touching is not over: joins", {{0, true}, {50, false}, {150, true}}, {{0, 2}, {1}}},
    };
    for (const Case &c : cases) {
        Scene scene;
        GameObject *canvas = scene.Create("Canvas", true);
        canvas->AddComponent<Canvas>()->Fit({540, 960});
        for (size_t i = 0; i < c.rects.size(); ++i) {
            GameObject *o = canvas->CreateChild("Rect", true);
            o->GetRectTransform()->SetSize({100, 100});
            o->GetRectTransform()->SetAnchoredPosition({c.rects[i].x, 0});
            auto *image = o->AddComponent<Image>();
            // The red channel carries the rect's index, as the plan's quads do not say which
            // object they came from.
            image->SetColor({static_cast<float>(i) / 10.0f, 0, 0, 1});
            if (c.rects[i].filled) {
                // The fill type is there to force another program; half an amount keeps something
                // to draw.
                image->SetType(ImageType::Filled);
                image->SetFillAmount(0.5f);
            }
        }
        FrameBuilder builder;
        FramePlan plan;
        builder.Build(scene, 540, 960, nullptr, plan);
        std::vector<std::vector<int>> runs;
        for (uint32_t s = 0; s < plan.passes.at(0).stepCount; ++s) {
            const DrawStep &step = plan.steps[plan.passes[0].firstStep + s];
            std::vector<int> rects;
            for (uint32_t q = step.first; q < step.first + step.count; ++q) {
                // Turns the colour back into the index; rounding is needed because i / 10 is not
                // exact in a float.
                rects.push_back(static_cast<int>(std::lround(plan.quads[q].color.r * 10.0f)));
                // A run has one value of filled for all its quads, so a rect of the other kind in
                // it would be drawn wrongly.
                EXPECT_EQ(c.rects[rects.back()].filled, step.filled) << c.name;
            }
            runs.push_back(rects);
        }
        EXPECT_EQ(runs, c.runs) << c.name;
        // Each run costs one draw call and nothing else in this scene draws.
        EXPECT_EQ(plan.drawCalls, static_cast<int>(c.runs.size())) << c.name;
    }
}

// A quad that cannot touch a pixel is dropped while planning, so it costs neither a place in the
// buffer nor a draw call.
TEST(FramePrep, QuadsOutsideTheWindowOrTheirClipRectAreLeftOut) {
    // 100-pixel rects (reference pixels; the window is 1080 wide in them, x from -540 to 540) on a
    // screen canvas, each inside a 200-pixel masked viewport at the centre or not.
    struct Case {
        const char *name;
        float x;
        bool masked;
        bool drawn;
    };
    // At 590 the rect covers 540 to 640 and shares just an edge with the window, so it is out; at
    // 560 it starts at 510 and is kept. The mask covers -100 to 100, so a rect from 250 to 350 is
    // dropped although the window would show it.
    const Case cases[] = {
        {"on the screen", 0, false, true},
        {"half over the right edge", 560, false, true},
        {"touching the right edge from outside", 590, false, false},
        {"right of the window", 700, false, false},
        {"left of the window", -800, false, false},
        {"inside its mask", 40, true, true},
        {"outside its mask, on the screen", 300, true, false},
    };
    for (const Case &c : cases) {
        Scene scene;
        GameObject *canvas = scene.Create("Canvas", true);
        canvas->AddComponent<Canvas>()->Fit({540, 960});
        GameObject *parent = canvas;
        if (c.masked) {
            // The mask clips its children, so the tested rect has to hang below the viewport and
            // not beside it.
            parent = canvas->CreateChild("Viewport", true);
            parent->GetRectTransform()->SetSize({200, 200});
            parent->AddComponent<RectMask2D>();
        }
        GameObject *o = parent->CreateChild("Rect", true);
        o->GetRectTransform()->SetSize({100, 100});
        o->GetRectTransform()->SetAnchoredPosition({c.x, 0});
        o->AddComponent<Image>();
        FrameBuilder builder;
        FramePlan plan;
        builder.Build(scene, 540, 960, nullptr, plan);
        EXPECT_EQ(plan.quads.size(), c.drawn ? 1u : 0u) << c.name;
        EXPECT_EQ(plan.drawCalls, c.drawn ? 1 : 0) << c.name;
    }
}

// Particles and world canvases share the camera's quad runs: a particle's dot and an overlay's rect,
// beside it or under it, are one draw, the dot first.
TEST(FramePrep, SceneEffectsAndWorldCanvasesShareRuns) {
    // Overlap makes no difference here: the dot is planned first and the overlay after it, and
    // quads within a run keep their order.
    for (bool over : {false, true}) {
        Scene scene;
        MakeCamera(scene, {0, 0, -10}, {0, 0, 0});
        GameObject *fx = scene.Create("Sparks");
        // The overlay's rect is 100 x 0.01 = 1 unit wide around the centre, so a dot 2 units to
        // the side is clear of it.
        fx->GetTransform().SetLocalPosition({over ? 0.0f : 2.0f, 0, 0});
        auto *ps = fx->AddComponent<ParticleSystem>();
        // No speed and no automatic start: the one particle comes from Emit and stays at its
        // emitter, so the count and the place are exact.
        ps->settings.speed = {0, 0};
        ps->settings.size = {0.3f, 0.3f};
        ps->settings.playOnAwake = false;
        ps->Emit(1);
        GameObject *canvas = scene.Create("Overlay", true);
        canvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        canvas->GetTransform().SetLocalScale(glm::vec3(0.01f));
        GameObject *o = canvas->CreateChild("Rect", true);
        o->GetRectTransform()->SetSize({100, 100});
        o->AddComponent<Image>()->SetColor({0, 0, 1, 1});
        FrameBuilder builder;
        FramePlan plan;
        builder.Build(scene, 540, 960, nullptr, plan);
        ASSERT_EQ(plan.quads.size(), 2u);
        EXPECT_EQ(plan.drawCalls, 1) << (over ? "over" : "beside");
        EXPECT_EQ(plan.quads[0].color, glm::vec4(1)) << "the dot, then the overlay";
    }
}

// World canvases are tested against the camera's view and not against a canvas rectangle, so the
// expected result depends on the distance.
TEST(FramePrep, WorldCanvasQuadsOutOfTheCameraViewAreLeftOut) {
    Scene scene;
    MakeCamera(scene, {0, 0, -10}, {0, 0, 0});
    GameObject *canvas = scene.Create("Overlay", true);
    canvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    canvas->GetTransform().SetLocalScale(glm::vec3(0.01f));
    // Scaled by 0.01, the rects stand at 0, 30 and -1.5 units; the middle one is far outside.
    for (float x : {0.0f, 3000.0f, -150.0f}) { // window half width at 10 units: about 3 units
        GameObject *o = canvas->CreateChild("Rect", true);
        o->GetRectTransform()->SetSize({100, 100});
        o->GetRectTransform()->SetAnchoredPosition({x, 0});
        // The position doubles as the red value, so the list below shows which rects were kept.
        o->AddComponent<Image>()->SetColor({x, 0, 0, 1});
    }
    FrameBuilder builder;
    FramePlan plan;
    builder.Build(scene, 540, 960, nullptr, plan);
    std::vector<float> drawn;
    for (const UiQuad &q : plan.quads) {
        drawn.push_back(q.color.r);
    }
    // The two that stay keep their order of creation.
    EXPECT_EQ(drawn, (std::vector<float>{0.0f, -150.0f}));
}

// Bad values can come from a template. The projection must stay finite, or one camera would fill
// the frame's maths with NaN.
TEST(CameraMaths, BrokenSettingsFallBackToUsableOnes) {
    Scene scene;
    Camera *cam = MakeCamera(scene, {0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = std::numeric_limits<float>::quiet_NaN();
    cam->nearClip = -1;
    // Infinity times zero is NaN, so this is a second way in for a value that fails every
    // comparison.
    cam->farClip = std::numeric_limits<float>::infinity() * 0.0f;
    glm::vec3 s = cam->WorldToScreenPoint({0, 0, 5}, {100, 100});
    EXPECT_NEAR(s.x, 50.0f, 1e-3f);
    EXPECT_NEAR(s.y, 50.0f, 1e-3f);
    cam->projection = Projection::Orthographic;
    cam->orthographicSize = -3;
    // A negative size falls back to 5, so x = 5 is on the right edge: 50 + 50 * 5 / 5 = 100.
    glm::vec3 o = cam->WorldToScreenPoint({5, 0, 5}, {100, 100});
    EXPECT_NEAR(o.x, 100.0f, 1e-3f) << "half width 5 at a square window";
}

// A shadow's strength falls off evenly with the gap below the model's base, down to nothing at
// four half heights.
TEST(FramePrep, ShadowsFallOnWhatIsBelowAndFadeWithHeight) {
    Scene scene;
    MakeShadowStage(scene);
    MakeModel(scene, {0, 0.5f, 0});  // its base 1 above the ground
    MakeModel(scene, {3, 1.0f, 0});  // 1.5 above
    MakeModel(scene, {-3, 4.0f, 0}); // 4.5 above: past the reach of its shadow (4 half sizes)
    FrameBuilder builder;
    FramePlan plan;
    builder.Build(scene, 540, 960, nullptr, plan);
    ASSERT_EQ(plan.shadows.size(), 2u) << "the plane casts none, the high box's has faded out";
    const ShadowBlob &near = plan.shadows[0], &high = plan.shadows[1];
    EXPECT_NEAR(near.model[3].y, -0.99f, 1e-3f) << "on the ground, not at the box's base";
    EXPECT_NEAR(high.model[3].y, -0.99f, 1e-3f);
    // The model is 1 high, so the reach is 4 * 0.5 = 2. A gap of 1 leaves 1 - 1 / 2 = 0.5, and the
    // next one, with a gap of 1.5, leaves 0.25.
    EXPECT_NEAR(near.alpha, plan.light.shadowStrength * 0.5f, 1e-3f);
    EXPECT_NEAR(high.alpha, plan.light.shadowStrength * 0.25f, 1e-3f);
}

// Each candidate is wrong for one reason only: too high, off to the side, or lower than a better
// one. A search that skips a test picks a different height and fails.
TEST(FramePrep, AShadowFallsOnTheHighestTopUnderTheModelsCentreAmongMany) {
    // All in one grid cell: a receiver above the caster, a higher one beside it (not under its
    // centre), the one under it, and the ground.
    Scene scene;
    MakeShadowStage(scene);
    // All receivers are 0.1 thick, so a top is the centre's y plus 0.05.
    auto box = [&](glm::vec3 at, float width) { MakeModel(scene, at)->size = {width, 0.1f, width}; };
    box({0.5f, 1.5f, 0.5f}, 0.4f);                                // above
    box({0.8f, 0.7f, 0.8f}, 0.1f);                                // beside, top 0.75
    box({0.5f, 0.5f, 0.5f}, 0.4f);                                // under, top 0.55
    MakeModel(scene, {0.5f, 1.0f, 0.5f})->size = glm::vec3(0.3f); // the caster, base 0.85
    FrameBuilder builder;
    FramePlan plan;
    builder.Build(scene, 540, 960, nullptr, plan);
    // The receivers cast shadows too, so the caster's is found by its width, 0.3 * 1.3 = 0.39;
    // theirs are 0.52 and 0.13.
    auto caster = std::find_if(plan.shadows.begin(), plan.shadows.end(),
                               [](const ShadowBlob &b) { return std::abs(b.model[0].x - 0.39f) < 1e-3f; });
    ASSERT_NE(caster, plan.shadows.end());
    // The top at 0.55 plus the 0.01 by which shadows are lifted so they do not fight with the
    // surface for depth.
    EXPECT_NEAR(caster->model[3].y, 0.56f, 1e-3f) << "on the top under it";
    // The base at 0.85 is 0.3 above the top, and the reach is 4 * 0.15 = 0.6, so half the strength
    // is left.
    EXPECT_NEAR(caster->alpha, plan.light.shadowStrength * 0.5f, 1e-3f) << "0.3 below, half its reach";
}

// Kinds differ in how much of their size is in the mesh and how much in the scale. A blob sized
// from the scale alone would fit the box and be wrong for the others.
TEST(FramePrep, ShadowsFitShapesWhoseMeshIsBuiltAtItsSize) {
    // A rounded box is built at its size, a capsule and a torus at their proportions: the
    // blob still matches the object's extents, x 1.3, and lies at its base.
    for (PrimitiveKind kind : {PrimitiveKind::Box, PrimitiveKind::RoundedBox, PrimitiveKind::Capsule,
                               PrimitiveKind::Torus, PrimitiveKind::Sphere}) {
        Scene scene;
        MakeCamera(scene, {0, 2, -8}, {10, 0, 0});
        // There is no ground in this scene, so the shadow has nothing to fall on and stays under
        // the model itself.
        MeshRenderer *m = MakeModel(scene, {0, 1, 0});
        m->kind = kind;
        // Three different sides, so mixing up two axes cannot go unnoticed.
        m->size = {0.36f, 0.5f, 0.18f};
        m->radius = 0.01f;
        FrameBuilder builder;
        FramePlan plan;
        builder.Build(scene, 540, 960, nullptr, plan);
        std::string name(MeshRenderer::KindName(kind));
        ASSERT_EQ(plan.shadows.size(), 1u) << name;
        const glm::mat4 &blob = plan.shadows[0].model;
        EXPECT_NEAR(blob[0].x, 0.36f * 1.3f, 1e-3f) << name;
        EXPECT_NEAR(blob[2].z, 0.18f * 1.3f, 1e-3f) << name;
        // The base is half the height below the centre, 1 - 0.25 = 0.75, plus the lift of 0.01.
        EXPECT_NEAR(blob[3].y, 1.0f - 0.25f + 0.01f, 1e-3f) << name;
    }
}

// The arrival number tells equal keys apart after the sort, which is how an unstable one would be
// caught.
TEST(FramePrep, SmallStableSortOrdersByKeyAndKeepsTiesInTheirOrder) {
    // (key, arrival) pairs; the expected arrivals after sorting by key.
    struct Case {
        std::vector<std::pair<int, int>> items;
        std::vector<int> arrivals;
    };
    // In the longest case the keys are 2, 1, 2, 1, 0: the last item goes first, then the ones from
    // places 1 and 3, then the twos from 0 and 2. Empty and single lists check the ends of the
    // loops.
    const Case cases[] = {
        {{}, {}},
        {{{3, 0}}, {0}},
        {{{2, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}}, {4, 1, 3, 0, 2}},
        {{{5, 0}, {5, 1}, {5, 2}}, {0, 1, 2}},
        {{{3, 0}, {2, 1}, {1, 2}, {0, 3}}, {3, 2, 1, 0}},
    };
    for (const Case &c : cases) {
        std::vector<std::pair<int, int>> items = c.items;
        // The comparison sees just the key and is strict, so ties count as equal and their order
        // is left to the sort.
        SmallStableSort(items, [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<int> arrivals;
        for (const auto &item : items) {
            arrivals.push_back(item.second);
        }
        EXPECT_EQ(arrivals, c.arrivals);
    }
}

// The detail level is part of the mesh key, so it decides both the triangles drawn and which
// models can share a batch.
TEST(FramePrep, ModelsDrawnSmallGetMeshesWithFewerTriangles) {
    // A sphere of size 1 in front of a 60-degree camera, at distances that make it big, middling
    // and small in a 540 x 960 window.
    struct Case {
        float distance;
        int detail;
        size_t triangles;
    };
    // The ball covers about 831 / distance pixels: 166 at 5, 42 at 20 and 10 at 80, one for each
    // level.
    const Case cases[] = {{5.0f, 0, 224}, {20.0f, 1, 120}, {80.0f, 2, 48}};
    for (const Case &c : cases) {
        Scene scene;
        MakeCamera(scene, {0, 0, 0}, {0, 0, 0});
        MeshRenderer *ball = MakeModel(scene, {0, 0, c.distance});
        ball->kind = PrimitiveKind::Sphere;
        FrameBuilder builder;
        FramePlan plan;
        builder.Build(scene, 540, 960, nullptr, plan);
        ASSERT_EQ(plan.batches.size(), 1u) << c.distance;
        EXPECT_EQ(plan.batches[0].key.detail, c.detail) << c.distance;
        // Building from the plan's own key ties the level chosen to the number of triangles really
        // drawn.
        EXPECT_EQ(BuildMesh(plan.batches[0].key).indices.size() / 3, c.triangles) << c.distance;
    }
    // Every kind with segments gets no heavier at each level, and half as heavy or less at the last; broken
    // sizes keep full detail.
    for (PrimitiveKind kind : {PrimitiveKind::RoundedBox, PrimitiveKind::Sphere, PrimitiveKind::Cylinder,
                               PrimitiveKind::Cone, PrimitiveKind::Capsule, PrimitiveKind::Torus}) {
        MeshKey key = PlaceMesh(kind, {0.4f, 0.8f, 0.4f}, 0.1f).key;
        std::vector<size_t> triangles;
        for (int detail = 0; detail < MESH_DETAIL_LEVELS; ++detail) {
            key.detail = detail;
            triangles.push_back(BuildMesh(key).indices.size() / 3);
        }
        std::string name(MeshRenderer::KindName(kind));
        // Read from the back the counts must not fall, which is to say that from level 0 onwards
        // they never rise; equal neighbours are allowed.
        EXPECT_TRUE(std::is_sorted(triangles.rbegin(), triangles.rend())) << name;
        EXPECT_LE(triangles.back() * 2, triangles.front()) << name;
    }
    // NaN fails every comparison and infinity is larger than any limit; both must end at level 0
    // and not at an index outside the levels.
    EXPECT_EQ(MeshDetailFor(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(MeshDetailFor(std::numeric_limits<float>::infinity()), 0);
}

// Each pixel size needs its own glyph images in the atlas, so sizes are rounded to a few steps,
// and more coarsely for labels that move.
TEST(FramePrep, GlyphSizesAreSteppedSoScalingLabelsReuseThem) {
    struct Case {
        float want;
        int ui, moving;
    };
    // Sizes up to 24 are rounded to whole pixels. Above that a moving label takes wider steps: 25
    // goes to 26 in the UI but to 24 when moving. The ends are held at 4 and 256, and NaN ends at
    // 4.
    const Case cases[] = {
        {3.0f, 4, 4},       {17.4f, 17, 17}, {24.0f, 24, 24},
        {25.0f, 26, 24},    {30.0f, 30, 30}, {100.0f, 100, 99},
        {300.0f, 256, 253}, {-5.0f, 4, 4},   {std::numeric_limits<float>::quiet_NaN(), 4, 4}};
    for (const Case &c : cases) {
        EXPECT_EQ(GlyphLayout::RasterPixels(c.want, false), c.ui) << c.want;
        EXPECT_EQ(GlyphLayout::RasterPixels(c.want, true), c.moving) << c.want;
    }
    // A 3D label growing from 4 to 256 pixels in a tween is rasterised at few sizes, each within
    // 1/14 of the size it is drawn at.
    std::set<int> sizes;
    // Growth of 1 percent a step is finer than the ladder, so no rung is jumped over.
    for (float want = 4.0f; want <= 256.0f; want *= 1.01f) {
        int px = GlyphLayout::RasterPixels(want, true);
        sizes.insert(px);
        // Half a pixel is what rounding to whole sizes can cost, and it is the larger allowance up
        // to 7 pixels; from there on the fourteenth takes over.
        EXPECT_LE(std::abs(px - want), std::max(0.5f, want / 14.0f)) << want;
    }
    // 4 to 24 is 21 whole sizes, and at most 20 more are allowed up to 256.
    EXPECT_LE(sizes.size(), 21u + 20u) << "each size to 24, then the ladder (UI steps would take 89)";
}

// Only the rounding of such a box has segments, so its size on the screen decides the detail, not
// that of the whole box.
TEST(FramePrep, RoundedBoxesTakeTheirDetailFromTheirRoundingOnScreen) {
    // A 1-unit rounded box with 0.1 rounding in front of a 60-degree camera in a 540 x 960 window:
    // the rounding spans about 83 / distance pixels (full detail from 8, the plain box under 1).
    struct Case {
        float distance;
        PrimitiveKind drawnAs;
        int detail;
    };
    // The rounding spans 16.6, 4.2, 1.4 and 0.7 pixels. The last is under one pixel and cannot be
    // seen, so the model is drawn as a plain box, which can share a batch with other boxes.
    const Case cases[] = {{5.0f, PrimitiveKind::RoundedBox, 0},
                          {20.0f, PrimitiveKind::RoundedBox, 1},
                          {60.0f, PrimitiveKind::RoundedBox, 1},
                          {120.0f, PrimitiveKind::Box, 0}};
    for (const Case &c : cases) {
        Scene scene;
        MakeCamera(scene, {0, 0, 0}, {0, 0, 0});
        MeshRenderer *box = MakeModel(scene, {0, 0, c.distance});
        box->kind = PrimitiveKind::RoundedBox;
        box->size = {1.0f, 2.0f, 1.0f};
        box->radius = 0.1f;
        FrameBuilder builder;
        FramePlan plan;
        builder.Build(scene, 540, 960, nullptr, plan);
        ASSERT_EQ(plan.batches.size(), 1u) << c.distance;
        // The plan's kind is checked and not the component's, which still says RoundedBox.
        EXPECT_EQ(plan.batches[0].key.kind, c.drawnAs) << c.distance;
        EXPECT_EQ(plan.batches[0].key.detail, c.detail) << c.distance;
        // Either way the mesh covers the object's own extents.
        const glm::mat4 &m = plan.instances[0].model;
        // A plain box is a unit mesh with its size in the matrix, while a rounded one has its
        // height built in and kept in shape.y. The matrix column's length times the mesh's height
        // must give 2 both ways, or the box would jump in size when the kind is swapped.
        float extentY = plan.batches[0].key.kind == PrimitiveKind::Box ? 1.0f : plan.batches[0].key.shape.y;
        EXPECT_NEAR(glm::length(glm::vec3(m[1])) * extentY, 2.0f, 1e-3f) << c.distance;
    }
}
