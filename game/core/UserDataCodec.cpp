/*
 * Turns a record described by a field table into a binary class record and back. On the way out,
 * ClassEncoder writes the class description in its constructor, then the values in table order,
 * and in Finish the arrays that those values only referred to. On the way in, DecodeClass parses
 * the bytes, finds the members by name and hands each table field to Mapper, which checks its
 * type. New strings and arrays draw their ids from one counter, so the order of writing decides
 * the ids. UserDataSchema ties both directions to the profile's members.
 */
#include "game/core/UserDataCodec.h"

#include <algorithm>
#include <unordered_map>

namespace codec {

using nrbf::BinaryType;
using nrbf::ErrorCode;
using nrbf::PrimitiveType;
using nrbf::Value;

namespace {

// How a field kind is declared in the class record. The primitive has a meaning only for Primitive
// and PrimitiveArray.
struct WireType {
  BinaryType type;
  PrimitiveType primitive = PrimitiveType::None;
};

WireType WireTypeOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Double:
      return {BinaryType::Primitive, PrimitiveType::Double};
    case FieldKind::String:
      return {BinaryType::String};
    case FieldKind::Int32:
      return {BinaryType::Primitive, PrimitiveType::Int32};
    case FieldKind::Bool:
      return {BinaryType::Primitive, PrimitiveType::Boolean};
    case FieldKind::Single:
      return {BinaryType::Primitive, PrimitiveType::Single};
    case FieldKind::UInt64:
      return {BinaryType::Primitive, PrimitiveType::UInt64};
    case FieldKind::StringArray:
      return {BinaryType::StringArray};
    case FieldKind::Int32Array:
      return {BinaryType::PrimitiveArray, PrimitiveType::Int32};
  }
  // Reached only by a value outside the enum, since each kind returns above.
  return {BinaryType::Object};
}

}  // namespace

// Takes the types from WireTypeOf, as the encoder does, so reading and writing agree on them.
nrbf::MemberInfo MemberInfoOf(const FieldDef& f) {
  nrbf::MemberInfo m;
  m.name = std::string(f.name);
  const WireType w = WireTypeOf(f.kind);
  m.type = w.type;
  m.primitive = w.primitive;
  return m;
}

// ---- encoding ----

ClassEncoder::ClassEncoder(const ClassDef& def, std::string_view library) {
  // A rough guess to spare regrowth; the contents of long arrays may still exceed it.
  size_t size = 96 + library.size() + def.name.size();
  for (const auto& f : def.fields) size += f.name.size() + 24;
  w_.Reserve(size + 512);
  // Ids as the .NET formatter gives them: the root 1, its library 2, then in order of appearance.
  w_.Header(1);
  w_.Library(2, library);
  // ClassWithMembersAndTypes, written from the field table without building member infos.
  w_.RecordByte(nrbf::RecordType::ClassWithMembersAndTypes);
  w_.Int32(1);
  w_.LengthPrefixed(def.name);
  w_.Int32(static_cast<int32_t>(def.fields.size()));
  // The record holds the names first, then the type bytes, then the extra type info, so the table
  // is walked three times in the same order.
  for (const auto& f : def.fields) w_.LengthPrefixed(f.name);
  for (const auto& f : def.fields) w_.Byte(static_cast<uint8_t>(WireTypeOf(f.kind).type));
  for (const auto& f : def.fields) {
    const WireType t = WireTypeOf(f.kind);
    // String and StringArray carry no extra info; a byte written for them would be taken as
    // belonging to the next field.
    if (t.type == BinaryType::Primitive || t.type == BinaryType::PrimitiveArray) {
      w_.Byte(static_cast<uint8_t>(t.primitive));
    }
  }
  w_.Int32(2);
}

// Primitives go out as bare values without a tag, because the class record has already declared
// their types. A Put that is skipped or out of field order would make the reader misread what
// follows.
void ClassEncoder::Put(double v) { w_.Double(v); }
void ClassEncoder::Put(int32_t v) { w_.Int32(v); }
void ClassEncoder::Put(bool v) { w_.Bool(v); }
void ClassEncoder::Put(float v) { w_.Single(v); }
void ClassEncoder::Put(uint64_t v) { w_.UInt64(v); }
void ClassEncoder::Put(const NullableString& v) {
  if (v.IsNull()) return w_.Null();
  SharedString(v.str());
}

