#pragma once

// Maps plain records to and from MS-NRBF the way the .NET binary formatter does: one class
// record with member types, strings inline where first seen and by reference after, arrays by
// reference and written after the class. Reading matches members by name, in any order.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "game/core/Nrbf.h"
#include "game/core/UserData.h"

namespace codec {

// The library name our files record; the game's .NET build writes the same one.
inline constexpr std::string_view kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

using StringArray = std::optional<std::vector<NullableString>>;
using Int32Array = std::optional<std::vector<int32_t>>;
using FieldValue = std::variant<double, NullableString, int32_t, bool, float, uint64_t, StringArray, Int32Array>;

// Same order as FieldValue's alternatives.
enum class FieldKind : uint8_t { Double, String, Int32, Bool, Single, UInt64, StringArray, Int32Array };

struct FieldDef {
  std::string_view name;
  FieldKind kind;
};

struct ClassDef {
  std::string_view name;
  std::span<const FieldDef> fields;
};

nrbf::MemberInfo MemberInfoOf(const FieldDef& f);

// Writes one class; call Put once per field, in field order, then Finish.
class ClassEncoder {
 public:
  ClassEncoder(const ClassDef& def, std::string_view library);

  void Put(double v);
  void Put(const NullableString& v);
  void Put(int32_t v);
  void Put(bool v);
  void Put(float v);
  void Put(uint64_t v);
  void Put(const StringArray& v);
  void Put(const Int32Array& v);
  std::vector<uint8_t> Finish();

 private:
  int32_t SharedString(std::string_view s);  // the id it referred to, or 0 when it wrote the string
  int32_t Defer();

  nrbf::Writer w_;
  int32_t nextId_ = 3;
  std::vector<std::pair<std::string_view, int32_t>> strings_;
  std::unordered_map<std::string_view, int32_t> index_;  // once there are many strings
  std::vector<std::pair<int32_t, const StringArray*>> stringArrays_;
  std::vector<std::pair<int32_t, const Int32Array*>> intArrays_;
  std::vector<std::pair<int32_t, bool>> order_;  // id, is string array
};

// Reads one object of the class `def` as the root. Null strings and null array elements stay null.
nrbf::Result<std::vector<FieldValue>> DecodeClass(std::span<const uint8_t> bytes, const ClassDef& def);

template <class T>
struct Binding {
  using Member = std::variant<double T::*, NullableString T::*, int32_t T::*, bool T::*, float T::*, uint64_t T::*,
                              StringArray T::*, Int32Array T::*>;
  std::string_view name;
  Member member;
};

template <class T, size_t N>
class Schema {
 public:
  Schema(std::string_view className, std::array<Binding<T>, N> bindings) : name_(className), bindings_(bindings) {
    for (size_t i = 0; i < N; ++i) {
      fields_[i] = FieldDef{bindings_[i].name, static_cast<FieldKind>(bindings_[i].member.index())};
    }
  }

  ClassDef Def() const { return ClassDef{name_, fields_}; }
  const std::array<Binding<T>, N>& Bindings() const { return bindings_; }

  std::vector<uint8_t> Encode(const T& obj, std::string_view library = kLibraryName) const {
    ClassEncoder e(Def(), library);
    for (const auto& b : bindings_) std::visit([&](auto p) { e.Put(obj.*p); }, b.member);
    return e.Finish();
  }

  nrbf::Result<T> Decode(std::span<const uint8_t> bytes) const {
    auto r = DecodeClass(bytes, Def());
    if (!r) return r.error();
    T obj;
    auto& values = r.value();
    for (size_t i = 0; i < N; ++i) {
      std::visit(
          [&](auto p) {
            using M = std::remove_reference_t<decltype(obj.*p)>;
            obj.*p = std::move(std::get<M>(values[i]));
          },
          bindings_[i].member);
    }
    return obj;
  }

 private:
  std::string_view name_;
  std::array<Binding<T>, N> bindings_;
  std::array<FieldDef, N> fields_{};
};

const Schema<UserData, 34>& UserDataSchema();

}  // namespace codec

std::vector<uint8_t> EncodeUserData(const UserData& data, std::string_view library = codec::kLibraryName);
nrbf::Result<UserData> DecodeUserData(std::span<const uint8_t> bytes);
