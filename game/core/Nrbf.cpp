/*
 * Parses a binary formatter stream into a Document, and writes such records. Read runs one Reader:
 * ReadAll walks the top-level records, ObjectRecord dispatches those that define an object, and
 * Slotted calls back into ObjectRecord for members and elements stored inline. Class layouts
 * collect in doc_.classes and finished objects in doc_.objects by id; values hold ids, so
 * references are checked once the stream has ended. The first failure stops the parse. Writer
 * methods append to out_ without checking order, so the caller must issue Header first, libraries
 * before classes naming them, and MessageEnd last.
 */
#include "game/core/Nrbf.h"

#include "engine/core/Compat.h"

#include <cstring>
#include <limits>
#include <unordered_set>

namespace nrbf {

const char* ToString(ErrorCode code) {
  switch (code) {
    case ErrorCode::Truncated:
      return "Truncated";
    case ErrorCode::BadHeader:
      return "BadHeader";
    case ErrorCode::UnknownRecord:
      return "UnknownRecord";
    case ErrorCode::UnexpectedRecord:
      return "UnexpectedRecord";
    case ErrorCode::BadValue:
      return "BadValue";
    case ErrorCode::LimitExceeded:
      return "LimitExceeded";
    case ErrorCode::TooDeep:
      return "TooDeep";
    case ErrorCode::DuplicateId:
      return "DuplicateId";
    case ErrorCode::MissingReference:
      return "MissingReference";
    case ErrorCode::TrailingData:
      return "TrailingData";
    case ErrorCode::UnknownMemberTypes:
      return "UnknownMemberTypes";
    case ErrorCode::WrongType:
      return "WrongType";
    case ErrorCode::MissingMember:
      return "MissingMember";
    case ErrorCode::TypeMismatch:
      return "TypeMismatch";
    case ErrorCode::Io:
      return "Io";
  }
  // Reached only by a value cast from outside the enum.
  return "Unknown";
}

// Gives text such as "Truncated at byte 17: input ends inside string".
std::string Error::Describe() const {
  return std::string(ToString(code)) + " at byte " + std::to_string(offset) + ": " + message;
}

// Reinterprets the stored bits without looking at the value's type, so the caller must know that
// it holds a Double. AsSingle does the same with the low 32 bits.
double Value::AsDouble() const { return std::bit_cast<double>(bits); }
float Value::AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(bits)); }

// Both tests count: a jagged array can have one length too, and an array with a lower bound has an
// arrayType of its own and is not accepted here.
bool ArrayObject::IsSingleDimension() const { return lengths.size() == 1 && arrayType == BinaryArrayType::Single; }

// A string array can arrive as its own short record or as a general BinaryArray with String
// elements.
bool ArrayObject::IsStringArray() const {
  if (record == RecordType::ArraySingleString) return true;
  return record == RecordType::BinaryArray && IsSingleDimension() && elementType == BinaryType::String;
}

// The element type must be tested as well, because primitive is also filled in for PrimitiveArray
// elements: an array of Int32 arrays carries Int32 there but is no primitive array.
bool ArrayObject::IsPrimitiveArray(PrimitiveType t) const {
  if (record == RecordType::ArraySinglePrimitive) return primitive == t;
  return record == RecordType::BinaryArray && IsSingleDimension() && elementType == BinaryType::Primitive &&
         primitive == t;
}

// Null when no object has the id. FindClass, FindString and FindArray also return null when the id
// belongs to another kind of object.
const Object* Document::Find(int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

const ClassObject* Document::FindClass(int32_t id) const {
  const Object* o = Find(id);
  return o ? std::get_if<ClassObject>(o) : nullptr;
}

const StringObject* Document::FindString(int32_t id) const {
  const Object* o = Find(id);
  return o ? std::get_if<StringObject>(o) : nullptr;
}

const ArrayObject* Document::FindArray(int32_t id) const {
  const Object* o = Find(id);
  return o ? std::get_if<ArrayObject>(o) : nullptr;
}

namespace {

// The .NET runtime has the same limit on array dimensions.
constexpr int kMaxRank = 32;

// Fixed size of an untyped primitive, 0 for the variable ones, -1 for invalid types.
int PrimitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
      return 0;
    default:
      return -1;
  }
}

