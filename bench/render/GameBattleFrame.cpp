// The game's own battle frame, as --offscreen renders it: the main scene from a saved profile with 15
// heroes against 15 monsters, the run phase played by its pilot first, the fight pressed once the
// units stand on the board, then frames of the battle timed to glFinish. The run frame is the same
// game's run, timed while the master runs past cages and obstacles with pets behind and balls thrown.
//
// Their pixels are checked: the last timed frame is drawn again on the renderer's plain path (no cached
// scenery) and the two images must match, so a faster frame that draws less fails; and the battle on
// screen must be the full one (30 units, particles flying), the run a busy one (pets, gates, obstacles,
// balls in flight).
// MR_RENDER_BENCH_QUALITY=low|high|auto sets the graphics quality (auto by default, as the game starts).
// MR_RENDER_BENCH_FRAMES sets the timed frames, MR_RENDER_BENCH_PNG=prefix writes both images,
// MR_RENDER_BENCH_DUMP=1 lists the triangles of every mesh part at the detail it is drawn,
// MR_RENDER_BENCH_HOLDERS=1 what holds the memory (RSS at each step, the CPU copies the game keeps, the
// allocator's figures).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include "bench/BenchMain.h"
#include "bench/LineUp.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Camera.h"
#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Png.h"
#include "engine/render/Gl.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiRenderer.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/feedback/SoundManager.h"
#include "game/run/Obstacle.h"
#include "game/run/RunAssembly.h"
#include "game/run/RunPilot.h"
#include "game/run/ZuboGate.h"
#include "game/run/ZuboMasterManager.h"
#include "game/run/ZuboballBullet.h"
#include "game/scenes/FirstStartPilot.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/PrivacyAddresses.h"