// Writes a string in full the first time and a reference to its id after that. Zero can stand for
// a newly written string because ids start at 3. The list keeps views, not copies, so the text
// must stay alive until Finish is done.
int32_t ClassEncoder::SharedString(std::string_view s) {
  // A profile holds a few dozen strings: a linear search beats hashing until there are many.
  int32_t found = 0;
  if (strings_.size() < 64) {
    for (const auto& [text, id] : strings_) {
      if (text == s) {
        found = id;
        break;
      }
    }
  } else {
    // Built once, by the first lookup that finds 64 strings already listed; from then on each new
    // string goes into both containers.
    if (index_.empty()) {
      for (const auto& [text, id] : strings_) index_.emplace(text, id);
    }
    auto it = index_.find(s);
    if (it != index_.end()) found = it->second;
  }
  if (found) {
    w_.Reference(found);
    return found;
  }
  strings_.emplace_back(s, nextId_);
  if (!index_.empty()) index_.emplace(s, nextId_);
  w_.String(nextId_++, s);
  return 0;
}

// Reserves the array's id now and writes only a reference; Finish writes the body under the same
// id.
int32_t ClassEncoder::Defer() {
  int32_t id = nextId_++;
  w_.Reference(id);
  return id;
}

// A null array takes no id and never enters order_, which is why Finish can dereference without a
// check. Only a pointer is kept, so the caller's array must stay alive and unchanged until Finish.
void ClassEncoder::Put(const StringArray& v) {
  if (!v) return w_.Null();
  int32_t id = Defer();
  stringArrays_.emplace_back(id, &v);
  order_.emplace_back(id, true);
}

void ClassEncoder::Put(const Int32Array& v) {
  if (!v) return w_.Null();
  int32_t id = Defer();
  intArrays_.emplace_back(id, &v);
  order_.emplace_back(id, false);
}

// Writes the arrays in the order their ids were reserved: order_ tells which list comes next,
// while si and ii step through each list on its own. Call it once, after the last Put, since it
// ends the message and hands over the buffer.
std::vector<uint8_t> ClassEncoder::Finish() {
  size_t si = 0, ii = 0;
  for (auto [id, isString] : order_) {
    if (isString) {
      const auto& arr = *stringArrays_[si++].second;
      w_.ArraySingleString(id, static_cast<int32_t>(arr->size()));
      // With a default UserData, the player name takes id 3 and the five non-null arrays take 4 to
      // 8. The strings of purchasedHero then take 9 to 11. For lookedHero this value is 12, and
      // its three repeats refer to ids below it, so the counter moves on to 15.
      const int32_t firstOfThisArray = nextId_;
      for (size_t k = 0; k < arr->size();) {
        // Nulls go as runs, as the .NET formatter writes them, and take no id.
        size_t run = 0;
        while (k + run < arr->size() && (*arr)[k + run].IsNull()) ++run;
        // Two nulls before a string become one NullMultiple record with count 2, and k moves on by
        // 2.
        if (run == 1) w_.Null();
        if (run > 1) w_.NullMultiple(static_cast<int32_t>(run));
        k += run;
        // Nulls at the end of the array leave no string to write.
        if (k >= arr->size()) break;
        // The .NET formatter spends an id on every element that repeats a string written before this
        // array; a repeat of one first written in this array is a bare reference.
        const int32_t ref = SharedString((*arr)[k].str());
        if (ref && ref < firstOfThisArray) ++nextId_;
        ++k;
      }
    } else {
      const auto& arr = *intArrays_[ii++].second;
      w_.ArraySinglePrimitive(id, static_cast<int32_t>(arr->size()), PrimitiveType::Int32);
      for (int32_t x : *arr) w_.Int32(x);
    }
  }
  w_.MessageEnd();
  return w_.Take();
}

// ---- decoding ----

namespace {

nrbf::Error Mismatch(const FieldDef& f, const char* expected) {
  return nrbf::Error{ErrorCode::TypeMismatch, std::string("member ") + std::string(f.name) + " is not " + expected};
}

// Converts parsed values to field values. It keeps a reference to the document, which must outlive
// it, and the input size as the bound for string array lengths.
class Mapper {
 public:
  Mapper(const nrbf::Document& doc, size_t inputSize) : doc_(doc), inputSize_(inputSize) {}

