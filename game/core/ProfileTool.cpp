/*
 * Converts a profile file to JSON text and back, for the commands "dump" and "write". Both
 * directions walk the schema's bindings, each a member name with a pointer to that member, and
 * std::visit picks the ToJsonValue or FromJsonValue overload for its type. The FromJsonValue side
 * throws std::invalid_argument on a bad value, and Write turns that into a message. Writing goes
 * through ProfileStore, so it gets the same checks and backup as a save in the game. The exit code
 * is 0 for success, 2 for bad usage or unusable input and 1 when the save fails.
 */
#include "engine/core/Compat.h"
#include "game/core/ProfileTool.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "game/core/ProfileStore.h"
#include "game/core/UserDataCodec.h"

namespace {

using Json = nlohmann::json;
using codec::Int32Array;
using codec::StringArray;

// The float's shortest text read back as a double, so 1.1f shows as 1.1 and still reads back
// as the same float.
double FloatForJson(float f) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  // to_chars writes no terminating zero, so the text is cut at res.ptr before strtod sees it.
  // Widening 1.1f directly would show 1.10000002384185791.
  double d = std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
  return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

// JSON has no notation for NaN or infinity, so they are shown as null.
Json ToJsonValue(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
Json ToJsonValue(const NullableString& v) { return v.IsNull() ? Json(nullptr) : Json(v.str()); }
Json ToJsonValue(int32_t v) { return v; }
Json ToJsonValue(bool v) { return v; }
Json ToJsonValue(float v) { return std::isfinite(v) ? Json(FloatForJson(v)) : Json(nullptr); }
Json ToJsonValue(uint64_t v) { return v; }
// A null array and a null element are different things: the first makes the whole value null, the
// second puts a null inside the array.
Json ToJsonValue(const StringArray& v) {
  if (!v) return Json(nullptr);
  Json out = Json::array();
  for (const auto& s : *v) out.push_back(ToJsonValue(s));
  return out;
}
Json ToJsonValue(const Int32Array& v) { return v ? Json(*v) : Json(nullptr); }

// Being noreturn, it lets the converters go straight on after a failed check without an else
// branch.
[[noreturn]] void Bad(std::string_view name, const char* expected) {
  throw std::invalid_argument("member \"" + std::string(name) + "\" must be " + expected);
}

void FromJsonValue(std::string_view name, const Json& j, double& v) {
  if (!j.is_number()) Bad(name, "a number");
  v = j.get<double>();
}
void FromJsonValue(std::string_view name, const Json& j, NullableString& v) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) Bad(name, "null or a string");
  v = j.get<std::string>();
}
// The parser stores non-negative integers as unsigned and negative ones as signed, hence two range
// checks. 3000000000 fails the first and -3000000000 the second, both before narrowing could wrap
// them. 1.0 is stored as floating point and is refused too.
int32_t Int32Of(std::string_view name, const Json& j) {
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      Bad(name, "a 32-bit integer");
    }
    return static_cast<int32_t>(j.get<uint64_t>());
  }
  if (!j.is_number_integer()) Bad(name, "a 32-bit integer");
  int64_t x = j.get<int64_t>();
  if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max()) {
    Bad(name, "a 32-bit integer");
  }
  return static_cast<int32_t>(x);
}
void FromJsonValue(std::string_view name, const Json& j, int32_t& v) { v = Int32Of(name, j); }
void FromJsonValue(std::string_view name, const Json& j, bool& v) {
  if (!j.is_boolean()) Bad(name, "true or false");
  v = j.get<bool>();
}
void FromJsonValue(std::string_view name, const Json& j, float& v) {
  if (!j.is_number()) Bad(name, "a number");
  double d = j.get<double>();
  // Compared as a double, because casting a value beyond float's range, such as 1e39, is
  // undefined. Values in range may still be rounded.
  if (std::abs(d) > std::numeric_limits<float>::max()) Bad(name, "a single-precision number");
  v = static_cast<float>(d);
}
void FromJsonValue(std::string_view name, const Json& j, uint64_t& v) {
  if (j.is_number_unsigned()) {
    v = j.get<uint64_t>();
  } else if (j.is_number_integer() && j.get<int64_t>() >= 0) {
    v = static_cast<uint64_t>(j.get<int64_t>());
  } else {
    Bad(name, "an unsigned 64-bit integer");
  }
}
void FromJsonValue(std::string_view name, const Json& j, StringArray& v) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_array()) Bad(name, "null or an array of strings");
  // Filled separately, so v keeps its old value if a later element is refused.
  std::vector<NullableString> items;
  for (const auto& e : j) {
    if (e.is_null()) {
      items.emplace_back(nullptr);
      continue;
    }
    if (!e.is_string()) Bad(name, "null or an array of strings");
    items.push_back(e.get<std::string>());
  }
  v = std::move(items);
}
void FromJsonValue(std::string_view name, const Json& j, Int32Array& v) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_array()) Bad(name, "null or an array of 32-bit integers");
  std::vector<int32_t> items;
  for (const auto& e : j) items.push_back(Int32Of(name, e));
  v = std::move(items);
}

