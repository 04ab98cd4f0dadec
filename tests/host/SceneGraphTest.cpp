/*
 * Builds small object trees, changes them and compares positions, lookups and component hooks with
 * values worked out by hand. Objects in a Scene get lifecycle hooks, while a GameObject built on
 * its own stands outside a scene, which is enough for many transform, lookup and clone checks.
 * Recorder makes hook order visible by appending to a list the test owns, so that list must
 * outlive the objects writing to it. At each level of a tree a point passes through the local
 * scale, then the rotation, then the translation, and the expected numbers follow from that.
 */
#include "host/Log.h"
#include "host/scene/CloneContext.h"
#include "host/scene/GameObject.h"
#include "host/scene/Layers.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace host;

namespace {

// Compares each axis on its own with an absolute tolerance of 1e-4, enough to absorb float
// rounding from trigonometry. The checks are non-fatal, so one call can report several wrong axes
// and the test goes on.
void ExpectNear(const glm::vec3 &actual, const glm::vec3 &expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Records its lifecycle calls into a shared list.
class Recorder : public ComponentOf<Recorder> {
public:
    // Both arguments have defaults, so AddComponent<Recorder>() works for tests that need no log.
    // The list is held by raw pointer and is not owned.
    explicit Recorder(std::vector<std::string> *log = nullptr, std::string tag = "r") : log(log), tag(tag) {}
    std::vector<std::string> *log;
    std::string tag;
    GameObject *target = nullptr; // a reference remapped on copy
    // Map turns a pointer into the cloned tree into its counterpart in the copy and returns a
    // pointer to an object outside that tree unchanged. Without this call the copy would still
    // point into the original.
    void OnCloned(const CloneContext &ctx) override { target = ctx.Map(target); }

protected:
    // Writes entries such as "kid:Awake", so several recorders can share one list and still be
    // told apart. With a null list the hooks record nothing.
    void Add(const char *what) {
        if (log) {
            log->push_back(tag + ":" + what);
        }
    }
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnDisable() override { Add("OnDisable"); }
    void Start() override { Add("Start"); }
    void Update(float) override { Add("Update"); }
    void OnDestroy() override { Add("OnDestroy"); }
};

class Other : public ComponentOf<Other> {};

// A chain of component classes as the game makes them: an abstract base straight on Component, a
// ComponentOf class on it, one on that, and one derived without ComponentOf.
class Shape : public Component {};
// The second template argument names the base class, which puts Shape between Round and Component
// and lets a lookup for Shape find a Round.
class Round : public ComponentOf<Round, Shape> {};
class Ball : public ComponentOf<Ball, Round> {};
class Marble : public Ball {
public:
    // Marble does not go through ComponentOf, so it supplies its own Clone. Copying *this as a
    // Marble keeps the full type, where a Clone written for Ball could only produce a Ball.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Marble>(*this); }
};

} // namespace

// --- Transforms

TEST(SceneGraph, EulerAnglesApplyZThenXThenY) {
    // The last three cases tell the orders apart. For {90, 90, 0}, pitching (0,0,1) first gives
    // (0,-1,0), which yaw leaves alone; yawing first would give (1,0,0), which pitch leaves alone.
    struct Case {
        glm::vec3 euler, point, expected;
    } cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // left-handed, Y up: yaw right turns forward into right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}}, // pitch down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, // X before Y
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},                                       // Z before Y
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},                                       // Z before X
    };
    for (const Case &c : cases) {
        // A fresh object sits at the origin with unit scale, so TransformPoint shows the rotation
        // alone.
        GameObject o("o");
        o.GetTransform().SetLocalEulerAngles(c.euler);
        ExpectNear(o.GetTransform().TransformPoint(c.point), c.expected);
    }
}