  // Returns an empty optional on success and writes out only then. The alternative stored matches
  // f.kind, which Schema::Decode relies on when it calls std::get with the member's type.
  std::optional<nrbf::Error> Convert(const FieldDef& f, const Value& v, FieldValue& out) {
    // The type must match exactly: an Int32 in the file is refused for a Double field, not
    // widened.
    auto prim = [&](PrimitiveType t) { return v.kind == Value::Kind::Primitive && v.type == t; };
    switch (f.kind) {
      case FieldKind::Double:
        if (!prim(PrimitiveType::Double)) return Mismatch(f, "a double");
        out = v.AsDouble();
        return {};
      case FieldKind::Int32:
        if (!prim(PrimitiveType::Int32)) return Mismatch(f, "a 32-bit integer");
        out = v.AsInt32();
        return {};
      case FieldKind::Bool:
        if (!prim(PrimitiveType::Boolean)) return Mismatch(f, "a Boolean");
        out = v.AsBool();
        return {};
      case FieldKind::Single:
        if (!prim(PrimitiveType::Single)) return Mismatch(f, "a single");
        out = v.AsSingle();
        return {};
      case FieldKind::UInt64:
        if (!prim(PrimitiveType::UInt64)) return Mismatch(f, "an unsigned 64-bit integer");
        out = v.AsUInt64();
        return {};
      case FieldKind::String: {
        NullableString s;
        if (!String(v, s)) return Mismatch(f, "a string");
        out = std::move(s);
        return {};
      }
      case FieldKind::StringArray:
        return StringArrayOf(f, v, out);
      case FieldKind::Int32Array:
        return Int32ArrayOf(f, v, out);
    }
    return Mismatch(f, "of a known kind");
  }

 private:
  const nrbf::Document& doc_;
  size_t inputSize_;

  // Accepts a null or a reference to a known string. False means a wrong type, while a null string
  // is a success.
  bool String(const Value& v, NullableString& out) const {
    if (v.kind == Value::Kind::Null) {
      out = nullptr;
      return true;
    }
    if (v.kind != Value::Kind::Reference) return false;
    const auto* s = doc_.FindString(v.ref());
    if (!s) return false;
    out = s->value;
    return true;
  }

  const nrbf::ArrayObject* ArrayOf(const Value& v) const {
    return v.kind == Value::Kind::Reference ? doc_.FindArray(v.ref()) : nullptr;
  }

  // Runs before memory is reserved. In an input of 300 bytes, a null run claiming 1000000 elements
  // is refused, while a length of exactly 300 passes.
  std::optional<nrbf::Error> TooLong(const FieldDef& f, int64_t length) const {
    // Null runs are compact in the file; expanded they must still fit the input's size.
    if (length > static_cast<int64_t>(inputSize_)) {
      return nrbf::Error{ErrorCode::LimitExceeded,
                         "array " + std::string(f.name) + " of " + std::to_string(length) + " elements"};
    }
    return {};
  }

  std::optional<nrbf::Error> StringArrayOf(const FieldDef& f, const Value& v, FieldValue& out) const {
    if (v.kind == Value::Kind::Null) {
      out = StringArray{};
      return {};
    }
    const auto* a = ArrayOf(v);
    if (!a || !a->IsStringArray()) return Mismatch(f, "a string array");
    if (auto e = TooLong(f, a->length)) return e;
    std::vector<NullableString> items;
    items.reserve(static_cast<size_t>(a->length));
    // One parsed element can stand for a run of nulls, so a run of 2 followed by a string yields
    // three items.
    for (const auto& e : a->elements) {
      if (e.kind == Value::Kind::Null) {
        items.resize(items.size() + e.count, NullableString(nullptr));
        continue;
      }
      NullableString s;
      if (!String(e, s)) return Mismatch(f, "a string array");
      items.push_back(std::move(s));
    }
    out = StringArray{std::move(items)};
    return {};
  }

  std::optional<nrbf::Error> Int32ArrayOf(const FieldDef& f, const Value& v, FieldValue& out) const {
    if (v.kind == Value::Kind::Null) {
      out = Int32Array{};
      return {};
    }
    const auto* a = ArrayOf(v);
    if (!a || !a->IsPrimitiveArray(PrimitiveType::Int32)) return Mismatch(f, "an int array");
    std::vector<int32_t> items;
    // Sized from the stored elements, since a primitive array has no null runs to expand.
    items.reserve(a->elements.size());
    for (const auto& e : a->elements) items.push_back(e.AsInt32());
    out = Int32Array{std::move(items)};
    return {};
  }
};

}  // namespace