constexpr const char* kUsage =
    "usage: profile dump FILE\n"
    "       profile write JSON FILE\n";

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
  std::vector<uint8_t> bytes;
  if (int rc = ReadWholeFile(FileSystem::Posix(), file, bytes, ProfileStore::kMaxFileSize)) {
    err << "profile dump: cannot read " << file << ": " << DescribeFileError(rc) << "\n";
    return 2;
  }
  auto r = DecodeUserData(bytes);
  if (!r) {
    err << "profile dump: " << file << " is not a readable profile: " << r.error().Describe() << "\n";
    return 2;
  }
  // The replace handler puts U+FFFD where a string is not valid UTF-8; the default one would throw
  // and nothing would be shown.
  out << UserDataToJson(r.value()).dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  return 0;
}

int Write(const std::string& jsonFile, const std::string& file, std::ostream& err) {
  std::string text;
  if (const int rc = engine::ReadRegularFile(jsonFile, text, ProfileStore::kMaxFileSize)) {
    err << "profile write: cannot read " << jsonFile << ": " << engine::DescribeFileError(rc) << "\n";
    return 2;
  }
  UserData data;
  try {
    // The whole JSON is parsed and checked before the target file is touched. parse_error also
    // derives from std::exception, so its handler has to come first.
    data = UserDataFromJson(Json::parse(text));
  } catch (const Json::parse_error& e) {
    err << "profile write: " << jsonFile << " is not valid JSON: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << "profile write: " << jsonFile << ": " << e.what() << "\n";
    return 2;
  }
  std::error_code ec;
  // The store would take a folder for a bad profile, since it is not a regular file, and rename it
  // aside. The error_code form does not throw, and a path that does not exist yet gives false and
  // goes on.
  if (std::filesystem::is_directory(file, ec)) {
    err << "profile write: " << file << " is a directory; give the profile file's path\n";
    return 2;
  }
  ProfileStore store(file);
  // No Load came before, so the store reads an existing file first: a good one becomes the backup,
  // one with bad content is kept under a new name.
  if (!store.Save(data)) {
    err << "profile write: could not write " << file << ": " << store.LastError() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

nlohmann::ordered_json UserDataToJson(const UserData& data) {
  // ordered_json keeps the members in binding order, where the plain json type would sort them by
  // name.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& b : codec::UserDataSchema().Bindings()) {
    std::visit([&](auto p) { j[std::string(b.name)] = ToJsonValue(data.*p); }, b.member);
  }
  return j;
}

UserData UserDataFromJson(const Json& j) {
  if (!j.is_object()) throw std::invalid_argument("the profile must be a JSON object");
  const auto& bindings = codec::UserDataSchema().Bindings();
  // Unknown names are refused before any value is read, so a misspelt member is an error and not
  // silently dropped.
  for (auto item = j.begin(); item != j.end(); ++item) {
    const std::string& key = item.key();
    bool known = std::any_of(bindings.begin(), bindings.end(), [&](const auto& b) { return b.name == key; });
    if (!known) throw std::invalid_argument("unknown member \"" + key + "\"");
  }
  UserData data;
  for (const auto& b : bindings) {
    auto it = j.find(std::string(b.name));
    // An absent member keeps the value a new UserData has, so the JSON may give only some of them.
    if (it == j.end()) continue;
    std::visit([&](auto p) { FromJsonValue(b.name, *it, data.*p); }, b.member);
  }
  return data;
}

int RunProfileTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A leading "profile" is optional: "profile dump F" gives i = 1 and n = 2, "dump F" gives i = 0
  // and n = 2. Testing n first keeps args[i] in range when there are no arguments.
  size_t i = !args.empty() && args[0] == "profile" ? 1 : 0;
  const size_t n = args.size() - i;
  if (n == 2 && args[i] == "dump") return Dump(args[i + 1], out, err);
  if (n == 3 && args[i] == "write") return Write(args[i + 1], args[i + 2], err);
  err << kUsage;
  return 2;
}
