// UI costs per frame: 200 running tweens, laying out a 300-widget window after a
// resize, and hit-testing a tap on it.
#include <benchmark/benchmark.h>

#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/GridLayoutGroup.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/TweenRunner.h"
#include "host/ui/UiSystem.h"
#include "host/ui/VerticalLayoutGroup.h"

namespace {

using namespace host;

constexpr float DT = 1.0f / 60.0f;

void BM_Frame200ActiveTweens(benchmark::State &state) {
    // The main scene is shared by the benchmarks here, and the library may call each function
    // several times, so each run starts by emptying it.
    Scene::Main().Clear();
    std::vector<GameObject *> objects;
    for (int i = 0; i < 200; ++i) {
        GameObject *go = Scene::Main().Create("Fx", true);
        go->AddComponent<CanvasGroup>();
        objects.push_back(go);
    }
    TweenRunner &r = TweenRunner::Main();
    auto startAll = [&] {
        // The remainder by 4 gives 50 tweens of each kind. Each lasts a million seconds, which is
        // 60 million frames at DT, so none should finish while the loop runs and the load stays
        // constant.
        for (int i = 0; i < 200; ++i) {
            Transform &t = objects[static_cast<size_t>(i)]->GetTransform();
            switch (i % 4) {
            case 0:
                r.LocalMove(t, {100, 50, 0}, 1e6f);
                break;
            case 1:
                r.Scale(t, 2.0f, 1e6f).SetEase(Ease::InOutQuad);
                break;
            case 2:
                r.Fade(*objects[static_cast<size_t>(i)]->GetComponent<CanvasGroup>(), 0.0f, 1e6f)
                    .SetUnscaled();
                break;
            default: {
                const glm::vec3 path[] = {{1, 2, 99}, {2, 1, 99}, {3, 2, 99}, {4, -1, 99}};
                r.Path(t, path, 1e6f, 10);
                break;
            }
            }
        }
    };
    startAll();
    for (auto _ : state) {
        r.Update(DT, DT);
    }
    // Should read 200; less would mean that some tweens ended and the time covers a lighter load.
    state.counters["tweens"] = r.ActiveCount();
}

// Short tweens that finish and are replaced every few frames: the pool at work.
void BM_Frame200TweensWithTurnover(benchmark::State &state) {
    Scene::Main().Clear();
    std::vector<GameObject *> objects;
    for (int i = 0; i < 200; ++i) {
        objects.push_back(Scene::Main().Create("Coin"));
    }
    TweenRunner &r = TweenRunner::Main();
    std::vector<Tween> tweens(200);
    for (auto _ : state) {
        for (size_t i = 0; i < 200; ++i) {
            // Relies on a default Tween being inactive: that is what starts all 200 in the first
            // frame.
            if (!tweens[i].IsActive()) {
                // A tenth of a second is about six frames at DT. The tweens start together and so
                // end together, which makes the replacements come in bursts of 200 and not evenly
                // spread.
                tweens[i] = r.LocalMoveY(objects[i]->GetTransform(), 1.0f, 0.1f);
            }
        }
        r.Update(DT, DT);
    }
    // Tweens started keep adding up with the iterations, so a slot count that stays near 200 shows
    // that finished slots are reused.
    state.counters["slots"] = r.SlotCount();
}

// A list window: a panel with a 5-column grid of 60 cards, each a button with an icon,
// a name, a value and a badge (300 widgets), laid out again after a window resize.
GameObject *BuildWindow() {
    Scene::Main().Clear();
    GameObject *canvas = Scene::Main().Create("Canvas", true);
    canvas->AddComponent<Canvas>();
    GameObject *panel = canvas->CreateChild("Panel", true);
    RectTransform *prt = panel->GetRectTransform();
    // Anchored to the parent's opposite corners, the panel follows the canvas size, so a resize
    // reaches the grid. The negative size delta leaves a margin.
    prt->SetAnchors({0, 0}, {1, 1});
    prt->SetSizeDelta({-40, -200});
    auto *grid = panel->AddComponent<GridLayoutGroup>();
    // Five columns take 5 * 190 + 4 * 10 = 990 units, and 60 cards then fill 12 rows.
    grid->cellSize = {190, 260};
    grid->spacing = {10, 10};
    for (int i = 0; i < 60; ++i) {
        GameObject *card = panel->CreateChild("Card", true);
        card->AddComponent<Image>();
        card->AddComponent<Button>();
        auto *column = card->AddComponent<VerticalLayoutGroup>();
        column->spacing = 4;
        column->childControlWidth = true;
        for (const char *name : {"Icon", "Name", "Value", "Badge"}) {
            GameObject *part = card->CreateChild(name, true);
            part->GetRectTransform()->SetSize({150, 50});
            // The first letter picks the kind of part: Icon and Badge become images, Name and
            // Value become texts.
            if (name[0] == 'I' || name[0] == 'B') {
                part->AddComponent<Image>();
            } else {
                part->AddComponent<Text>()->SetText("Level 25 x1000");
            }
        }
    }
    // The scene keeps the window; the pointer is good until the next Clear.
    return canvas;
}

// Canvases are fitted first, since the groups arrange their children inside rectangles that depend
// on the canvas size. The window has 61 groups: the grid and one column per card.
void LayoutAll(GameObject *canvas) {
    UiSystem::Main().FitCanvases();
    std::vector<LayoutGroup *> groups;
    canvas->GetComponentsInChildren<LayoutGroup>(groups);
    for (LayoutGroup *g : groups) {
        g->LayoutNow();
    }
}

void BM_Layout300WidgetWindow(benchmark::State &state) {
    GameObject *canvas = BuildWindow();
    bool wide = false;
    for (auto _ : state) {
        // Switching sizes makes every pass a real resize; with one fixed size, later passes could
        // find nothing changed. The first pass is the wide one.
        wide = !wide;
        UiSystem::Main().SetScreenSize(wide ? glm::vec2(1080, 1620) : glm::vec2(540, 960));
        LayoutAll(canvas);
        benchmark::DoNotOptimize(canvas->Find("Panel")->GetChild(59)->GetTransform().Position());
    }
    // A constant, not a count: 60 cards with 4 parts each make 60 * 5. Keep it in step with
    // BuildWindow.
    state.counters["widgets"] = 300;
}

void BM_HitTest300WidgetWindow(benchmark::State &state) {
    GameObject *canvas = BuildWindow();
    // Set before the layout because the UI system is shared and may still hold the size another
    // benchmark left.
    UiSystem::Main().SetScreenSize({540, 960});
    LayoutAll(canvas);
    // The tap point is taken from the card's position after layout, so it stays on the card if
    // sizes change. Counting from 0, card 57 in five columns is row 11, column 2, so the tap falls
    // near the end of the list.
    glm::vec2 at =
        UiSystem::Main().UiWorldToScreen(canvas->Find("Panel")->GetChild(57)->GetTransform().Position());
    for (auto _ : state) {
        benchmark::DoNotOptimize(UiSystem::Main().Raycast(at));
    }
}

} // namespace

// For scale, one frame at DT is about 16,667 microseconds.
BENCHMARK(BM_Frame200ActiveTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame200TweensWithTurnover)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout300WidgetWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTest300WidgetWindow)->Unit(benchmark::kMicrosecond);
