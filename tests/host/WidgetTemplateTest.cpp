/*
 * Loads widget templates from JSON text and checks that the values arrive in the right component
 * fields. Each test writes its text into a temporary assets folder, registers the component types
 * and starts a log capture before it loads, since the loader reports bad fields through the log.
 * The first test then instantiates the template and drives the copy, to show that the loaded
 * settings also work at run time. The second feeds in broken fields and checks the messages and
 * what is left of the template.
 */
#include <gtest/gtest.h>

#include "TemplateTestSupport.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsComponents.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/GridLayoutGroup.h"
#include "host/ui/Image.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/RecycleList.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Shadow.h"
#include "host/ui/Text.h"
#include "host/ui/TextMesh.h"
#include "host/ui/UiComponents.h"

using namespace host;

namespace {

// Objects nest through "children", and the names form the paths used with Find, such as
// "btnShop/Text". Components are picked by "type", which must be a registered name. List and
// Viewport have no "rect" key and still get a rect transform under this parent, while road,
// coinCount and CoinRb turn it off with false. Tests below depend on the exact numbers and names,
// so both must change together.
const char *PANEL = R"({
  "rect": true, "size": [900, 1200],
  "components": [
    {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false},
    {"type": "Image", "color": "#FFF4DC", "shape": "RoundedRect", "radius": 40,
     "gradient": ["#FFFFFF", "#E0D0B0"], "outlineWidth": 4, "outlineColor": "#8C8C8C"}
  ],
  "children": [
    {"name": "btnShop", "size": [300, 140],
     "components": [{"type": "Image", "sprite": "Atlas/UI/coin_02a", "imageType": "Filled"},
                    {"type": "Button", "pressedColor": "#C8C8C8"},
                    {"type": "Shadow", "effectColor": "#05650A", "effectDistance": [0, -6]}],
     "children": [{"name": "Text", "components": [{"type": "Text", "text": "Shop", "fontSize": 48, "bold": true,
        "alignment": "MiddleCenter", "bestFit": true, "minSize": 20, "maxSize": 60,
        "outline": {"color": "#000000", "width": 3}}]}]},
    {"name": "LeftPanel", "components": [{"type": "GridLayoutGroup", "cellSize": [160, 150], "spacing": [0, 20],
        "constraint": "FixedColumnCount", "constraintCount": 1, "padding": [0, 0, 10, 0]}]},
    {"name": "List", "components": [{"type": "ScrollRect"}, {"type": "RecycleList", "cellSize": [900, 200], "spacing": 8}],
     "children": [{"name": "Viewport", "children": [{"name": "Content", "children": [{"name": "Cell"}]}]}]},
    {"name": "road", "rect": false, "components": [{"type": "Animator", "default": "Idle", "bools": ["Eating"],
        "transitions": ["Idle>Show?Eating", "Show>Idle"],
        "states": {"Idle": {"loop": true}, "Show": {"length": 0.8, "tracks": {"plane:scale": [0, 0, 0, 0, 0.8, 1, 1, 1]},
                   "events": {"OnShowFinish": 0.8}}}}],
     "children": [{"name": "plane"}]},
    {"name": "FX_box_ui", "components": [{"type": "ParticleSystem", "loop": false, "rate": 0, "bursts": [0, 20],
        "lifetime": [0.4, 0.8], "speed": [300, 500], "gravity": 60, "colorOverLife": ["#FFD700FF", "#FFD70000"],
        "sizeOverLife": [1, 0.2], "sprite": "coin_02a"}]},
    {"name": "coinCount", "rect": false, "components": [{"type": "TextMesh", "text": "+1.2K", "fontSize": 64,
        "characterSize": 0.01, "color": "#FFD700", "anchor": "LowerCenter"}]},
    {"name": "CoinRb", "rect": false, "layer": "ExtraCoin", "components": [
        {"type": "Collider", "shape": "Box", "size": [0.3, 0.04, 0.3]},
        {"type": "Rigidbody", "mass": 0.2, "collisionDetection": "Continuous"}]}
  ]
})";

} // namespace