namespace {

// Past the authored levels, not a fifth one, with its monsters stored in the profile (a retry's layout).
constexpr int kLevel = 33;

constexpr int kWarmFrames = 60;    // after the fight is pressed: units run in, first hits, uploads
constexpr int kTimedFrames = 300;  // five seconds of the battle

double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

double RssMb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

long PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

bool ShowHolders() { return std::getenv("MR_RENDER_BENCH_HOLDERS") != nullptr; }

void Step(const char* when) {
  if (ShowHolders()) std::fprintf(stderr, "%s: RSS %.0f MB, peak %ld MB\n", when, RssMb(), PeakRssMb());
}

// What the CPU keeps beside the GL: meshes by the root that shows them, the text cache, the atlas, sounds.
void PrintHolders(const engine::World& world, const engine::audio::AudioLibrary& sounds) {
  std::set<const engine::Mesh*> seen;
  std::map<std::string, std::pair<int, size_t>> byRoot;
  size_t indexBytes = 0;
  for (engine::Renderer* r : engine::Renderer::All(world)) {
    auto* mr = dynamic_cast<engine::MeshRenderer*>(r);
    if (!mr) continue;
    for (const engine::Mesh* m : {mr->mesh.get(), mr->lowDetailMesh.get(), mr->lowQualityMesh.get(), mr->farMesh.get()}) {
      if (!m || !seen.insert(m).second) continue;
      auto& e = byRoot[mr->transform().Root()->gameObject().Name()];
      e.first += 1;
      e.second += m->vertices.capacity() * sizeof(engine::Vec3) + m->normals.capacity() * sizeof(engine::Vec3) +
                  m->colors.capacity() * sizeof(engine::Color) + m->uvs.capacity() * sizeof(engine::Vec2) +
                  m->triangles.capacity() * sizeof(uint32_t);
      indexBytes += m->triangles.capacity() * sizeof(uint32_t);
    }
  }
  size_t meshBytes = 0;
  for (auto& [root, e] : byRoot) {
    std::fprintf(stderr, "  meshes of %s: %d, %.2f MB on the CPU\n", root.c_str(), e.first, e.second / 1048576.0);
    meshBytes += e.second;
  }
  size_t texts = 0;
  const size_t textBytes = engine::ui::TextRasterizer::CacheBytes(&texts);
  size_t atlas = 0;
  if (auto a = engine::ui::SpriteAtlas::Texture(); a && !a->Released()) {
    atlas = a->Pixels().capacity();
    for (auto& level : a->MipLevels()) atlas += level.capacity();
  }
  size_t sound = 0;
  for (auto& k : sounds.Keys())
    if (auto c = sounds.Find(k)) sound += c->samples.capacity() * sizeof(float);
  const struct mallinfo2 mi = mallinfo2();
  std::fprintf(stderr,
               "holders: meshes on the CPU %.1f MB (%zu, indices %.1f MB), text cache %.1f MB (%zu), atlas on the CPU "
               "%.1f MB, sounds %.1f MB; GL meshes %.1f MB, GL textures %.1f MB; malloc in use %.1f MB, mapped %.1f MB, "
               "free %.1f MB\n",
               meshBytes / 1048576.0, seen.size(), indexBytes / 1048576.0, textBytes / 1048576.0, texts,
               atlas / 1048576.0, sound / 1048576.0, engine::RenderSystem::LastStats().meshGpuBytes / 1048576.0,
               engine::RenderSystem::LastStats().textureGpuBytes / 1048576.0, mi.uordblks / 1048576.0,
               mi.hblkhd / 1048576.0, mi.fordblks / 1048576.0);
}

class GameBattleFrame {
 public:
  // The game started on the saved line-up, its pilot steering the run; the run begins on its own.
  bool Start(std::string& why) {
    dir_ = bench::OpenProfileFolder("mr_render_");
    UserData d = GameUtility::LoadPlayerData();
    d.gameIndex = d.indexOfMonsterData = kLevel;
    d.firstInGame = false;
    bench::PlaceHeroes(d);
    bench::PlaceMonsters(d);
    // Every hero already seen, so no "new hero" card covers the board.
    d.lookedHero.emplace();
    d.purchasedHero.emplace();
    for (const char* kind : {"M", "R"})
      for (int lv = 1; lv <= 12; ++lv) {
        std::string name = std::string("Hero_") + kind + "_Lv" + std::to_string(lv);
        d.lookedHero->push_back(name);
        d.purchasedHero->push_back(name);
      }
    GameUtility::SavePlayerData(d);

    engine::Time::Of(world_).Reset();
    engine::Random::Of(world_).InitState(1);
    // What app/Run.cpp sets up for --offscreen, in its order.
    engine::ads::AdConfig adConfig;
    adConfig.watchMode = engine::ads::AdWatchMode::Watch;
    engine::ads::LocalAdServices::LoadConfig(engine::Paths::DataPath(), engine::Paths::PersistentDataPath(), adConfig, &why);
    engine::AppOptions o;
    o.backend = engine::Backend::Offscreen;
    o.quality = engine::Quality::Auto;
    if (const char* q = std::getenv("MR_RENDER_BENCH_QUALITY"); q && !engine::ParseQuality(q, o.quality)) {
      why = std::string("MR_RENDER_BENCH_QUALITY: not low, high or auto: ") + q;
      return false;
    }
    rssBeforeGl = RssMb();
    app_ = std::make_unique<engine::Application>(o);
    if (!app_->Init(world_, &why)) return false;
    auto& mixer = world_.Emplace<engine::audio::Mixer>();
    mixer.Open(std::make_unique<engine::audio::HeadlessAudioBackend>(/*keepSamples=*/false));
    mixer.SetTimeSource([this] { return engine::Time::Of(world_).Elapsed(); });
    sounds_.Load(engine::Paths::DataPath());
    SoundManager::library = &sounds_;
    PrivacyAddresses::SetShared(PrivacyAddresses::Load(engine::Paths::DataPath(), &why));
    haptics_.SetTimeSource([this] { return engine::Time::Of(world_).Elapsed(); });
    engine::services::Haptics::Lend(world_, &haptics_);
    engine::TweenManager::Attach(world_);
    engine::AnimatorSystem::Attach(world_);
    engine::SceneManager::Of(world_);
    auto& ads = world_.Emplace<engine::ads::LocalAdServices>(engine::Preferences::Of(world_), adConfig);
    ads.network.Attach(world_);
    RegisterGameScenes(world_);
    engine::SceneManager::Of(world_).LoadSceneNow("Loading");
    firstStart_.pressFight = false;
    firstStart_.pace = 90;
    app_->beforeFrame = [this] {
      world_.Get<engine::audio::Mixer>().Advance(1.0 / 60);
      firstStart_.Step(world_);
      ZuboMasterManager* master = ZuboMasterManager::Instance(world_);
      if (master && !master->GetComponent<RunPilot>()) RunAssembly::AddPilot(*master);
    };
    return true;
  }

