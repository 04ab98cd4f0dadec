// Scene graph costs: instantiating a 200-object template, a 5-segment Find,
// and a warm ObjectPool Get + Recycle (which must not touch the heap).
#include "framework/ObjectPool.h"
#include "host/AssetRoot.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/TemplateLoader.h"
#include "host/scene/Transform.h"

#include "AllocCounter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// 1 root, 6 panels of 10 rows with 2 children each (6 * 31 = 186), 13 loose objects: 200 in all.
std::string TemplateText200() {
    // The same ten rows are pasted into each of the six panels, so names repeat across panels but
    // not within one.
    std::string rows;
    for (int r = 0; r < 10; ++r) {
        // The comma goes before each entry except the first, because JSON allows none after the
        // last.
        rows += std::string(r ? "," : "") + R"({"name": "Row)" + std::to_string(r) +
                R"(", "position": [0, 1, 0], "children": [{"name": "Icon", "scale": 0.5},
                 {"name": "Label", "rotation": [0, 0, 5]}]})";
    }
    std::string panels;
    for (int p = 0; p < 6; ++p) {
        panels += std::string(p ? "," : "") + R"({"name": "Panel)" + std::to_string(p) +
                  R"(", "children": [)" + rows + "]}";
    }
    // Loose objects join the same array as the panels, and six panels already stand before them,
    // so here the comma is unconditional.
    for (int i = 0; i < 13; ++i) {
        panels += R"(, {"name": "Loose)" + std::to_string(i) + R"("})";
    }
    return R"({"name": "Big", "children": [)" + panels + "]}";
}

// Counts the object itself plus, by recursion, everything below it, so a lone object gives 1 and
// the template 200.
int CountObjects(const host::GameObject &o) {
    int n = 1;
    for (int i = 0; i < o.ChildCount(); ++i) {
        n += CountObjects(*o.GetChild(i));
    }
    return n;
}

std::unique_ptr<host::GameObject> BuildTemplate200() {
    // The callback answers nullptr to whatever it is asked, so the tree comes from this text
    // alone.
    return host::TemplateLoader::Build(TemplateText200(), "bench/Big.json",
                                       [](std::string_view) { return nullptr; });
}

void BM_LoadTemplate200FromJson(benchmark::State &state) {
    // Built outside the loop, so the timing covers loading and not the string building.
    std::string text = TemplateText200();
    for (auto _ : state) {
        // The tree dies at the end of each pass, so its destruction is part of the measured time.
        auto tree =
            host::TemplateLoader::Build(text, "bench/Big.json", [](std::string_view) { return nullptr; });
        benchmark::DoNotOptimize(tree.get());
    }
}
BENCHMARK(BM_LoadTemplate200FromJson);

void BM_CloneTemplate200(benchmark::State &state) {
    auto tmpl = BuildTemplate200();
    // Counted from the built tree rather than written as a constant, so a change to the template
    // text shows up in the report.
    state.counters["objects"] = CountObjects(*tmpl);
    for (auto _ : state) {
        auto copy = tmpl->Clone();
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_CloneTemplate200);

// Copy, attach under a live parent (hooks, transforms) and destroy again.
void BM_InstantiateTemplate200(benchmark::State &state) {
    auto tmpl = BuildTemplate200();
    host::Scene scene;
    host::GameObject *parent = scene.Create("Parent");
    for (auto _ : state) {
        std::unique_ptr<host::GameObject> copy = tmpl->Clone();
        // The parent takes ownership here; live is only borrowed and must not be used after the
        // flush below.
        host::GameObject *live = parent->AddChild(std::move(copy));
        benchmark::DoNotOptimize(live->GetTransform().Position());
        host::GameObject::Destroy(live);
        // Flushing in every pass keeps the cost of destruction inside the timing and stops copies
        // from piling up from one pass to the next.
        scene.FlushDestroyed();
    }
}
BENCHMARK(BM_InstantiateTemplate200);

void BM_Find5Segments(benchmark::State &state) {
    // 10 children per level, the path takes the last child each time.
    host::GameObject root("root");
    // A std::function, since the lambda has to call itself. Only Child_9 is grown at the upper
    // levels, while at depth 2 all ten children are. From depth 5 that makes 10 + 10 + 10 + 10 +
    // 100 = 140 objects below the root, where a full tree would need 111,110.
    std::function<void(host::GameObject *, int)> grow = [&](host::GameObject *o, int depth) {
        if (depth == 0) {
            return;
        }
        for (int i = 0; i < 10; ++i) {
            host::GameObject *c = o->CreateChild("Child_" + std::to_string(i));
            if (i == 9 || depth <= 2) {
                grow(c, depth - 1);
            }
        }
    };
    grow(&root, 5);
    // Made before the allocation count is read, so the string's own memory is not charged to Find.
    const std::string path = "Child_9/Child_9/Child_9/Child_9/Child_9";
    long before = AllocationCount();
    host::GameObject *found = nullptr;
    for (auto _ : state) {
        found = root.Find(path);
        benchmark::DoNotOptimize(found);
    }
    // kAvgIterations divides the difference by the number of iterations, so 0 means that no lookup
    // allocated.
    state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                           benchmark::Counter::kAvgIterations);
    // A failed lookup may stop early and look fast, so it is reported as an error instead of a
    // time.
    if (!found) {
        state.SkipWithError("path not found");
    }
}
BENCHMARK(BM_Find5Segments);

void BM_PoolGetRecycleWarm(benchmark::State &state) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("stackyard_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Prefab/Coins");
    // The stream is a temporary, closed at the end of this statement, so the JSON is fully on disk
    // before the pool asks for it.
    std::ofstream(dir / "Prefab/Coins/CoinRb.json")
        << R"({"children": [{"name": "Mesh"}, {"name": "Shadow"}]})";
    host::SetAssetRoot(dir.string());
    ObjectPool &pool = ObjectPool::Instance();
    pool.Init();
    host::GameObject *pile = host::Scene::Main().Create("Pile");
    // Warm up: one instance made, recycled and taken again.
    pool.Recycle(pool.Get("Coins", "CoinRb", &pile->GetTransform(), true), true);
    // Uses the short overload that the loop times, so its first-use costs also fall before the
    // count.
    pool.Recycle(pool.Get("CoinRb", &pile->GetTransform(), true), true);
    long before = AllocationCount();
    for (auto _ : state) {
        host::GameObject *coin = pool.Get("CoinRb", &pile->GetTransform(), true);
        pool.Recycle(coin, true);
        benchmark::DoNotOptimize(coin);
    }
    state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                           benchmark::Counter::kAvgIterations);
    fs::remove_all(dir);
}
BENCHMARK(BM_PoolGetRecycleWarm);

} // namespace