// Tells Slotted where a value stands: a run of nulls may fill array elements but not members.
enum class Slot { Member, Element };

// Single-use parser. Methods consume input at pos_ and return false on failure, after the error is
// recorded; callers just pass the false up, so state left half changed is never read again.
class Reader {
 public:
  Reader(std::span<const uint8_t> in, const ReadOptions& opt) : in_(in), opt_(opt) {}

  // Dereferences err_ unchecked, so each path that returns false must have set it. The document is
  // moved out, hence one call per reader.
  Result<Document> Run() {
    if (!ReadAll()) return *err_;
    return std::move(doc_);
  }

 private:
  std::span<const uint8_t> in_;
  // Kept by reference, so the options must outlive the reader.
  const ReadOptions& opt_;
  size_t pos_ = 0;
  int depth_ = 0;
  Document doc_;
  std::optional<Error> err_;
  // Ids taken by object records, including those still being read and therefore not yet in
  // doc_.objects.
  std::unordered_set<int32_t> ids_;
  // From object id to index in doc_.classes, so a ClassWithId record can name an earlier object as
  // its template.
  std::unordered_map<int32_t, uint32_t> metaByObject_;
  // Each referenced id with the offset just past it, kept for the check at the end of ReadAll.
  std::vector<std::pair<int32_t, size_t>> refs_;

  size_t Left() const { return in_.size() - pos_; }

  // Only the first error is kept, with the current offset. Returning false lets callers write the
  // failure as one return statement.
  bool Fail(ErrorCode code, std::string message) {
    if (!err_) err_ = Error{code, std::move(message), pos_};
    return false;
  }

  // Consumes nothing, so a Truncated error points at the start of the bytes that were asked for.
  bool Need(size_t n, const char* what) {
    if (Left() < n) return Fail(ErrorCode::Truncated, std::string("input ends inside ") + what);
    return true;
  }

  // Lowest byte first and without a bounds check: the caller must have passed Need for n bytes. 2C
  // 01 00 00 gives 0x2C + 0x01 * 256 = 300.
  uint64_t TakeLE(int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(in_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(n);
    return v;
  }

  bool U8(uint8_t& v, const char* what) {
    if (!Need(1, what)) return false;
    v = in_[pos_++];
    return true;
  }

  // FF FF FF FF comes out as -1; a field that must not be negative goes through Count instead.
  bool I32(int32_t& v, const char* what) {
    if (!Need(4, what)) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(TakeLE(4)));
    return true;
  }

  bool Count(int32_t& v, const char* what) {
    if (!I32(v, what)) return false;
    if (v < 0) return Fail(ErrorCode::BadValue, std::string("negative ") + what);
    return true;
  }