TEST(SceneGraph, QuatToEulerRoundTrips) {
    // With a pitch of 90 degrees yaw and roll turn about the same axis, so many angle triples
    // describe one rotation. That is why the loop compares quaternions and not the angles
    // themselves.
    glm::vec3 angles[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {90, 30, 0}};
    for (const glm::vec3 &a : angles) {
        glm::quat q = EulerToQuat(a);
        glm::quat back = EulerToQuat(QuatToEuler(q));
        // q and -q are the same rotation, so the dot product may come out as 1 or -1; its absolute
        // value accepts both.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-4f);
    }
    ExpectNear(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30});
    // Angles come back in the positive range, so -10 is reported as 350.
    ExpectNear(QuatToEuler(EulerToQuat({-10, 0, 0})), {350, 0, 0});
}

// Gives each test a fresh three-level chain with rotation and scale in it. The members initialise
// in declaration order, which matters here: root is made from scene, child from root and leaf from
// child.
struct SceneThreeLevels : ::testing::Test {
    Scene scene;
    GameObject *root = scene.Create("root");
    GameObject *child = root->CreateChild("child");
    GameObject *leaf = child->CreateChild("leaf");
    void SetUp() override {
        root->GetTransform().SetLocalPosition({1, 0, 0});
        root->GetTransform().SetLocalEulerAngles({0, 90, 0});
        root->GetTransform().SetLocalScale({2, 2, 2});
        child->GetTransform().SetLocalPosition({0, 0, 1});
        child->GetTransform().SetLocalEulerAngles({0, 0, 90});
        leaf->GetTransform().SetLocalPosition({1, 0, 0});
    }
};

TEST_F(SceneThreeLevels, WorldPositionsThroughRotationAndScale) {
    // The child's (0,0,1) is scaled to (0,0,2), yawed to (2,0,0) and moved by the root's (1,0,0).
    ExpectNear(child->GetTransform().Position(), {3, 0, 0});
    // The child's roll turns the leaf's (1,0,0) into (0,1,0), and adding the child's position
    // gives (0,1,1). The root scales that to (0,2,2), yaws it to (2,2,0) and moves it to (3,2,0).
    ExpectNear(leaf->GetTransform().Position(), {3, 2, 0});
    ExpectNear(leaf->GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(leaf->GetTransform().InverseTransformPoint({3, 2, 0}), {0, 0, 0});
    // A change high up reaches the cached leaf.
    root->GetTransform().SetLocalPosition({0, 5, 0});
    // The rotated and scaled offset (2,2,0) is unchanged, and only the root's new (0,5,0) is
    // added. The earlier reads already asked the leaf for its position, so a stale cached value
    // would show up here.
    ExpectNear(leaf->GetTransform().Position(), {2, 7, 0});
    root->GetTransform().SetLocalScale({1, 1, 1});
    ExpectNear(leaf->GetTransform().Position(), {1, 6, 0}); // (0,1,1) rotated to (1,1,0), plus (0,5,0)
}

TEST_F(SceneThreeLevels, ReparentKeepingOrNotTheWorldPosition) {
    GameObject *other = scene.Create("other");
    other->GetTransform().SetLocalPosition({10, 0, 0});
    other->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});

    // Passing true keeps the world pose by recomputing the local values against the new parent.
    ASSERT_TRUE(leaf->SetParent(other, true));
    ExpectNear(leaf->GetTransform().Position(), {3, 2, 0});
    // World (3,2,0) less the parent's (10,0,0) is (-7,2,0), and dividing by its scale of 0.5 gives
    // (-14,4,0).
    ExpectNear(leaf->GetTransform().LocalPosition(), {-14, 4, 0});
    ExpectNear(leaf->GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(leaf->GetTransform().EulerAngles(), {0, 90, 90});

    GameObject *second = child->CreateChild("second");
    second->GetTransform().SetLocalPosition({1, 0, 0});
    // Reparenting through the Transform moves the whole object, as the child counts below confirm.
    // Passing false keeps the local values, so the world position becomes 10 + 0.5 * 1 = 10.5.
    ASSERT_TRUE(second->GetTransform().SetParent(&other->GetTransform(), false));
    ExpectNear(second->GetTransform().LocalPosition(), {1, 0, 0});
    ExpectNear(second->GetTransform().Position(), {10.5f, 0, 0});
    EXPECT_EQ(other->ChildCount(), 2);
    EXPECT_EQ(child->ChildCount(), 0);
}