  // Frames until the master, a pet freed from a cage behind it, throws at the next cage's gate.
  bool ToRun(std::string& why) {
    if (!Start(why)) return false;
    bool freed = false, throwing = false;
    for (int f = 0; f < 60 * 120 && !freed; ++f) {
      app_->Frame();
      const ZuboMasterManager* master = ZuboMasterManager::Instance(world_);
      const bool was = throwing;
      throwing = master && master->isThrowZuboBall;
      freed = throwing && !was && master->isRunning && !master->isSuccessRun && !master->isDeath && !master->pets.empty();
    }
    if (!freed) {
      why = "the run never threw at a gate with a pet behind";
      return false;
    }
    engine::gl::glFinish();
    return true;
  }

  bool SetUp(std::string& why) {
    if (!Start(why)) return false;
    for (int f = 0; f < 60 * 120 && !Fought(); ++f) {
      app_->Frame();
      GameStartUIHandler* start = GamePlayUIController::Instance(world_) ? GamePlayUIController::Instance(world_)->gameStartUIHandler : nullptr;
      if (Ready() && start && start->IsOpen() && FirstStartPilot::ReadyToFight(world_) && !start->Fought()) start->StartBtn();
    }
    Step("fight pressed");
    if (!Fought()) {
      why = "the fight was never pressed";
      return false;
    }
    for (int f = 0; f < kWarmFrames; ++f) app_->Frame();
    engine::gl::glFinish();
    std::fprintf(stderr, "battle on screen after %lld frames\n", static_cast<long long>(app_->FramesRun()));
    Step("battle on screen");
    return true;
  }

  ~GameBattleFrame() {
    SoundManager::library = nullptr;
    engine::services::Haptics::Lend(world_, nullptr);
    if (app_) app_->Shutdown();
    std::filesystem::remove_all(dir_);
  }

  double TimedFrame() {
    auto t0 = std::chrono::steady_clock::now();
    app_->Frame();
    engine::gl::glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

  double rssBeforeGl = 0;
  const engine::audio::AudioLibrary& Sounds() const { return sounds_; }

  int UnitsAlive() const {
    int n = 0;
    if (MatchManager* mm = MatchManager::Instance(world_))
      for (auto* list : {&mm->herosInMatch, &mm->monstersInMatch})
        for (CharacterStats* u : *list) n += u->health > 0;
    return n;
  }

  // The frame just made against the same moment drawn again on the plain path. Returns the share of
  // pixels off by more than a little, and the largest difference in `worst`.
  double CompareWithPlainPath(int& worst, std::vector<uint8_t>& fast, std::vector<uint8_t>& plain, int& w, int& h) {
    app_->ReadFrame(fast, w, h);
    engine::RenderSystem::SetPlainPath(true);
    engine::RenderSystem::RenderFrame();
    engine::ui::UiRenderer::Draw(world_);
    app_->ReadFrame(plain, w, h);
    engine::RenderSystem::SetPlainPath(false);
    size_t off = 0;
    worst = 0;
    for (size_t i = 0; i < fast.size(); i += 4) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(fast[i + c]) - int(plain[i + c])));
      worst = std::max(worst, d);
      off += d > 24;
    }
    return fast.empty() ? 1.0 : static_cast<double>(off) / (fast.size() / 4);
  }
  engine::World& World() { return world_; }

 private:
  bool Fought() const {
    GamePlayUIController* router = GamePlayUIController::Instance(world_);
    return router && router->gameStartUIHandler && router->gameStartUIHandler->Fought();
  }
  bool Ready() const {
    MatchManager* board = MatchManager::Instance(world_);
    return board && GameManager::Instance(world_) && !board->herosInMatch.empty() && !board->monstersInMatch.empty();
  }

  std::filesystem::path dir_;
  engine::World world_;
  std::unique_ptr<engine::Application> app_;
  engine::audio::AudioLibrary sounds_;
  engine::services::RecordingHaptics haptics_;
  FirstStartPilot firstStart_;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// The timed frames' figures, what they drew at most, and their pixels against the plain path. False (the
// bench skipped with the reason) when the frame drew something other than the plain path does.
struct Timed {
  std::vector<double> ms, triangles, draws;
  engine::RenderStats most{};
  int redraws = 0;
  double cpu0 = ProcessCpuMs();

  void Add(double frameMs) {
    ms.push_back(frameMs);
    const engine::RenderStats& st = engine::RenderSystem::LastStats();
    triangles.push_back(st.triangles);
    draws.push_back(st.drawCalls);
    most.drawCalls = std::max(most.drawCalls, st.drawCalls);
    redraws += st.sceneryRedraws;
    most.triangles = std::max(most.triangles, st.triangles);
    most.particles = std::max(most.particles, st.particles);
    most.meshRenderers = std::max(most.meshRenderers, st.meshRenderers);
  }