// Returns the values in the order of def.fields, whatever order the file uses. The first problem
// ends the decoding with an error, so no partial list comes back.
nrbf::Result<std::vector<FieldValue>> DecodeClass(std::span<const uint8_t> bytes, const ClassDef& def) {
  nrbf::ReadOptions opt;
  // Supplies member types from the field table, given a class name and its member names. The
  // result follows the order of the names passed in; an unknown class or member gives nullopt.
  opt.resolver = [&def](std::string_view name,
                        std::span<const std::string> names) -> std::optional<std::vector<nrbf::MemberInfo>> {
    if (name != def.name) return std::nullopt;
    std::vector<nrbf::MemberInfo> out;
    for (const auto& n : names) {
      auto it = std::find_if(def.fields.begin(), def.fields.end(), [&](const FieldDef& f) { return f.name == n; });
      if (it == def.fields.end()) return std::nullopt;
      out.push_back(MemberInfoOf(*it));
    }
    return out;
  };
  auto read = nrbf::Read(bytes, opt);
  if (!read) return read.error();
  const nrbf::Document& doc = read.value();
  const auto* root = doc.FindClass(doc.rootId);
  if (!root) return nrbf::Error{ErrorCode::WrongType, "the root object is not a class"};
  const auto& meta = doc.Meta(*root);
  if (meta.name != def.name) {
    return nrbf::Error{ErrorCode::WrongType, "the root object is a " + meta.name + ", not a " + std::string(def.name)};
  }
  std::unordered_map<std::string_view, size_t> index;
  for (size_t i = 0; i < meta.members.size(); ++i) {
    // A repeated name is an error, as the index could keep just one of the two values.
    if (!index.emplace(meta.members[i].name, i).second) {
      return nrbf::Error{ErrorCode::BadValue, "member " + meta.members[i].name + " appears twice"};
    }
  }
  Mapper mapper(doc, bytes.size());
  std::vector<FieldValue> values(def.fields.size());
  for (size_t i = 0; i < def.fields.size(); ++i) {
    const auto& f = def.fields[i];
    auto it = index.find(f.name);
    // Each table field must be present, but a member that the table lacks is passed over, since
    // nothing looks it up.
    if (it == index.end()) return nrbf::Error{ErrorCode::MissingMember, "no member " + std::string(f.name)};
    // Here i counts table fields and it->second file positions: a field first in the table but
    // sixth in the file goes from root->values[5] to values[0].
    if (auto e = mapper.Convert(f, root->values[it->second], values[i])) return *e;
  }
  return values;
}

// Built on the first call and shared afterwards. The row order is the order of writing, and each
// member pointer's type picks the field kind. A new member needs a row here and a higher count in
// each place that says 34: with too few rows the array would end in empty bindings. Files written
// before a row was added or renamed fail to decode with MissingMember.
const Schema<UserData, 34>& UserDataSchema() {
  using U = UserData;
  static const Schema<UserData, 34> schema("UserData", std::array<Binding<U>, 34>{{
                                                           {"playerMoney", &U::playerMoney},
                                                           {"playerName", &U::playerName},
                                                           {"playerRanking", &U::playerRanking},
                                                           {"firstInGame", &U::firstInGame},
                                                           {"purchasedHero", &U::purchasedHero},
                                                           {"lookedHero", &U::lookedHero},
                                                           {"numFreeWarrior", &U::numFreeWarrior},
                                                           {"numFreeArcher", &U::numFreeArcher},
                                                           {"wasBoughtWarrior", &U::wasBoughtWarrior},
                                                           {"wasBoughtArcher", &U::wasBoughtArcher},
                                                           {"chessNames", &U::chessNames},
                                                           {"chess_XBoard", &U::chess_XBoard},
                                                           {"chess_YBoard", &U::chess_YBoard},
                                                           {"monsterNames", &U::monsterNames},
                                                           {"monster_XBoard", &U::monster_XBoard},
                                                           {"monster_YBoard", &U::monster_YBoard},
                                                           {"indexOfMonsterData", &U::indexOfMonsterData},
                                                           {"bossHealth", &U::bossHealth},
                                                           {"bossDamege", &U::bossDamege},
                                                           {"numMeteoriteSkill", &U::numMeteoriteSkill},
                                                           {"numElectricBallSkill", &U::numElectricBallSkill},
                                                           {"isAgree", &U::isAgree},
                                                           {"isFirstOOA", &U::isFirstOOA},
                                                           {"timeScale", &U::timeScale},
                                                           {"numGameWin", &U::numGameWin},
                                                           {"gameIndex", &U::gameIndex},
                                                           {"soundOn", &U::soundOn},
                                                           {"vibrateOn", &U::vibrateOn},
                                                           {"sensitivity", &U::sensitivity},
                                                           {"lastSpinTime", &U::lastSpinTime},
                                                           {"lastRewardWeekTime", &U::lastRewardWeekTime},
                                                           {"lastDay", &U::lastDay},
                                                           {"wasPurcharInToday", &U::wasPurcharInToday},
                                                           {"numKey", &U::numKey},
                                                       }});
  return schema;
}

}  // namespace codec

std::vector<uint8_t> EncodeUserData(const UserData& data, std::string_view library) {
  return codec::UserDataSchema().Encode(data, library);
}

// Gives either a complete profile or an error, never one filled in part.
nrbf::Result<UserData> DecodeUserData(std::span<const uint8_t> bytes) { return codec::UserDataSchema().Decode(bytes); }