TEST_F(SceneThreeLevels, SetWorldPositionAndRotation) {
    leaf->GetTransform().SetPosition({0, 0, 0});
    ExpectNear(leaf->GetTransform().Position(), {0, 0, 0});
    // The glm constructor takes w first, so this is the identity rotation. Setting it in world
    // space has to cancel the yaw and roll inherited from root and child, without turning the root
    // itself.
    leaf->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(leaf->GetTransform().Forward(), {0, 0, 1});
    ExpectNear(root->GetTransform().Forward(), {1, 0, 0});
}

TEST_F(SceneThreeLevels, ReparentRefusesCyclesAndDetachedRoots) {
    LogCapture log;
    // The leaf is a descendant of root, so this would close a loop. The call is refused, the tree
    // stays as it was and one error is logged.
    EXPECT_FALSE(root->SetParent(leaf));
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    GameObject detached("detached");
    EXPECT_FALSE(detached.SetParent(root));
    // A null parent makes the object a scene root, giving two roots. The world position survives,
    // so keeping it is the default when the second argument is left out.
    EXPECT_TRUE(leaf->SetParent(nullptr));
    EXPECT_EQ(scene.RootCount(), 2);
    ExpectNear(leaf->GetTransform().Position(), {3, 2, 0});
}

// --- Hierarchy

TEST(SceneGraph, FindBySlashPath) {
    Scene scene;
    GameObject *root = scene.Create("Root");
    GameObject *btn = root->CreateChild("BG")->CreateChild("Panel")->CreateChild("btnClose");
    root->CreateChild("BG"); // a second "BG": the first one wins
    // Paths are relative to the object and leave out its own name. Each segment matches direct
    // children, so "Panel" alone is not found two levels down, while a trailing slash is ignored.
    struct Case {
        const char *path;
        GameObject *expected;
    } cases[] = {
        {"BG/Panel/btnClose", btn},       {"BG/Panel/btnClose/", btn},           {"", root},
        {"BG/Missing/btnClose", nullptr}, {"BG/Panel/btnClose/deeper", nullptr}, {"Panel", nullptr},
        {"bg/panel/btnclose", nullptr}, // names are case-sensitive
    };
    for (const Case &c : cases) {
        EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
    }
    // A scene lookup starts among the roots, so here the path does include the root's name.
    EXPECT_EQ(scene.Find("Root/BG/Panel/btnClose"), btn);
    EXPECT_EQ(scene.Find("Nope/BG"), nullptr);
    EXPECT_EQ(root->GetTransform().Find("BG/Panel/btnClose"), &btn->GetTransform());
}

TEST(SceneGraph, SiblingOrder) {
    Scene scene;
    GameObject *p = scene.Create("p");
    GameObject *a = p->CreateChild("a");
    GameObject *b = p->CreateChild("b");
    GameObject *c = p->CreateChild("c");
    // The order goes from a, b, c to c, a, b. Index 99 then clamps to the end for a, b, c, and -3
    // clamps to the front for b, a, c.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(p->GetChild(1), a);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    c->SetSiblingIndex(99); // clamped
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    b->SetSiblingIndex(-3);
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(p->GetChild(1), a);
    // Reading a child past the end gives null, whereas setting an index past the end is clamped.
    EXPECT_EQ(p->GetChild(5), nullptr);
}

TEST(SceneGraph, ActiveInHierarchyFollowsAncestors) {
    Scene scene;
    GameObject *root = scene.Create("root");
    GameObject *mid = root->CreateChild("mid");
    GameObject *leaf = mid->CreateChild("leaf");
    // The leaf's own flag is cleared separately, so switching the root off and on again must not
    // bring the leaf back. Ancestors change the result of ActiveInHierarchy but leave ActiveSelf
    // alone.
    leaf->SetActive(false);
    root->SetActive(false);
    EXPECT_FALSE(mid->ActiveInHierarchy());
    EXPECT_TRUE(mid->ActiveSelf());
    root->SetActive(true);
    EXPECT_TRUE(mid->ActiveInHierarchy());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    // Moving under an inactive parent deactivates in hierarchy.
    GameObject *off = scene.Create("off");
    off->SetActive(false);
    mid->SetParent(off);
    EXPECT_FALSE(mid->ActiveInHierarchy());
}

