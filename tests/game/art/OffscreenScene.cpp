/*
 * Runs an engine application on the offscreen backend so that tests can render a world and read
 * the pixels. Open() must succeed before Frame() can fill rgba_, and WritePng() saves whatever
 * that buffer last received. The size stored by Open() describes the buffer's rows.
 */
#include "OffscreenScene.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Png.h"

OffscreenScene::OffscreenScene() = default;
OffscreenScene::~OffscreenScene() { Close(); }

bool OffscreenScene::Open(engine::World& world, int w, int h, std::string* why) {
  Close();
  engine::Paths::SetDataPath(std::string(MR_SOURCE_DIR) + "/data");  // the font for world text
  engine::AppOptions options;
  options.backend = engine::Backend::Offscreen;
  options.width = w;
  options.height = h;
  app_ = std::make_unique<engine::Application>(options);
  if (!app_->Init(world, why)) {
    app_.reset();
    return false;
  }
  w_ = w;
  h_ = h;
  return true;
}

// Harmless when nothing is open, so Open() and the destructor call it freely. The pixels and size
// are kept.
void OffscreenScene::Close() {
  if (!app_) return;
  app_->Shutdown();
  app_.reset();
}

bool OffscreenScene::Frame(engine::World&, float) {
  if (!app_ || !app_->Frame()) return false;
  return app_->ReadFrame(rgba_, w_, h_);
}

bool OffscreenScene::WritePng(const std::string& path) const {
  return engine::WritePng(path, w_, h_, 4, rgba_);
}

std::string OffscreenScene::OutputDir() {
  const char* env = std::getenv("MR_ART_PNG_DIR");
  std::string dir = env && *env ? env : "/tmp/mr_art";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}