  // The length comes in groups of seven bits, lowest first, and a set high bit means another byte
  // follows: AC 02 gives 0x2C + (2 << 7) = 300.
  bool LpsLength(uint32_t& len, const char* what) {
    len = 0;
    for (int i = 0;; ++i) {
      uint8_t b;
      if (!U8(b, what)) return false;
      // The fifth byte can only supply bits 28 to 30, so the length fits 31 bits and the loop ends
      // after five bytes at the latest.
      if (i == 4) {
        if (b > 0x07) return Fail(ErrorCode::BadValue, std::string("bad length of ") + what);
        len |= static_cast<uint32_t>(b) << 28;
        break;
      }
      len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Tested before the callers allocate or advance, so a false length can neither reserve huge
    // memory nor push pos_ past the end, which would make Left wrap around.
    if (len > Left()) {
      return Fail(ErrorCode::LimitExceeded, std::string(what) + " of " + std::to_string(len) + " bytes, only " +
                                                std::to_string(Left()) + " left");
    }
    return true;
  }

  bool SkipLps(const char* what) {
    uint32_t len;
    if (!LpsLength(len, what)) return false;
    pos_ += len;
    return true;
  }

  bool Lps(std::string& s, const char* what) {
    uint32_t len;
    if (!LpsLength(len, what)) return false;
    s.assign(reinterpret_cast<const char*>(in_.data() + pos_), len);
    pos_ += len;
    return true;
  }

  // Called as soon as the id is read, before the contents, so a nested record cannot reuse the id
  // of the object around it and the later emplace into doc_.objects finds the id free.
  bool ClaimId(int32_t id, const char* what) {
    if (!ids_.insert(id).second) {
      return Fail(ErrorCode::DuplicateId, std::string("second ") + what + " with id " + std::to_string(id));
    }
    return true;
  }

  // Fixed-size types keep their raw bits, zero-extended: an Int16 of -1 is passed on as 0xFFFF.
  // Char and Decimal are text of varying length, so the value holds an index into doc_.texts
  // instead.
  bool Primitive(PrimitiveType t, Value& out) {
    int size = PrimitiveSize(t);
    if (size < 0) {
      return Fail(ErrorCode::BadValue, "invalid primitive type " + std::to_string(static_cast<int>(t)));
    }
    if (size > 0) {
      if (!Need(static_cast<size_t>(size), "primitive")) return false;
      out = Value::Prim(t, TakeLE(size));
      return true;
    }
    std::string text;
    if (t == PrimitiveType::Decimal) {
      if (!Lps(text, "decimal")) return false;
    } else {
      uint8_t lead;
      if (!U8(lead, "char")) return false;
      // The lead byte alone gives the length: 0xC3 means 2, so one more byte is taken. A
      // continuation byte such as 0x80 matches no case and is refused.
      size_t n = lead < 0x80             ? 1
                 : (lead & 0xE0) == 0xC0 ? 2
                 : (lead & 0xF0) == 0xE0 ? 3
                 : (lead & 0xF8) == 0xF0 ? 4
                                         : 0;
      if (n == 0) return Fail(ErrorCode::BadValue, "bad UTF-8 char");
      if (!Need(n - 1, "char")) return false;
      text.assign(1, static_cast<char>(lead));
      text.append(reinterpret_cast<const char*>(in_.data() + pos_), n - 1);
      pos_ += n - 1;
    }
    // Must come before the push: the current size is the index the text is about to get.
    out = Value::Prim(t, doc_.texts.size());
    doc_.texts.push_back(std::move(text));
    return true;
  }

  bool PrimitiveTypeByte(PrimitiveType& t, const char* what) {
    uint8_t b;
    if (!U8(b, what)) return false;
    t = static_cast<PrimitiveType>(b);
    if (PrimitiveSize(t) < 0) return Fail(ErrorCode::BadValue, std::string("invalid primitive type in ") + what);
    return true;
  }

  // A library has to be defined before the first record that names it; unlike object references,
  // this is not put off to the end.
  bool LibraryKnown(int32_t id) {
    if (doc_.libraries.count(id)) return true;
    return Fail(ErrorCode::MissingReference, "no library with id " + std::to_string(id));
  }

  // Reads what follows a type byte for the types that need more: a primitive type, a class name,
  // or a class name with its library. The other types have nothing here, and reading anything
  // would shift the rest of the stream.
  bool AdditionalInfo(MemberInfo& m) {
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return PrimitiveTypeByte(m.primitive, "member type");
      case BinaryType::SystemClass:
        return Lps(m.className, "class name");
      case BinaryType::Class:
        return Lps(m.className, "class name") && I32(m.libraryId, "library id") && LibraryKnown(m.libraryId);
      default:
        return true;
    }
  }

  // Library ids are checked only against other libraries, so one may equal an object id.
  bool Library() {
    int32_t id;
    std::string name;
    if (!I32(id, "library") || !Lps(name, "library name")) return false;
    if (!doc_.libraries.emplace(id, std::move(name)).second) {
      return Fail(ErrorCode::DuplicateId, "second library with id " + std::to_string(id));
    }
    return true;
  }

  // Bounds the recursion through ObjectRecord and so the stack use. Strings and arrays count as
  // levels too: a string inside a class at top level is at depth 2.
  bool Enter() {
    if (++depth_ > opt_.maxDepth) return Fail(ErrorCode::TooDeep, "objects nested too deep");
    return true;
  }