TEST(SceneGraph, LayersByName) {
    LogCapture log;
    GameObject o("o");
    EXPECT_TRUE(o.SetLayer("UI"));
    EXPECT_EQ(o.Layer(), Layers::UI);
    EXPECT_TRUE(o.SetLayer("ExtraCoin"));
    EXPECT_EQ(o.Layer(), Layers::NameToLayer("ExtraCoin"));
    // An unknown name returns false, logs the name and leaves the layer set before it in place.
    EXPECT_FALSE(o.SetLayer("NoSuchLayer"));
    EXPECT_EQ(o.Layer(), Layers::EXTRA_COIN);
    EXPECT_TRUE(log.Contains("NoSuchLayer"));
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::NameToLayer(""), -1);
}

// --- Components and lifecycle

TEST(SceneGraph, ComponentsByType) {
    GameObject o("o");
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    Recorder *r = o.AddComponent<Recorder>();
    EXPECT_EQ(o.GetComponent<Recorder>(), r);
    // The transform is there before any component is added, so a search for the common base finds
    // it first.
    EXPECT_EQ(o.GetComponent<Component>(), &o.GetTransform()); // base type: the first one
    EXPECT_EQ(r->GetGameObject(), &o);
    EXPECT_EQ(r->GetTransform(), &o.GetTransform());
    EXPECT_EQ(o.AddComponent(std::make_unique<Transform>()), nullptr); // one transform only
    GameObject *child = o.CreateChild("child");
    Other *other = child->AddComponent<Other>();
    EXPECT_EQ(o.GetComponentInChildren<Other>(), other);
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), r);
    child->SetActive(false);
    // The search in children skips inactive objects unless the argument is true, as on the next
    // line.
    EXPECT_EQ(o.GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(o.GetComponentInChildren<Other>(true), other);
}

TEST(SceneGraph, ComponentsByTypeThroughTheirBases) {
    // What each object is found as: a component is found as its own class and every base it has.
    struct Case {
        const char *made;
        bool shape, round, ball, marble, other;
    };
    const Case cases[] = {{"Round", true, true, false, false, false},
                          {"Ball", true, true, true, false, false},
                          {"Marble", true, true, true, true, false},
                          {"Other", false, false, false, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.made);
        GameObject o("o");
        std::string made = c.made;
        // The branches return different pointer types, so each is cast to Component to give the
        // conditional one common type.
        Component *added = made == "Round"    ? static_cast<Component *>(o.AddComponent<Round>())
                           : made == "Ball"   ? static_cast<Component *>(o.AddComponent<Ball>())
                           : made == "Marble" ? static_cast<Component *>(o.AddComponent<Marble>())
                                              : static_cast<Component *>(o.AddComponent<Other>());
        // Comparing with the added pointer covers both outcomes: a class that matches must yield
        // this very component, and one that does not must yield something else.
        EXPECT_EQ(o.GetComponent<Shape>() == added, c.shape);
        EXPECT_EQ(o.GetComponent<Round>() == added, c.round);
        EXPECT_EQ(o.GetComponent<Ball>() == added, c.ball);
        EXPECT_EQ(o.GetComponent<Marble>() == added, c.marble);
        EXPECT_EQ(o.GetComponent<Other>() == added, c.other);
        // A const-qualified type has to find the same component as the plain one.
        EXPECT_EQ(o.GetComponent<const Round>() == added, c.round);
        std::vector<Round *> rounds;
        o.GetComponents(rounds);
        EXPECT_EQ(rounds.size(), c.round ? 1u : 0u);
    }
    // The first match in order, whichever class found it.
    GameObject o("o");
    // Both components match Round, so a single lookup returns the one added first, while a lookup
    // for Ball must pass over it. GetComponents returns both in the order they were added.
    Round *round = o.AddComponent<Round>();
    Ball *ball = o.AddComponent<Ball>();
    EXPECT_EQ(o.GetComponent<Round>(), round);
    EXPECT_EQ(o.GetComponent<Ball>(), ball);
    std::vector<Round *> rounds;
    o.GetComponents(rounds);
    EXPECT_EQ(rounds, (std::vector<Round *>{round, ball}));
}

