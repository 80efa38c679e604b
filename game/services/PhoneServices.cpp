/*
 * Builds the phone services from one set of options and pumps them each frame. Ensure finds the
 * world's instance or creates it, loads the settings and probes, and hands them to Configure,
 * which creates the services. Until Configure has run, the accessors that return a service through
 * a pointer have nothing to dereference, and Update does nothing.
 */
#include "game/services/PhoneServices.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "game/core/QuillonServerConfig.h"

using namespace engine::services;

// The order matters: analytics and attribution are given the event log, and the remote
// configuration is given the HTTP service, so each of those must exist first.
void PhoneServices::Configure(Options options) {
  // Trailing slashes are cut because request paths are appended to the address as they stand;
  // "host//" becomes "host".
  options_ = std::move(options);
  while (!options_.baseUrl.empty() && options_.baseUrl.back() == '/') options_.baseUrl.pop_back();
  ParsedUrl parsed;
  std::string why;
  if (options_.baseUrl.empty())
    engine::Log::Info("No studio server (MR_STUDIO_SERVER): the game runs on its defaults");
  else if (!HttpClient::ParseUrl(options_.baseUrl, parsed, &why)) {
    engine::Log::Warning("Studio server address not used (" + why + "); the game runs on its defaults");
    options_.baseUrl.clear();  // said once here; from now on as if none were set
  }
  eventLog_ = std::make_unique<EventLog>(options_.dataDir + ANALYTICS_FILE);
  analytics_ = std::make_unique<LocalAnalyticsService>(*eventLog_);
  attribution_ = std::make_unique<LocalAttributionService>(*eventLog_, options_.dataDir + "/attribution_id");
  HttpClient client;
  if (!options_.caFile.empty()) client.SetCaFile(options_.caFile);
  http_ = std::make_unique<HttpService>(client);
  remote_ = std::make_unique<StudioRemoteConfig>(*http_, options_.baseUrl);
  notifications_ = std::make_unique<LocalNotificationService>(options_.dataDir + NOTIFICATIONS_FILE);
  review_ = std::make_unique<LocalReviewService>(options_.settings.storePage + options_.settings.appIdentifier);
}

// Walks the world's objects on each call, so keep the result where it is needed often. An object
// being destroyed is passed over, which lets Ensure create a replacement for it.
PhoneServices* PhoneServices::Find(engine::World& world) {
  for (auto& o : world.Objects())
    if (auto* p = o->GetComponent<PhoneServices>(); p && !o->IsDestroying()) return p;
  return nullptr;
}

PhoneServices& PhoneServices::Ensure(engine::World& world) {
  if (PhoneServices* p = Find(world)) return *p;
  engine::GameObject* go = world.CreateObject("PhoneServices");
  world.DontDestroyOnLoad(go);
  auto* p = go->AddComponent<PhoneServices>();
  Options o;
  o.dataDir = engine::Paths::PersistentDataPath();
  o.baseUrl = QuillonServerConfig::BASE_PATH();
  std::string error;
  if (!StudioSettings::Load(engine::Paths::DataPath(), o.settings, error))
    engine::Log::Warning("Studio settings: " + error + "; using the built-in ones");
  // The shipped probes load first, and a file in the save folder then replaces them. The check
  // that the two folders differ avoids loading the same file twice.
  if (!ConnectionProbes::Load(engine::Paths::DataPath(), o.probes, error))
    engine::Log::Warning("Connection probes: " + error + "; using the built-in ones");
  // One in the save folder overrides the shipped one (a test rig's own probe, say).
  if (o.dataDir != engine::Paths::DataPath() && std::filesystem::exists(o.dataDir + ConnectionProbes::FILE) &&
      !ConnectionProbes::Load(o.dataDir, o.probes, error))
    engine::Log::Warning("Connection probes: " + error + "; the shipped ones stay");
  p->Configure(std::move(o));
  return *p;
}

void PhoneServices::Update() {
  // Configure creates the pointer-held services together, so http_ stands for them all here.
  if (!http_) return;
  analytics_->Pump();
  http_->Pump();
  remote_->Pump();
  push_.Pump();
  review_->Pump();
  notifications_->Update();
}