  // A class record after its type byte.
  bool Class(RecordType rt, int32_t& id) {
    ClassMeta meta;
    meta.system = rt == RecordType::SystemClassWithMembers || rt == RecordType::SystemClassWithMembersAndTypes;
    meta.typed = rt == RecordType::ClassWithMembersAndTypes || rt == RecordType::SystemClassWithMembersAndTypes;
    int32_t count;
    // The short-circuit order is the field order in the stream: id, name, member count.
    if (!I32(id, "class") || !ClaimId(id, "object") || !Lps(meta.name, "class name") || !Count(count, "member count")) {
      return false;
    }
    // Each name takes at least its length byte, so a count above the bytes left cannot be honest.
    if (static_cast<size_t>(count) > Left()) return Fail(ErrorCode::LimitExceeded, "member count beyond input");
    // Check the names are all there before allocating for them.
    const size_t namesAt = pos_;
    for (int32_t i = 0; i < count; ++i) {
      if (!SkipLps("member name")) return false;
    }
    pos_ = namesAt;
    meta.members.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      MemberInfo m;
      if (!Lps(m.name, "member name")) return false;
      meta.members.push_back(std::move(m));
    }
    // The type bytes of all members come first and the additional data after them, so this takes
    // two passes.
    if (meta.typed) {
      for (auto& m : meta.members) {
        uint8_t b;
        if (!U8(b, "member type")) return false;
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
          return Fail(ErrorCode::BadValue, "invalid binary type " + std::to_string(b));
        }
        m.type = static_cast<BinaryType>(b);
      }
      for (auto& m : meta.members) {
        if (!AdditionalInfo(m)) return false;
      }
    }
    if (!meta.system) {
      if (!I32(meta.libraryId, "library id") || !LibraryKnown(meta.libraryId)) return false;
    }
    // Without types in the stream the values cannot be split up, so the resolver has to supply
    // them. Its list replaces the members, names included, and must be in stream order because
    // values are read by position; only its size is checked.
    if (!meta.typed) {
      std::vector<std::string> names;
      names.reserve(meta.members.size());
      for (auto& m : meta.members) names.push_back(m.name);
      std::optional<std::vector<MemberInfo>> typed;
      if (opt_.resolver) typed = opt_.resolver(meta.name, names);
      if (!typed || typed->size() != names.size()) {
        return Fail(ErrorCode::UnknownMemberTypes, "class " + meta.name + " written without member types");
      }
      meta.members = std::move(*typed);
    }
    uint32_t index = static_cast<uint32_t>(doc_.classes.size());
    doc_.classes.push_back(std::move(meta));
    // Registered before the values are read, because a member may hold another object of the same
    // class that names this one as its template.
    metaByObject_[id] = index;
    return ClassValues(id, index);
  }

  // A further object of a known class: just its id and a template object's id precede the values.
  // The new id is registered as well, so it can be a template in turn.
  bool ClassWithId(int32_t& id) {
    int32_t metaId;
    if (!I32(id, "class") || !ClaimId(id, "object") || !I32(metaId, "metadata id")) return false;
    auto it = metaByObject_.find(metaId);
    if (it == metaByObject_.end()) {
      return Fail(ErrorCode::MissingReference, "no class metadata with id " + std::to_string(metaId));
    }
    uint32_t index = it->second;
    metaByObject_[id] = index;
    return ClassValues(id, index);
  }

  bool ClassValues(int32_t id, uint32_t metaIndex) {
    ClassObject obj;
    obj.meta = metaIndex;
    // Copy what the loop needs: reading values may add classes and move the vector.
    size_t n = doc_.classes[metaIndex].members.size();
    obj.values.reserve(std::min(n, Left()));
    for (size_t i = 0; i < n; ++i) {
      BinaryType type = doc_.classes[metaIndex].members[i].type;
      PrimitiveType prim = doc_.classes[metaIndex].members[i].primitive;
      Value v;
      // A member declared primitive is stored bare, with no record byte before it; the others
      // start with a record.
      if (type == BinaryType::Primitive) {
        if (!Primitive(prim, v)) return false;
      } else if (!Slotted(Slot::Member, v)) {
        return false;
      }
      // One value per member, in order, so values[i] belongs to members[i] of the class. This
      // holds because Slotted refuses null runs for members.
      obj.values.push_back(v);
    }
    // The object is entered only when complete, so a member pointing back to it is still
    // unresolved at this point and waits in refs_.
    doc_.objects.emplace(id, std::move(obj));
    return true;
  }

  bool String(int32_t& id) {
    StringObject s;
    if (!I32(id, "string") || !ClaimId(id, "object") || !Lps(s.value, "string")) return false;
    doc_.objects.emplace(id, std::move(s));
    return true;
  }

  // Expects length and element type to be set. Primitive elements are stored bare and in full,
  // while others are records in which one null run can stand for many elements.
  bool ArrayElements(ArrayObject& a) {
    if (a.elementType == BinaryType::Primitive) {
      int size = PrimitiveSize(a.primitive);
      size_t min = static_cast<size_t>(size > 0 ? size : 1);
      // Text types count as one byte, their least possible size. With 79 bytes left, 79 / 8 = 9,
      // so ten doubles are refused before memory is reserved.
      if (static_cast<uint64_t>(a.length) > Left() / min) {
        return Fail(ErrorCode::LimitExceeded, "array of " + std::to_string(a.length) + " beyond input");
      }
      a.elements.reserve(static_cast<size_t>(a.length));
      for (int64_t i = 0; i < a.length; ++i) {
        Value v;
        if (!Primitive(a.primitive, v)) return false;
        a.elements.push_back(v);
      }
      return true;
    }
    // A length above the bytes left is legal here, since a few bytes can stand for a long run of
    // nulls. It therefore only caps the reservation and is no error.
    a.elements.reserve(static_cast<size_t>(std::min<int64_t>(a.length, static_cast<int64_t>(Left()))));
    int64_t filled = 0;
    while (filled < a.length) {
      Value v;
      if (!Slotted(Slot::Element, v)) return false;
      filled += v.kind == Value::Kind::Null ? v.count : 1;
      // Tested before merging, so a merged count never exceeds the array length, which fits an
      // int32.
      if (filled > a.length) return Fail(ErrorCode::BadValue, "nulls run past the end of the array");
      // Neighbouring nulls become one entry: a run of 2 and a single null give one entry with
      // count 3. So elements can be shorter than length, and whoever walks it must add up the
      // counts.
      if (v.kind == Value::Kind::Null && !a.elements.empty() && a.elements.back().kind == Value::Kind::Null) {
        a.elements.back().count += v.count;
      } else {
        a.elements.push_back(v);
      }
    }
    return true;
  }

  bool ArraySingle(RecordType rt, int32_t& id) {
    ArrayObject a;
    a.record = rt;
    int32_t len;
    if (!I32(id, "array") || !ClaimId(id, "object") || !Count(len, "array length")) return false;
    a.length = len;
    a.lengths = {len};
    // Only the primitive form names its element type in the stream; for strings and objects the
    // record type says it.
    if (rt == RecordType::ArraySinglePrimitive) {
      a.elementType = BinaryType::Primitive;
      if (!PrimitiveTypeByte(a.primitive, "array")) return false;
    } else {
      a.elementType = rt == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
    if (!ArrayElements(a)) return false;
    doc_.objects.emplace(id, std::move(a));
    return true;
  }

  bool BinaryArray(int32_t& id) {
    ArrayObject a;
    a.record = RecordType::BinaryArray;
    uint8_t kind;
    int32_t rank;
    if (!I32(id, "array") || !ClaimId(id, "object") || !U8(kind, "array type")) return false;
    if (kind > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
      return Fail(ErrorCode::BadValue, "invalid array type " + std::to_string(kind));
    }
    a.arrayType = static_cast<BinaryArrayType>(kind);
    if (!Count(rank, "rank")) return false;
    if (rank < 1 || rank > kMaxRank) return Fail(ErrorCode::BadValue, "array rank " + std::to_string(rank));
    a.length = 1;
    // The product is tested after each factor, so the 64-bit value cannot overflow: it is below
    // 2^31 before it is multiplied by another int32. 65536 x 65536 is refused.
    for (int32_t i = 0; i < rank; ++i) {
      int32_t len;
      if (!Count(len, "array length")) return false;
      a.lengths.push_back(len);
      a.length *= len;
      if (a.length > std::numeric_limits<int32_t>::max()) {
        return Fail(ErrorCode::LimitExceeded, "array element count overflows");
      }
    }
    bool offsets = a.arrayType == BinaryArrayType::SingleOffset || a.arrayType == BinaryArrayType::JaggedOffset ||
                   a.arrayType == BinaryArrayType::RectangularOffset;
    // Lower bounds, one per dimension, follow all the lengths and exist only for the offset kinds.
    if (offsets) {
      for (int32_t i = 0; i < rank; ++i) {
        int32_t lb;
        if (!I32(lb, "lower bound")) return false;
        a.lowerBounds.push_back(lb);
      }
    }
    uint8_t et;
    if (!U8(et, "element type")) return false;
    if (et > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
      return Fail(ErrorCode::BadValue, "invalid element type " + std::to_string(et));
    }
    // Element types are encoded like member types, so a nameless MemberInfo lets AdditionalInfo
    // read both.
    MemberInfo info;
    info.type = static_cast<BinaryType>(et);
    if (!AdditionalInfo(info)) return false;
    a.elementType = info.type;
    a.primitive = info.primitive;
    a.className = std::move(info.className);
    a.libraryId = info.libraryId;
    if (!ArrayElements(a)) return false;
    doc_.objects.emplace(id, std::move(a));
    return true;
  }

  // An object-defining record after its type byte, at any level. Sets the id it defines.
  bool ObjectRecord(RecordType rt, int32_t& id) {
    if (!Enter()) return false;
    bool ok = false;
    switch (rt) {
      case RecordType::ClassWithId:
        ok = ClassWithId(id);
        break;
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        ok = Class(rt, id);
        break;
      case RecordType::BinaryObjectString:
        ok = String(id);
        break;
      case RecordType::BinaryArray:
        ok = BinaryArray(id);
        break;
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        ok = ArraySingle(rt, id);
        break;
      default:
        ok = Fail(ErrorCode::UnexpectedRecord, "not an object record");
    }
    // Undone only after the whole record, nested ones included, so depth_ counts open records and
    // not records read so far.
    --depth_;
    return ok;
  }

  // Decides what ObjectRecord may be given, so its list must match the switch there.
  static bool IsObjectRecord(uint8_t b) {
    switch (static_cast<RecordType>(b)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // A value record standing for a member or an array element; libraries may precede it.
  bool Slotted(Slot slot, Value& out) {
    uint8_t b;
    // Leaves b at the first record that is not a library, which is the value itself.
    for (;;) {
      if (!U8(b, "record")) return false;
      if (b != static_cast<uint8_t>(RecordType::BinaryLibrary)) break;
      if (!Library()) return false;
    }
    auto rt = static_cast<RecordType>(b);
    if (IsObjectRecord(b)) {
      int32_t id = 0;
      if (!ObjectRecord(rt, id)) return false;
      // An inline object and a reference yield the same kind of value; the object itself is in
      // doc_.objects.
      out = Value::Ref(id);
      return true;
    }
    switch (rt) {
      case RecordType::ObjectNull:
        out = Value::Null();
        return true;
      case RecordType::MemberReference: {
        int32_t id;
        if (!I32(id, "reference")) return false;
        // The target may come later in the stream or still be open, so it is only noted. pos_ is
        // now just past the id.
        refs_.emplace_back(id, pos_);
        out = Value::Ref(id);
        return true;
      }
      case RecordType::MemberPrimitiveTyped: {
        PrimitiveType t;
        return PrimitiveTypeByte(t, "typed primitive") && Primitive(t, out);
      }
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        if (slot != Slot::Element) return Fail(ErrorCode::UnexpectedRecord, "null run outside an array");
        int32_t n;
        if (rt == RecordType::ObjectNullMultiple256) {
          uint8_t c;
          if (!U8(c, "null count")) return false;
          n = c;
        } else if (!Count(n, "null count")) {
          return false;
        }
        // A run of no elements would still be stored as an entry and break the rule that entries
        // stand for at least one element.
        if (n == 0) return Fail(ErrorCode::BadValue, "empty null run");
        out = Value::Null(static_cast<uint32_t>(n));
        return true;
      }
      case RecordType::SerializedStreamHeader:
      case RecordType::MessageEnd:
        return Fail(ErrorCode::UnexpectedRecord, "record " + std::to_string(b) + " inside an object");
      default:
        return Fail(ErrorCode::UnknownRecord, "unknown record type " + std::to_string(b));
    }
  }

  // The header must be first and MessageEnd last. Whole-document checks follow the loop, when
  // every id is known.
  bool ReadAll() {
    uint8_t b;
    if (!U8(b, "stream header")) return false;
    if (b != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      return Fail(ErrorCode::BadHeader, "not a binary formatter stream");
    }
    int32_t major, minor;
    if (!I32(doc_.rootId, "header") || !I32(doc_.headerId, "header") || !I32(major, "header") ||
        !I32(minor, "header")) {
      return false;
    }
    if (major != 1 || minor != 0) {
      return Fail(ErrorCode::BadHeader, "version " + std::to_string(major) + "." + std::to_string(minor));
    }
    for (;;) {
      // A stream that stops without MessageEnd ends here as Truncated.
      if (!U8(b, "record")) return false;
      auto rt = static_cast<RecordType>(b);
      if (rt == RecordType::MessageEnd) break;
      if (rt == RecordType::BinaryLibrary) {
        if (!Library()) return false;
        continue;
      }
      // The id is not needed at this level, since the record has already stored its object under
      // it.
      if (IsObjectRecord(b)) {
        int32_t id;
        if (!ObjectRecord(rt, id)) return false;
        continue;
      }
      // Known record types that cannot stand alone, such as a null or a reference, are told apart
      // from bytes that are no known record.
      if (b <= static_cast<uint8_t>(RecordType::ArraySingleString)) {
        return Fail(ErrorCode::UnexpectedRecord, "record " + std::to_string(b) + " at top level");
      }
      return Fail(ErrorCode::UnknownRecord, "unknown record type " + std::to_string(b));
    }
    if (pos_ != in_.size()) return Fail(ErrorCode::TrailingData, std::to_string(Left()) + " bytes after the end");
    // Writes err_ directly instead of calling Fail, so that the error carries the offset of the
    // reference and not the end of the input.
    for (auto& [id, at] : refs_) {
      if (!doc_.objects.count(id)) {
        err_ = Error{ErrorCode::MissingReference, "reference to undefined object " + std::to_string(id), at};
        return false;
      }
    }
    // The header names the root before it is defined, so this too can only be checked now.
    if (!doc_.objects.count(doc_.rootId)) {
      return Fail(ErrorCode::MissingReference, "no root object " + std::to_string(doc_.rootId));
    }
    return true;
  }
};

}  // namespace