TEST(WidgetTemplateTest, EveryWidgetReadsItsFieldsFromATemplate) {
    testsupport::TempAssets assets;
    assets.Write("ui/Prefab/WidgetDemo.json", PANEL);
    // Both registrations are needed, because the template mixes UI widgets with a Collider and a
    // Rigidbody.
    RegisterUiComponents();
    RegisterPhysicsComponents();
    // The capture has to exist before the load, or errors logged while reading would be missed.
    LogCapture log;
    // The load path leaves out the .json ending that the file was written with.
    auto tmpl = Resources::Get().LoadTemplate("ui/Prefab/WidgetDemo");
    ASSERT_NE(tmpl, nullptr);
    // On failure the first captured line is printed, which names the offending field more directly
    // than the bare count.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Lines().empty() ? "" : log.Lines()[0].text);

    auto *group = tmpl->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->blocksRaycasts);
    auto *bg = tmpl->GetComponent<Image>();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetStyle().shape, ImageShape::RoundedRect);
    EXPECT_FLOAT_EQ(bg->GetStyle().radius, 40.0f);
    EXPECT_TRUE(bg->GetStyle().gradient);
    EXPECT_FLOAT_EQ(bg->GetStyle().outlineWidth, 4.0f);

    GameObject *shop = tmpl->Find("btnShop");
    ASSERT_NE(shop, nullptr);
    // The template gives one string, "Atlas/UI/coin_02a", which is split into the atlas "UI" and
    // the sprite "coin_02a".
    EXPECT_EQ(shop->GetComponent<Image>()->Atlas(), "UI");
    EXPECT_EQ(shop->GetComponent<Image>()->Sprite(), "coin_02a");
    EXPECT_NE(shop->GetComponent<Button>(), nullptr);
    // The colour is #05650A, so green is the middle pair: 0x65 = 101, and 101 / 255 is about
    // 0.396.
    EXPECT_NEAR(shop->GetComponent<Shadow>()->EffectColor().g, 0x65 / 255.0f, 1e-4f);
    auto *label = tmpl->Find("btnShop/Text")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "Shop");
    EXPECT_TRUE(label->GetSettings().bestFit);
    // The template has no separate on switch for the outline: giving the "outline" object with its
    // colour and width turns it on.
    EXPECT_TRUE(label->GetSettings().outline);
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);

    auto *grid = tmpl->Find("LeftPanel")->GetComponent<GridLayoutGroup>();
    // Cell height 150 plus vertical spacing 20 gives 170, the distance from one row to the next.
    EXPECT_FLOAT_EQ(grid->cellSize.y + grid->spacing.y, 170.0f);
    // Padding is a list of four, and the third entry, 10, ends up in z.
    EXPECT_FLOAT_EQ(grid->padding.z, 10.0f);
    EXPECT_FLOAT_EQ(tmpl->Find("List")->GetComponent<RecycleList>()->spacing, 8.0f);

    auto *anim = tmpl->Find("road")->GetComponent<Animator>();
    ASSERT_NE(anim->Controller(), nullptr);
    ASSERT_NE(anim->Controller()->Find("Show"), nullptr);
    EXPECT_EQ(anim->Controller()->Find("Show")->events.size(), 1u);
    // The strings are read as "from>to?bool". "Idle>Show?Eating" needs the bool Eating, while
    // "Show>Idle" has no condition.
    EXPECT_EQ(anim->Controller()->transitions.size(), 2u);

    auto *ps = tmpl->Find("FX_box_ui")->GetComponent<ParticleSystem>();
    // The flat list [0, 20] is read as one burst made of two numbers, not as two bursts.
    EXPECT_EQ(ps->settings.bursts.size(), 1u);
    // colorOverLife runs from the first colour to the last. The last, #FFD70000, ends in alpha 00,
    // so particles fade out fully.
    EXPECT_FLOAT_EQ(ps->settings.colorEnd.a, 0.0f);
    EXPECT_EQ(tmpl->Find("coinCount")->GetComponent<TextMesh>()->GetText(), "+1.2K");
    auto *rb = tmpl->Find("CoinRb")->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->collisionDetection, CollisionDetection::Continuous);
    EXPECT_FLOAT_EQ(tmpl->Find("CoinRb")->GetComponent<Collider>()->size.y, 0.04f);

    // A live copy plays: the list fills its cells, the animator follows its bool.
    GameObject *live = GameObject::Instantiate(*tmpl);
    auto *list = live->Find("List")->GetComponent<RecycleList>();
    // The template gives neither List nor Viewport a size, so both are set before Init and
    // ShowList, which need a height to work out the visible rows.
    live->Find("List")->GetRectTransform()->SetSize({900, 400});
    live->Find("List/Viewport")->GetRectTransform()->SetSize({900, 400});
    int fills = 0;
    // Fills are counted through the callback, which the list calls once for each cell it shows.
    ASSERT_TRUE(list->Init([&](GameObject *, int) { ++fills; }));
    list->ShowList(10);
    // Rows start every 200 + 8 = 208 units: at 0, 208 and 416. The third lies beyond the 400 high
    // viewport, so two of the ten entries are filled.
    EXPECT_EQ(fills, 2); // 400 / 208: rows 1 and 2
    auto *liveAnim = live->Find("road")->GetComponent<Animator>();
    liveAnim->SetBool("Eating", true);
    // Setting the bool does not need to change the state by itself; the step evaluates the
    // transitions. After 0.1 s the animator must be in Show, whose length is 0.8, and the
    // unconditional "Show>Idle" must not have fired in the same step.
    liveAnim->Step(0.1f);
    EXPECT_EQ(liveAnim->CurrentState(), "Show");
}

TEST(WidgetTemplateTest, BadWidgetFieldsAreReportedWithTheirPath) {
    testsupport::TempAssets assets;
    assets.Write("ui/Prefab/Bad.json", R"({"rect": true, "children": [
        {"name": "a", "components": [{"type": "Image", "fillMethod": "Spiral"}]},
        {"name": "b", "components": [{"type": "Animator", "transitions": ["nonsense"]}]}]})");
    RegisterUiComponents();
    LogCapture log;
    auto tmpl = Resources::Get().LoadTemplate("ui/Prefab/Bad");
    // Bad fields do not make the load fail as a whole, so the template is still returned.
    ASSERT_NE(tmpl, nullptr);
    // The path counts from zero: first child, first component, then the field name. It lets the
    // reader of the log find the spot in the JSON.
    EXPECT_TRUE(log.Contains("/children/0/components/0/fillMethod"));
    EXPECT_TRUE(log.Contains("unknown value \"Spiral\""));
    // The transition text has no ">" to separate its two states, so it can't be split into a from
    // and a to.
    EXPECT_TRUE(log.Contains("bad transition \"nonsense\""));
    EXPECT_EQ(tmpl->Find("a")->GetComponent<Image>(), nullptr); // left out, the object stays
}