TEST(SceneGraph, LifecycleHooksInOrder) {
    // Declared before the scene and so destroyed after it, which keeps the recorders' raw pointer
    // valid during the scene's teardown.
    std::vector<std::string> log;
    Scene scene;
    GameObject *o = scene.Create("o");
    Recorder *r = o->AddComponent<Recorder>(&log);
    // Adding to an active object in a scene runs Awake and OnEnable at once. Start waits for the
    // first scene update and runs a single time, just before Update.
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    scene.Update(0.1f);
    scene.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:Update"}));
    log.clear();
    r->SetEnabled(false);
    scene.Update(0.1f);
    // The component is already disabled, so deactivating its object adds no second OnDisable.
    // OnEnable comes once both the component and its object are on again, and Awake is not
    // repeated.
    o->SetActive(false);
    r->SetEnabled(true); // stays off while the object is inactive
    o->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
    log.clear();
    GameObject::Destroy(o);
    EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(scene.RootCount(), 0);
}

TEST(SceneGraph, DetachedObjectsGetNoHooksUntilTheyJoinAScene) {
    std::vector<std::string> log;
    auto tmpl = std::make_unique<GameObject>("tmpl");
    // The recorder sits one level below the object that is later attached, so the hooks must reach
    // the whole subtree when it joins.
    tmpl->CreateChild("kid")->AddComponent<Recorder>(&log, "kid");
    EXPECT_TRUE(log.empty());
    Scene scene;
    GameObject *parent = scene.Create("parent");
    parent->AddChild(std::move(tmpl));
    EXPECT_EQ(log, (std::vector<std::string>{"kid:Awake", "kid:OnEnable"}));
}

TEST(SceneGraph, DestroyDuringUpdateIsSafe) {
    // A component that destroys its own object and a sibling from its Update.
    struct Killer : ComponentOf<Killer> {
        GameObject *victim = nullptr;
        void Update(float) override {
            // The victim goes first and the component's own object last, so this hook reads none
            // of its members after asking for its own destruction.
            GameObject::Destroy(victim);
            GameObject::Destroy(GetGameObject());
        }
    };
    std::vector<std::string> log;
    Scene scene;
    // a is created before b and is updated first, which is what lets it destroy b before b's
    // recorder has its turn.
    GameObject *a = scene.Create("a");
    GameObject *b = scene.Create("b");
    b->AddComponent<Recorder>(&log, "b");
    a->AddComponent<Killer>()->victim = b;
    scene.Update(0.1f);
    EXPECT_EQ(scene.RootCount(), 0);
    // b was destroyed before its turn: no Start or Update.
    EXPECT_EQ(log, (std::vector<std::string>{"b:Awake", "b:OnEnable", "b:OnDisable", "b:OnDestroy"}));
}