// The result is either a complete document or the first error; a partly read document is not
// returned.
Result<Document> Read(std::span<const uint8_t> input, const ReadOptions& options) {
  Reader r(input, options);
  return r.Run();
}

// ---- Writer ----

void Writer::Raw(uint64_t bits, int bytes) {
  // Shifting gives the lowest byte first whatever the host's byte order. At most 8 bytes may be
  // asked for.
  uint8_t b[8];
  for (int i = 0; i < bytes; ++i) b[i] = static_cast<uint8_t>(bits >> (8 * i));
  out_.insert(out_.end(), b, b + bytes);
}

void Writer::Double(double v) { Raw(std::bit_cast<uint64_t>(v), 8); }
void Writer::Single(float v) { Raw(std::bit_cast<uint32_t>(v), 4); }

// The counterpart of LpsLength. A size of 300 is written as AC 02: the low seven bits 0x2C with
// the high bit set, then 300 >> 7 = 2.
void Writer::LengthPrefixed(std::string_view s) {
  uint32_t n = static_cast<uint32_t>(s.size());
  while (n >= 0x80) {
    out_.push_back(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  out_.push_back(static_cast<uint8_t>(n));
  out_.insert(out_.end(), s.begin(), s.end());
}

// Read accepts only major 1 and minor 0, and needs an object with rootId somewhere in the stream.
void Writer::Header(int32_t rootId, int32_t headerId, int32_t major, int32_t minor) {
  RecordByte(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(headerId);
  Int32(major);
  Int32(minor);
}

void Writer::Library(int32_t id, std::string_view name) {
  RecordByte(RecordType::BinaryLibrary);
  Int32(id);
  LengthPrefixed(name);
}

// The part shared by the class records, after their type byte; the layout is what Reader::Class
// expects.
void Writer::ClassInfo(int32_t id, std::string_view name, std::span<const MemberInfo> members) {
  Int32(id);
  LengthPrefixed(name);
  Int32(static_cast<int32_t>(members.size()));
  for (const auto& m : members) LengthPrefixed(m.name);
}

// Two passes, as in the reader: all type bytes, then the additional data in the same member order.
void Writer::MemberTypes(std::span<const MemberInfo> members) {
  for (const auto& m : members) Byte(static_cast<uint8_t>(m.type));
  for (const auto& m : members) {
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<uint8_t>(m.primitive));
        break;
      case BinaryType::SystemClass:
        LengthPrefixed(m.className);
        break;
      case BinaryType::Class:
        LengthPrefixed(m.className);
        Int32(m.libraryId);
        break;
      default:
        break;
    }
  }
}

// Writes no values: the caller must follow with exactly one per member, in order, with primitive
// members bare.
void Writer::ClassWithMembersAndTypes(int32_t id, std::string_view name, std::span<const MemberInfo> members,
                                      int32_t libraryId) {
  RecordByte(RecordType::ClassWithMembersAndTypes);
  ClassInfo(id, name, members);
  MemberTypes(members);
  Int32(libraryId);
}

// Has no library id, and the reader expects none for system classes.
void Writer::SystemClassWithMembersAndTypes(int32_t id, std::string_view name, std::span<const MemberInfo> members) {
  RecordByte(RecordType::SystemClassWithMembersAndTypes);
  ClassInfo(id, name, members);
  MemberTypes(members);
}

// Leaves the member types out, so Read can take it only with a resolver that knows the class.
void Writer::ClassWithMembers(int32_t id, std::string_view name, std::span<const MemberInfo> members,
                              int32_t libraryId) {
  RecordByte(RecordType::ClassWithMembers);
  ClassInfo(id, name, members);
  Int32(libraryId);
}

// metadataId is the id of an earlier object of the same class, not of a library or a class index.
// The values follow as for that object.
void Writer::ClassWithId(int32_t id, int32_t metadataId) {
  RecordByte(RecordType::ClassWithId);
  Int32(id);
  Int32(metadataId);
}

void Writer::String(int32_t id, std::string_view value) {
  RecordByte(RecordType::BinaryObjectString);
  Int32(id);
  LengthPrefixed(value);
}

void Writer::Reference(int32_t id) {
  RecordByte(RecordType::MemberReference);
  Int32(id);
}

void Writer::Null() { RecordByte(RecordType::ObjectNull); }

// count must be at least 1, as Read refuses an empty run. Up to 255 fits the one-byte form; 256
// takes the four-byte one.
void Writer::NullMultiple(int32_t count) {
  if (count < 256) {
    RecordByte(RecordType::ObjectNullMultiple256);
    Byte(static_cast<uint8_t>(count));
  } else {
    RecordByte(RecordType::ObjectNullMultiple);
    Int32(count);
  }
}

// Writes the array's head only. Elements must follow until they add up to length, a null run
// counting for as many as it covers.
void Writer::ArraySingleString(int32_t id, int32_t length) {
  RecordByte(RecordType::ArraySingleString);
  Int32(id);
  Int32(length);
}

void Writer::ArraySingleObject(int32_t id, int32_t length) {
  RecordByte(RecordType::ArraySingleObject);
  Int32(id);
  Int32(length);
}

// The elements follow bare, without record bytes, since the type is given once here.
void Writer::ArraySinglePrimitive(int32_t id, int32_t length, PrimitiveType type) {
  RecordByte(RecordType::ArraySinglePrimitive);
  Int32(id);
  Int32(length);
  Byte(static_cast<uint8_t>(type));
}

// For a primitive where a record is expected, such as an element of an object array: the type goes
// with the value.
void Writer::PrimitiveTyped(PrimitiveType type, uint64_t bits) {
  RecordByte(RecordType::MemberPrimitiveTyped);
  Byte(static_cast<uint8_t>(type));
  int size = PrimitiveSize(type);
  Raw(bits, size > 0 ? size : 0);
}

// Nothing may be appended after this, because Read reports further bytes as TrailingData.
void Writer::MessageEnd() { RecordByte(RecordType::MessageEnd); }

}  // namespace nrbf