  bool Report(benchmark::State& state, GameBattleFrame& game) {
    const double cpuPerFrame = (ProcessCpuMs() - cpu0) / std::max<size_t>(1, ms.size());
    // The frames' own peak, set-up included; the pixel check below draws a frame the game never draws.
    const long peak = PeakRssMb();
    Step("timed frames drawn");
    std::vector<uint8_t> fast, plain;
    int worst = 0, w = 0, h = 0;
    const double off = game.CompareWithPlainPath(worst, fast, plain, w, h);
    Step("pixel check done");
    if (ShowHolders()) PrintHolders(game.World(), game.Sounds());
    if (const char* dump = std::getenv("MR_RENDER_BENCH_PNG")) {
      engine::WritePng(std::string(dump) + "_fast.png", w, h, 4, fast);
      engine::WritePng(std::string(dump) + "_plain.png", w, h, 4, plain);
    }
    mrbench::FramePercentiles(state, ms);
    // Every thread's, the rasteriser's included: steadier than the wall clock on a shared machine.
    state.counters["cpu_ms_per_frame"] = cpuPerFrame;
    // The most in one frame (a redraw of the still scenery included) and the typical frame's.
    state.counters["draws"] = most.drawCalls;
    state.counters["triangles"] = most.triangles;
    state.counters["draws_p50"] = Median(draws);
    state.counters["triangles_p50"] = Median(triangles);
    state.counters["particles"] = most.particles;
    state.counters["meshes"] = most.meshRenderers;
    state.counters["scenery_redraws"] = redraws;
    state.counters["coarse_meshes"] = engine::QualitySettings::Of(game.World()).CoarseMeshes();
    state.counters["mesh_gpu_mb"] = engine::RenderSystem::LastStats().meshGpuBytes / 1048576.0;
    state.counters["texture_gpu_mb"] = engine::RenderSystem::LastStats().textureGpuBytes / 1048576.0;
    state.counters["pixels_off"] = off;
    state.counters["peak_rss_mb"] = static_cast<double>(peak);
    std::printf("peak RSS: %ld MB (%.0f MB before the GL context; %ld MB with the pixel check after the frames)\n",
                peak, game.rssBeforeGl, PeakRssMb());
    state.counters["rss_before_gl_mb"] = game.rssBeforeGl;
    // Off by a little: the plain path lights, filters and rounds the same, so only what one path drew and
    // the other did not shows; a share of a thousandth allows for edge samples.
    if (off > 0.001) {
      char msg[128];
      std::snprintf(msg, sizeof msg, "the frame differs from the plain path: %.4f of its pixels, by up to %d", off, worst);
      state.SkipWithError(msg);
      return false;
    }
    return true;
  }
};

// The triangles of every mesh part in view at the detail it is drawn, by the root that shows it; still
// scenery apart, as it comes from the cache while the camera stands.
void DumpTriangles(engine::World& world) {
  engine::Camera* cam = engine::Camera::Main(world);
  const engine::Mat4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
  auto inView = [&vp](const engine::Bounds& b) {
    for (int i = 0; i < 3; ++i)
      for (float s : {1.0f, -1.0f}) {
        float p[4];
        for (int c = 0; c < 4; ++c) p[c] = vp(3, c) + s * vp(i, c);
        const float l = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (l > 0 && (p[0] * b.center.x + p[1] * b.center.y + p[2] * b.center.z + p[3]) / l < -b.extents.Length())
          return false;
      }
    return true;
  };
  struct Row {
    int count = 0, triangles = 0;
    float pixels = 0;  // the largest across on screen
  };
  std::map<std::string, Row> by;
  for (engine::Renderer* r : engine::Renderer::All(world)) {
    auto* mr = dynamic_cast<engine::MeshRenderer*>(r);
    if (!mr || !mr->IsActiveAndEnabled() || !mr->mesh || !inView(mr->WorldBounds())) continue;
    engine::Bounds b = mr->WorldBounds();
    float depth = engine::Vec3::Dot(b.center - cam->transform().Position(), cam->transform().Forward());
    float px = 2 * b.extents.Length() * cam->PixelHeight() / (2 * std::tan(cam->fieldOfView * 3.14159f / 360)) / depth;
    const bool lowQuality = engine::QualitySettings::Of(world).CoarseMeshes();
    const bool far = lowQuality && mr->farMesh && px < mr->farBelowPixels;
    const bool rough = !far && lowQuality && mr->lowQualityMesh &&
                       (mr->lowQualityBelowPixels <= 0 || px < mr->lowQualityBelowPixels);
    const bool low = !far && !rough && mr->lowDetailMesh && mr->lowDetailBelowPixels > 0 &&
                     (lowQuality || px < mr->lowDetailBelowPixels);
    auto& e = by[mr->transform().Root()->gameObject().Name() + "/" + mr->gameObject().Name() +
                 (far ? " (far)" : rough ? " (rough)" : low ? " (coarse)" : "") + (mr->staticScenery ? " (still)" : "")];
    e.count += 1;
    e.pixels = std::max(e.pixels, px);
    e.triangles += (far ? mr->farMesh : rough ? mr->lowQualityMesh : low ? mr->lowDetailMesh : mr->mesh)->TriangleCount();
  }
  for (auto& [k, v] : by) std::fprintf(stderr, "%8d tris %4d x %s, up to %.0f px\n", v.triangles, v.count, k.c_str(), v.pixels);
}