TEST(SceneGraph, CloneCopiesTreeAndRemapsReferences) {
    GameObject original("Win");
    original.SetLayer(Layers::UI);
    GameObject *bg = original.CreateChild("BG");
    bg->GetTransform().SetLocalPosition({1, 2, 3});
    bg->GetTransform().SetLocalEulerAngles({0, 0, 45});
    bg->CreateChild("hidden")->SetActive(false);
    GameObject outside("outside");
    Recorder *r = original.AddComponent<Recorder>(nullptr, "win");
    // One reference points inside the cloned tree and the other, set below, points outside it, so
    // both results of the remapping are covered.
    r->target = bg;
    Recorder *r2 = bg->AddComponent<Recorder>(nullptr, "bg");
    r2->target = &outside;

    std::unique_ptr<GameObject> copy = original.Clone();
    EXPECT_EQ(copy->Name(), "Win");
    EXPECT_EQ(copy->Layer(), Layers::UI);
    GameObject *bgCopy = copy->Find("BG");
    ASSERT_NE(bgCopy, nullptr);
    EXPECT_NE(bgCopy, bg);
    ExpectNear(bgCopy->GetTransform().LocalPosition(), {1, 2, 3});
    ExpectNear(bgCopy->GetTransform().LocalEulerAngles(), {0, 0, 45});
    EXPECT_FALSE(copy->Find("BG/hidden")->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<Recorder>()->target, bgCopy);              // inside: the copy
    EXPECT_EQ(bgCopy->GetComponent<Recorder>()->target, &outside);          // outside: unchanged
    EXPECT_EQ(copy->GetComponent<Recorder>()->GetGameObject(), copy.get()); // owned by the copy

    Scene scene;
    GameObject *parent = scene.Create("parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    // Instantiate clones the tree and places it under the parent with its local values kept. The
    // copy of BG therefore lands at (10,0,0) + (1,2,3) = (11,2,3).
    GameObject *live = GameObject::Instantiate(original, parent);
    EXPECT_EQ(live->Parent(), parent);
    ExpectNear(live->Find("BG")->GetTransform().Position(), {11, 2, 3});
}

// --- RectTransform

TEST(SceneGraph, RectTransformResolvesAgainstParentRect) {
    Scene scene;
    GameObject *canvas = scene.Create("Canvas", true);
    RectTransform *c = canvas->GetRectTransform();
    c->SetSizeDelta({1080, 1920});
    GameObject *corner = canvas->CreateChild("corner", true);
    RectTransform *r = corner->GetRectTransform();
    // Equal minimum and maximum anchors pin the rect to one point, here the parent's top-left
    // corner. The 1080 by 1920 canvas is centred on its pivot, so that corner is (-540,960), and
    // adding (20,-30) gives (-520,930).
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    r->SetSizeDelta({200, 100});
    r->SetAnchoredPosition({20, -30});
    ExpectNear(r->LocalPosition(), {-520, 930, 0});

    GameObject *fill = canvas->CreateChild("fill", true);
    RectTransform *f = fill->GetRectTransform();
    // Anchors on opposite corners stretch the rect over its parent, and the size delta is added to
    // the parent's size: 1080 - 40 = 1040 and 1920 - 40 = 1880.
    f->SetAnchors({0, 0}, {1, 1});
    f->SetSizeDelta({-40, -40});
    EXPECT_FLOAT_EQ(f->Size().x, 1040);
    EXPECT_FLOAT_EQ(f->Size().y, 1880);
    ExpectNear(f->LocalPosition(), {0, 0, 0});

    // Resizing the parent moves and resizes the children.
    c->SetSizeDelta({1000, 2000});
    EXPECT_FLOAT_EQ(f->Size().x, 960);
    // The top-left corner of the 1000 by 2000 canvas is (-500,1000), and the same (20,-30) offset
    // now gives (-480,970).
    ExpectNear(r->LocalPosition(), {-480, 970, 0});

    // Setting the local position moves the anchored position.
    r->SetLocalPosition({0, 0, 5});
    // The anchored position is measured from the anchor at (-500,1000), so local (0,0) becomes
    // (500,-1000).
    EXPECT_FLOAT_EQ(r->AnchoredPosition().x, 500);
    EXPECT_FLOAT_EQ(r->AnchoredPosition().y, -1000);

    glm::vec3 corners[4];
    f->GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right of the 960 by 1960 rect.
    ExpectNear(corners[0], {-480, -980, 0});
    ExpectNear(corners[2], {480, 980, 0});
}

TEST(SceneGraph, MakeRectTransformKeepsLocalValues) {
    GameObject o("o");
    o.GetTransform().SetLocalPosition({3, 4, 5});
    o.GetTransform().SetLocalScale({2, 2, 2});
    RectTransform &r = o.MakeRectTransform();
    EXPECT_EQ(o.GetRectTransform(), &r);
    ExpectNear(r.LocalPosition(), {3, 4, 5});
    ExpectNear(r.LocalScale(), {2, 2, 2});
    // There is no parent rect to offset the anchor, so the anchored position equals the local one.
    EXPECT_FLOAT_EQ(r.AnchoredPosition().x, 3);
    std::unique_ptr<GameObject> copy = o.Clone();
    ASSERT_NE(copy->GetRectTransform(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetRectTransform()->AnchoredPosition().y, 4);
}

TEST(SceneGraph, ReparentEdgeCases) {
    Scene scene;
    GameObject *mirror = scene.Create("mirror");
    mirror->GetTransform().SetLocalScale({-1, 1, 1});
    GameObject *flat = scene.Create("flat");
    flat->GetTransform().SetLocalScale({0, 0, 0});
    GameObject *o = scene.Create("o");
    o->GetTransform().SetLocalPosition({2, 3, 4});
    o->GetTransform().SetLocalEulerAngles({0, 30, 0});

    // Under a mirrored parent the world pose survives, with the flip in the local scale.
    ASSERT_TRUE(o->SetParent(mirror, true));
    ExpectNear(o->GetTransform().Position(), {2, 3, 4});
    // A yaw of 30 degrees turns forward into (0.5, 0, sqrt(3)/2), which is added to (2,3,4).
    // Checking a direction as well as the position catches a flip that was lost in the
    // reparenting.
    ExpectNear(o->GetTransform().TransformPoint({0, 0, 1}), {2.5f, 3, 4 + std::sqrt(3.0f) / 2});
    // A zero-scaled parent cannot keep the world pose: the local values stay.
    glm::vec3 local = o->GetTransform().LocalPosition();
    ASSERT_TRUE(o->SetParent(flat, true));
    ExpectNear(o->GetTransform().LocalPosition(), local);
    ExpectNear(o->GetTransform().Position(), {0, 0, 0});
    // Back to the root: roots are siblings too.
    ASSERT_TRUE(o->SetParent(nullptr, false));
    // The object rejoins the roots at the end, behind mirror and flat.
    EXPECT_EQ(o->GetSiblingIndex(), 2);
    o->SetAsFirstSibling();
    EXPECT_EQ(scene.GetRoot(0), o);
    EXPECT_EQ(scene.Find("/o"), o);
}

TEST(SceneGraph, RectTransformReparentAndPivot) {
    Scene scene;
    GameObject *canvas = scene.Create("Canvas", true);
    canvas->GetRectTransform()->SetSizeDelta({1000, 2000});
    GameObject *panel = canvas->CreateChild("panel", true);
    RectTransform *p = panel->GetRectTransform();
    p->SetSizeDelta({400, 400});
    p->SetAnchoredPosition({100, 0});
    GameObject *item = canvas->CreateChild("item", true);
    RectTransform *r = item->GetRectTransform();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    EXPECT_FLOAT_EQ(r->Size().x, 1000);

    // Keeping the world position: same place, the anchored position follows the new parent.
    item->SetParent(panel, true);
    ExpectNear(r->Position(), {0, 0, 0});
    // The panel sits at x = 100, so staying at world 0 takes an offset of -100 from the panel's
    // centre.
    EXPECT_FLOAT_EQ(r->AnchoredPosition().x, -100);
    EXPECT_FLOAT_EQ(r->Size().x, 400); // stretched over the new parent
    // Not keeping it: the anchored position stays and places it in the new parent.
    item->SetParent(canvas, false);
    ExpectNear(r->LocalPosition(), {-100, 0, 0});
    EXPECT_FLOAT_EQ(r->Size().x, 1000);

    // Moving the panel's pivot moves its rect, and the children placed in it.
    GameObject *child = panel->CreateChild("child", true);
    child->GetRectTransform()->SetAnchors({0, 0}, {0, 0}); // bottom-left corner of the panel
    ExpectNear(child->GetTransform().Position(), {-100, -200, 0});
    // The anchored position stays at (100,0), but it now places the bottom-left corner instead of
    // the centre. The panel's rect moves to x 100 to 500 and y 0 to 400, and the child pinned to
    // that corner moves from (-100,-200) to (100,0).
    p->SetPivot({0, 0});
    ExpectNear(p->GetTransform()->Position(), {100, 0, 0});
    ExpectNear(child->GetTransform().Position(), {100, 0, 0});
}
