// Offscreen frames at 540x960 of 200 meshes, 300 particles and a full-screen interface, against the
// 16.7 ms budget of 60 frames a second. Each frame ends with glFinish so the GPU's work is counted.
// An empty frame (clear and present only) is measured in the same run as the baseline.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#if MR_HAVE_UI
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#endif

using namespace engine;

namespace {

// RunFrames divides the p50 and p99 frame times by this, so a ratio of 1.0 is a frame of 16.67 ms
// and one of 25 ms reads 1.5.
constexpr double kBudgetMs = 1000.0 / 60.0;

class Spin : public Component {
 public:
  float speed = 45;
  // The step is a fixed 1/60, not the measured frame time, so a slow machine draws the same poses
  // as a fast one. At speed 45 that is 0.75 a frame.
  void Update() override { transform().Rotate({0, speed * (1.0f / 60), 0}); }
};

void BuildScene(World& w, bool full) {
  GameObject* cam = w.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPositionAndRotation({0, 26, -28}, Quat::Euler(45, 0, 0));
  auto* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::Gradient;
  // The camera stays in both scenes, so the baseline still clears and presents.
  if (!full) return;
  w.CreateObject("Sun")->AddComponent<Light>()->transform().SetRotation(Quat::Euler(55, -35, 0));
  // These five meshes are shared by all 200 renderers, while each renderer gets its own material.
  std::shared_ptr<Mesh> meshes[] = {Mesh::Capsule(0.5f, 1.6f), Mesh::Sphere(0.6f), Mesh::Box(), Mesh::Cylinder(0.4f, 1.2f),
                                    Mesh::RoundedBox({1, 1, 1}, 0.2f)};
  for (int i = 0; i < 200; ++i) {
    GameObject* go = w.CreateObject("Mesh");
    // The grid has 14 columns, and the integer division i / 14 picks the row. For i = 199 that is
    // column 3, row 14: x = -5.5, z = 13.2.
    go->transform().SetPosition({static_cast<float>(i % 14) * 1.5f - 10, 0.8f, static_cast<float>(i / 14) * 1.8f - 12});
    // The remainder is taken before the base is added, so i = 1 gives 0x30A7E5 and the largest
    // possible value is 0x314FFE, still within 24 bits. No two of the 200 values are equal.
    auto mat = std::make_shared<Material>("m", Color::Hex(0x3080F0 + static_cast<uint32_t>(i) * 9973u % 0xCF0F));
    go->AddComponent<MeshRenderer>(meshes[i % 5], mat);
    go->AddComponent<Spin>()->speed = 20.0f + i % 7 * 10;
    if (i % 2 == 0) go->AddComponent<BlobShadow>();
  }
  for (int k = 0; k < 2; ++k) {
    GameObject* go = w.CreateObject("Fx");
    go->transform().SetPosition({k * 8.0f - 4, 1, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    // The cap equals the single burst at time 0, and the rate is zero. With the long lifetime, two
    // systems hold a steady 300 particles instead of a count that drifts during the timing.
    ps->main.maxParticles = 150;
    ps->main.startLifetime = 100;
    ps->main.startSpeed = 0.5f;
    ps->main.startSize = 0.6f;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 150}};
    ps->shape.shape = ParticleShape::Sphere;
    ps->shape.radius = 3;
  }
#if MR_HAVE_UI
  using namespace ui;
  GameObject* canvas = w.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* bg = w.CreateObject("Panel", &canvas->transform())->AddComponent<RectTransform>();
  bg->Stretch({40, 40}, {40, 40});
  bg->gameObject().AddComponent<Image>(SpriteShape::Panel)->color = Color{1, 1, 1, 0.35f};
  for (int i = 0; i < 16; ++i) {
    auto* b = w.CreateObject("Button", &bg->transform())->AddComponent<RectTransform>();
    // Two columns by eight rows: i / 2 is an integer division, so i = 15 lands at 0.75, 0.8.
    b->Place({i % 2 ? 0.75f : 0.25f, 0.1f + 0.1f * (i / 2)}, {400, 150});
    b->gameObject().AddComponent<Image>(SpriteShape::Button)->color = Color::Hex(0xFFB703);
    b->gameObject().AddComponent<Button>();
    auto* t = w.CreateObject("Label", &b->transform())->AddComponent<RectTransform>();
    t->Stretch();
    t->gameObject().AddComponent<Text>(i % 2 ? "Buy hero" : "Upgrade")->fontSize = 52;
  }
#endif
}

// Resident and peak resident memory of the process, in MB (Linux /proc).
double ProcStatusMb(const char* field) {
  // Without /proc the result is 0, so the memory figures read zero and the benchmark still runs.
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  const size_t n = std::strlen(field);
  // The extra 1 skips the colon after the field name; atof then passes over the blanks and stops
  // at the unit.
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0) kb = std::atof(line + n + 1);
  std::fclose(f);
  return kb / 1024;
}

