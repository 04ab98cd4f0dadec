// CPU cost of preparing one frame (culling, batching, UI quads, text from the
// layout cache) for 300 models and 300 widgets; no GL.
#include <benchmark/benchmark.h>

#include "RenderBenchScene.h"
#include "host/render/FrameBuilder.h"
#include "host/render/RenderAssets.h"

namespace {

// Fixed sprite and glyph places, as if every glyph were already on its page.
class StubAssets final : public host::RenderAssets {
public:
    const host::SpriteFrame *FindSprite(std::string_view) override { return &m_sprite; }
    float Advance(char32_t, bool) override { return 0.6f; }
    float Ascent() override { return 0.76f; }
    const host::GlyphFrame *FindGlyph(char32_t, int, bool, int) override { return &m_glyph; }

private:
    host::SpriteFrame m_sprite{0, {0, 0, 0.1f, 0.1f}, {128, 128}};
    host::GlyphFrame m_glyph{0, {0, 0, 0.01f, 0.01f}, {8, 12}, {0, -2}};
};

void BM_PrepareFrame300Models300Widgets(benchmark::State &state) {
    host::Scene scene;
    bench::BuildRenderScene(scene, 540, 960);
    StubAssets assets;
    host::FrameBuilder builder;
    host::FramePlan plan;
    builder.Build(scene, 540, 960, &assets, plan); // warm: layouts cached, vectors sized
    for (auto _ : state) {
        builder.Build(scene, 540, 960, &assets, plan);
        benchmark::DoNotOptimize(plan.quads.data());
    }
    state.counters["drawCalls"] = plan.drawCalls;
    state.counters["quads"] = static_cast<double>(plan.quads.size());
    state.counters["instances"] = static_cast<double>(plan.instances.size());
}
BENCHMARK(BM_PrepareFrame300Models300Widgets)->Unit(benchmark::kMicrosecond);

} // namespace
