#pragma once

// MS-NRBF, the .NET binary formatter's format: a record model, a reader and a writer.
// The reader is total: any input gives a Document or an Error, with every length, count and
// nesting depth bounded by the input, so memory stays a small multiple of the input size.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

enum class ErrorCode {
  Truncated,           // the input ends inside a record
  BadHeader,           // no stream header, or an unsupported version
  UnknownRecord,       // a record type this format does not have (or we do not support)
  UnexpectedRecord,    // a known record where it may not stand
  BadValue,            // a malformed field: enum value, length, count, encoding
  LimitExceeded,       // a size beyond what the input could hold
  TooDeep,             // nesting beyond the depth limit
  DuplicateId,         // two objects or libraries with one id
  MissingReference,    // a reference, library or metadata id that no record defines
  TrailingData,        // bytes after MessageEnd
  UnknownMemberTypes,  // a class written without member types that we cannot type
  WrongType,           // the root object is not the expected class
  MissingMember,       // an expected member is absent
  TypeMismatch,        // a member holds a value of another type
  Io,                  // the file could not be read
};

const char* ToString(ErrorCode code);

struct Error {
  ErrorCode code;
  std::string message;
  size_t offset = 0;

  std::string Describe() const;
};

template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

// A member value, an array element or a primitive. Objects are never held inline: an inline
// record becomes an object of the document and the value refers to it by id.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };

  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;
  uint32_t count = 1;  // Null: how many consecutive nulls (runs only occur in arrays)
  uint64_t bits = 0;   // Primitive: the raw little-endian bits, Decimal/Char: index into texts;
                       // Reference: the id

  static Value Null(uint32_t n = 1) { return Value{Kind::Null, PrimitiveType::None, n, 0}; }
  static Value Ref(int32_t id) { return Value{Kind::Reference, PrimitiveType::None, 1, static_cast<uint32_t>(id)}; }
  static Value Prim(PrimitiveType t, uint64_t raw) { return Value{Kind::Primitive, t, 1, raw}; }

  int32_t ref() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  bool AsBool() const { return bits != 0; }
  int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  uint64_t AsUInt64() const { return bits; }
  double AsDouble() const;
  float AsSingle() const;
};

struct MemberInfo {
  std::string name;
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
  std::string className;                          // SystemClass, Class
  int32_t libraryId = 0;                          // Class
};

struct ClassMeta {
  std::string name;
  bool system = false;
  bool typed = false;     // member types were written (…AndTypes)
  int32_t libraryId = 0;  // not for system classes
  std::vector<MemberInfo> members;
};

struct ClassObject {
  uint32_t meta = 0;  // index into Document::classes
  std::vector<Value> values;
};

struct StringObject {
  std::string value;
};

struct ArrayObject {
  RecordType record = RecordType::ArraySingleObject;
  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::vector<int32_t> lengths;
  std::vector<int32_t> lowerBounds;
  BinaryType elementType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;
  std::string className;
  int32_t libraryId = 0;
  int64_t length = 0;           // total element count
  std::vector<Value> elements;  // null runs kept as one value with a count

  bool IsSingleDimension() const;
  bool IsStringArray() const;
  bool IsPrimitiveArray(PrimitiveType t) const;
};

using Object = std::variant<ClassObject, StringObject, ArrayObject>;

struct Document {
  int32_t rootId = 0;
  int32_t headerId = 0;
  std::unordered_map<int32_t, std::string> libraries;
  std::vector<ClassMeta> classes;
  std::unordered_map<int32_t, Object> objects;
  std::vector<std::string> texts;  // Decimal and Char primitives

  const Object* Find(int32_t id) const;
  const ClassObject* FindClass(int32_t id) const;
  const StringObject* FindString(int32_t id) const;
  const ArrayObject* FindArray(int32_t id) const;
  const ClassMeta& Meta(const ClassObject& o) const { return classes[o.meta]; }
};

// Classes written without member types (ClassWithMembers, SystemClassWithMembers) carry no
// sizes for their values, so the reader must know them. Returns the member infos for those
// names, or nothing when the class is unknown.
using MemberTypeResolver = std::function<std::optional<std::vector<MemberInfo>>(
    std::string_view className, std::span<const std::string> memberNames)>;

struct ReadOptions {
  int maxDepth = 32;
  MemberTypeResolver resolver;
};

Result<Document> Read(std::span<const uint8_t> input, const ReadOptions& options = {});

// Writes records. Ids, order and consistency are the caller's business, so it can also build
// malformed streams for tests.
class Writer {
 public:
  void Header(int32_t rootId, int32_t headerId = -1, int32_t major = 1, int32_t minor = 0);
  void Library(int32_t id, std::string_view name);
  void ClassWithMembersAndTypes(int32_t id, std::string_view name, std::span<const MemberInfo> members,
                                int32_t libraryId);
  void SystemClassWithMembersAndTypes(int32_t id, std::string_view name, std::span<const MemberInfo> members);
  void ClassWithMembers(int32_t id, std::string_view name, std::span<const MemberInfo> members, int32_t libraryId);
  void ClassWithId(int32_t id, int32_t metadataId);
  void String(int32_t id, std::string_view value);
  void Reference(int32_t id);
  void Null();
  void NullMultiple(int32_t count);  // the 256 form when it fits
  void ArraySingleString(int32_t id, int32_t length);
  void ArraySingleObject(int32_t id, int32_t length);
  void ArraySinglePrimitive(int32_t id, int32_t length, PrimitiveType type);
  void PrimitiveTyped(PrimitiveType type, uint64_t bits);
  void MessageEnd();

  // Untyped values.
  void Bool(bool v) { Byte(v ? 1 : 0); }
  void Byte(uint8_t v) { out_.push_back(v); }
  void Int32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
  void UInt64(uint64_t v) { Raw(v, 8); }
  void Double(double v);
  void Single(float v);
  void Raw(uint64_t bits, int bytes);
  void LengthPrefixed(std::string_view s);
  void RecordByte(RecordType t) { Byte(static_cast<uint8_t>(t)); }

  const std::vector<uint8_t>& bytes() const { return out_; }
  std::vector<uint8_t> Take() { return std::move(out_); }
  void Reserve(size_t n) { out_.reserve(n); }

 private:
  void ClassInfo(int32_t id, std::string_view name, std::span<const MemberInfo> members);
  void MemberTypes(std::span<const MemberInfo> members);

  std::vector<uint8_t> out_;
};

}  // namespace nrbf
