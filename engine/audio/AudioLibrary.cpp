/*
 * Turns a JSON sound table into a map of definitions and clips. Load and LoadFile lead to
 * LoadJson, which parses and validates everything into a local map, collecting errors as it goes,
 * then synthesizes the clips or sets them up to be synthesized later. The local map replaces
 * clips_ only once no error is left, so a failed load keeps the earlier sounds. SetSynthesis must
 * come before the load it is meant to affect.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Threads.h"

namespace engine::audio {

using nlohmann::json;

bool AudioLibrary::Load(const std::filesystem::path& dataDir) { return LoadFile(dataDir / kFileName); }

bool AudioLibrary::LoadFile(const std::filesystem::path& file) {
  std::string text;
  if (const int rc = ReadRegularFile(file.string(), text, size_t{16} << 20)) {
    errors_ = {file.string() + ": cannot open: " + DescribeFileError(rc)};
    return false;
  }
  return LoadJson(text, file.filename().string());
}

bool AudioLibrary::LoadJson(std::string_view text, const std::string& fileName) {
  errors_.clear();

  // A repeated key would silently replace the first; catch it while parsing.
  std::vector<std::set<std::string>> openObjects;
  std::vector<std::string> duplicates;
  // Each open object has its own key set, so two layers may both have a "wave" key while a second
  // "Click" under "sounds" is caught. Returning true keeps the parsed value in the document.
  auto onEvent = [&](int /*depth*/, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) {
      openObjects.emplace_back();
    } else if (event == json::parse_event_t::object_end) {
      if (!openObjects.empty()) openObjects.pop_back();
    } else if (event == json::parse_event_t::key && !openObjects.empty()) {
      if (!openObjects.back().insert(parsed.get<std::string>()).second) duplicates.push_back(parsed.get<std::string>());
    }
    return true;
  };
  json doc;
  try {
    doc = json::parse(text.begin(), text.end(), onEvent);
  } catch (const json::exception& e) {
    errors_.push_back(fileName + ": not valid JSON: " + e.what());
    return false;
  }
  for (const std::string& d : duplicates) errors_.push_back(fileName + ": key \"" + d + "\" appears twice");

  if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_object()) {
    errors_.push_back(fileName + ": field \"sounds\": missing (an object of key to sound)");
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "sounds" && it.key() != "about") errors_.push_back(fileName + ": field \"" + it.key() + "\": unknown field");
  }
  const json& sounds = doc["sounds"];
  if (sounds.empty()) errors_.push_back(fileName + ": field \"sounds\": no sounds");

  std::map<std::string, Entry, std::less<>> parsed;
  for (auto it = sounds.begin(); it != sounds.end(); ++it) {
    const std::string context = fileName + ": entry \"" + it.key() + "\"";
    if (it.key().empty()) {
      errors_.push_back(fileName + ": an entry has an empty key");
      continue;
    }
    Entry e;
    if (ParseSfxDefinition(it.value(), context, e.def, errors_)) parsed.emplace(it.key(), std::move(e));
  }
  if (!errors_.empty()) return false;

  for (auto& [key, e] : parsed) {
    // Checked on the definition because clips made on first play have no samples to measure at
    // load time.
    if (MakesNoSound(e.def)) errors_.push_back(fileName + ": entry \"" + key + "\": field \"layers\": renders silence");
  }
  if (!errors_.empty()) return false;

  const auto t0 = std::chrono::steady_clock::now();
  if (synthesis_ == Synthesis::OnFirstPlay) {
    for (auto& [key, e] : parsed) {
      // The maker outlives this load, so it captures the definition and key by value;
      // SynthesizedFrames gives the length up front.
      auto clip = AudioClip::OnDemand(key, SynthesizedFrames(e.def),
                                      [def = e.def, name = key] { return Synthesize(def, name).samples; });
      // The maker returns bare samples, so the clip's volume and loop flag have to be copied here.
      clip->volume = e.def.volume;
      clip->loop = e.def.loop;
      e.clip = std::move(clip);
    }
  } else {
    // Clips are independent, so they are synthesized on a few threads; the result does not depend on how many.
    std::vector<std::pair<const std::string*, Entry*>> jobs;
    for (auto& [key, e] : parsed) jobs.emplace_back(&key, &e);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      // The atomic counter hands each index to one thread, and each job writes its own Entry; the
      // map is not changed meanwhile, so the pointers in jobs stay good.
      for (std::size_t i = next++; i < jobs.size(); i = next++)
        jobs[i].second->clip = std::make_shared<AudioClip>(Synthesize(jobs[i].second->def, *jobs[i].first));
    };
    const unsigned hw = kThreads ? std::max(1u, std::thread::hardware_concurrency()) : 1;
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too: with 4 hardware threads 3 are
    // started, and with 8 or more, 7.
    for (unsigned t = 1; t < std::min<unsigned>(hw, 8); ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    // Must follow the joins, when every clip pointer is set; this measures the rendered samples
    // rather than the definition.
    for (auto& [key, e] : parsed) {
      if (e.clip->Peak() <= 0.0f) errors_.push_back(fileName + ": entry \"" + key + "\": field \"layers\": renders silence");
    }
  }
  const auto t1 = std::chrono::steady_clock::now();
  if (!errors_.empty()) return false;

  clips_ = std::move(parsed);
  synthesisMs_ = std::chrono::duration<double, std::milli>(t1 - t0).count();
  return true;
}

std::string AudioLibrary::ErrorText() const {
  std::string out;
  for (const std::string& e : errors_) {
    if (!out.empty()) out += '\n';
    out += e;
  }
  return out;
}

std::shared_ptr<const AudioClip> AudioLibrary::Find(std::string_view key) const {
  auto it = clips_.find(key);
  return it == clips_.end() ? nullptr : it->second.clip;
}

const SfxDefinition* AudioLibrary::Definition(std::string_view key) const {
  auto it = clips_.find(key);
  // The pointer refers into clips_, so the next successful load invalidates it; a clip from Find
  // is shared and can outlive that.
  return it == clips_.end() ? nullptr : &it->second.def;
}

std::vector<std::string> AudioLibrary::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(clips_.size());
  for (const auto& [k, e] : clips_) keys.push_back(k);
  return keys;
}

}  // namespace engine::audio