void RunFrames(benchmark::State& state, bool full, int msaa = 4) {
  Paths::SetDataPath(MR_DATA_DIR);
  // Read before the world and the application exist, so the later difference includes what both
  // allocate.
  const double before = ProcStatusMb("VmRSS");
  World world;
  AppOptions o;
  o.backend = Backend::Offscreen;
  o.msaaSamples = msaa;
  Application app(o);
  std::string why;
  if (!app.Init(world, &why)) {
    state.SkipWithError(("no offscreen GL: " + why).c_str());
    return;
  }
  BuildScene(world, full);
  // The empty frame measures the rasteriser's own share of memory: no cached scenery of the renderer's.
  RenderSystem::SetPlainPath(!full);
  for (int i = 0; i < 10; ++i) app.Frame();  // uploads and caches out of the timing
  // Drains the warm-up's GPU work, which the first timed frame would otherwise wait for.
  gl::glFinish();
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    app.Frame();
    gl::glFinish();
    // The clock is read before push_back runs, so growth of the vector stays out of the sample.
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // The setting is static and outlives this application, so it is put back for the next benchmark
  // in the process.
  RenderSystem::SetPlainPath(false);
  // Must come before the ratios, which read p99_ms and p50_ms from the counters.
  mrbench::FramePercentiles(state, ms);
  state.counters["p99_per_budget"] = state.counters["p99_ms"].value / kBudgetMs;
  state.counters["p50_per_budget"] = state.counters["p50_ms"].value / kBudgetMs;
  // These figures describe the last frame drawn, not a sum over the run.
  const RenderStats& st = RenderSystem::LastStats();
  state.counters["draws"] = st.drawCalls;
  state.counters["meshes"] = st.meshRenderers;
  state.counters["particles"] = st.particles;
  if (!full) {
    // What the rasteriser itself holds for a 540x960 frame: its libraries, threads and bins, the frame
    // target. Meaningful when this benchmark is the first of its process.
    const double share = ProcStatusMb("VmHWM") - before;
    state.counters["rasteriser_share_mb"] = share;
    std::printf("rasteriser share: %.0f MB (peak RSS %.0f MB, %.0f MB before the GL context)\n", share,
                ProcStatusMb("VmHWM"), before);
  }
}

void BM_EmptyFrame_540x960(benchmark::State& state) { RunFrames(state, false); }
void BM_FullFrame_540x960(benchmark::State& state) { RunFrames(state, true); }
void BM_FullFrame_540x960_NoMsaa(benchmark::State& state) { RunFrames(state, true, 0); }
// Registered first, so by default it runs before the full scenes can raise the process's peak
// memory.
BENCHMARK(BM_EmptyFrame_540x960)->Iterations(120)->Unit(benchmark::kMillisecond);
// With 240 samples, only two or three frames lie above the p99.
BENCHMARK(BM_FullFrame_540x960)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrame_540x960_NoMsaa)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace

MR_BENCHMARK_MAIN()