void BM_GameBattleFrame_540x960(benchmark::State& state) {
  GameBattleFrame battle;
  std::string why;
  if (!battle.SetUp(why)) {
    state.SkipWithError(("no game battle: " + why).c_str());
    return;
  }
  const int aliveAtStart = battle.UnitsAlive();
  Timed timed;
  for (auto _ : state) timed.Add(battle.TimedFrame());
  if (std::getenv("MR_RENDER_BENCH_DUMP")) DumpTriangles(battle.World());
  state.counters["units_alive"] = aliveAtStart;
  if (!timed.Report(state, battle)) return;
  if (aliveAtStart < 20 || timed.most.particles == 0)
    state.SkipWithError("the battle on screen is not the 15-against-15 one the bench means to draw");
}

// The run as the game shows it: the road, cages with their gates, obstacles, the master with pets behind
// and the balls it throws, timed while the run goes on.
void BM_RunFrame_540x960(benchmark::State& state) {
  GameBattleFrame game;
  std::string why;
  if (!game.ToRun(why)) {
    state.SkipWithError(("no game run: " + why).c_str());
    return;
  }
  engine::World& world = game.World();
  auto active = [&world](auto* none) {
    int n = 0;
    for (auto* c : world.FindObjectsOfType<std::remove_pointer_t<decltype(none)>>()) n += c->IsActiveAndEnabled();
    return n;
  };
  Timed timed;
  size_t pets = 0;
  int balls = 0, gates = 0, obstacles = 0;
  bool ran = true;
  for (auto _ : state) {
    timed.Add(game.TimedFrame());
    const ZuboMasterManager* master = ZuboMasterManager::Instance(world);
    ran = ran && master && master->isRunning && !master->isDeath && !master->isSuccessRun;
    if (master) pets = std::max(pets, master->pets.size());
    balls = std::max(balls, active(static_cast<ZuboballBullet*>(nullptr)));
    gates = std::max(gates, active(static_cast<ZuboGate*>(nullptr)));
    obstacles = std::max(obstacles, active(static_cast<Obstacle*>(nullptr)));
  }
  if (std::getenv("MR_RENDER_BENCH_DUMP")) DumpTriangles(world);
  state.counters["pets"] = static_cast<double>(pets);
  state.counters["balls_in_flight"] = balls;
  state.counters["gates"] = gates;
  state.counters["obstacles"] = obstacles;
  if (!timed.Report(state, game)) return;
  if (!ran || pets < 1 || balls < 1 || gates < 1 || obstacles < 1 || timed.most.meshRenderers < 50) {
    char msg[200];
    std::snprintf(msg, sizeof msg, "the run on screen is not a busy one: %s, %zu pets, %d gates, %d obstacles, %d balls, %d meshes",
                  ran ? "running" : "ended", pets, gates, obstacles, balls, timed.most.meshRenderers);
    state.SkipWithError(msg);
  }
}
BENCHMARK(BM_GameBattleFrame_540x960)->Iterations(std::getenv("MR_RENDER_BENCH_FRAMES") ? std::atoi(std::getenv("MR_RENDER_BENCH_FRAMES")) : kTimedFrames)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RunFrame_540x960)->Iterations(std::getenv("MR_RENDER_BENCH_FRAMES") ? std::atoi(std::getenv("MR_RENDER_BENCH_FRAMES")) : kTimedFrames)->Unit(benchmark::kMillisecond);

}  // namespace
