/*
 * Feeds damaged and lying binary records to DecodeUserData and checks that they end in a typed
 * error or in a record that can be encoded again. Replaced new and delete operators count live
 * heap bytes, and CheckTotal uses the peak to bound what one decode may reserve. Crafted builds a
 * valid UserData stream that a case spoils at one spot; HostileCases pairs spoiled streams with
 * the error expected. The remaining tests cut real fixtures short and flip their bits, and pass
 * the results through CheckTotal too.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "TestSupport.h"
#include "game/core/Nrbf.h"
#include "game/core/UserDataCodec.h"

using nrbf::ErrorCode;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using nrbf::Writer;

// ---- heap accounting, to show that decoding memory stays a small multiple of the input ----
#define MR_COUNT_HEAP !MR_UNDER_ASAN

#if MR_COUNT_HEAP
namespace {
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

void* Track(void* p) {
  if (!p) throw std::bad_alloc();
  // The usable size is counted, not the requested one, because Untrack has only the pointer and
  // must subtract the same amount.
  size_t now = g_live += malloc_usable_size(p);
  size_t peak = g_peak.load();
  // A failed exchange reloads peak, so the loop ends once now is stored or another thread has put
  // a higher value there.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void Untrack(void* p) {
  if (!p) return;
  // The size must be read before the block is freed.
  g_live -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

// A request for zero bytes asks for one, since malloc(0) may return null and Track would take that
// for exhaustion.
void* operator new(size_t n) { return Track(std::malloc(n ? n : 1)); }
void* operator new[](size_t n) { return Track(std::malloc(n ? n : 1)); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  void* p = std::malloc(n ? n : 1);
  if (p) g_live += malloc_usable_size(p);
  return p;
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { Untrack(p); }
void operator delete[](void* p) noexcept { Untrack(p); }
void operator delete(void* p, size_t) noexcept { Untrack(p); }
void operator delete[](void* p, size_t) noexcept { Untrack(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Untrack(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Untrack(p); }
#endif

namespace {

// Decodes and checks the outcome is a valid record (that survives a round trip) or a typed
// error, with the heap growth during decoding bounded by the input size.
void CheckTotal(const std::vector<uint8_t>& bytes) {
#if MR_COUNT_HEAP
  const size_t before = g_live.load();
  // Starting the peak at the live count leaves out what was allocated before the decode.
  g_peak = before;
#endif
  auto r = DecodeUserData(bytes);
#if MR_COUNT_HEAP
  const size_t grown = g_peak.load() - before;
  // For a 27-byte input the limit is 64 * 27 + 65536 = 67264 bytes, far below a buffer sized from
  // a false count. A failure here returns from CheckTotal only; the caller carries on.
  ASSERT_LE(grown, 64 * bytes.size() + 64 * 1024) << "input of " << bytes.size() << " bytes";
#endif
  if (r.ok()) {
    // NaN compares unequal, so compare encodings.
    const auto encoded = EncodeUserData(r.value());
    // The first encoding is the reference, not the input, because a valid input may be laid out
    // differently from what the encoder writes.
    auto again = DecodeUserData(encoded);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(EncodeUserData(again.value()), encoded);
  } else {
    EXPECT_FALSE(r.error().message.empty());
  }
}

// A UserData class record with all 34 members; `custom` may write a member's value itself
// (returning true); other members get zero, null strings and null arrays. `tail` adds records
// before MessageEnd.
std::vector<uint8_t> Crafted(const std::function<bool(Writer&, std::string_view)>& custom,
                             const std::function<void(Writer&)>& tail = {}, int32_t rootId = 1) {
  // Names and types come from the codec's own schema, so the crafted record follows changes to it.
  const auto def = codec::UserDataSchema().Def();
  std::vector<nrbf::MemberInfo> members;
  for (const auto& f : def.fields) members.push_back(codec::MemberInfoOf(f));
  Writer w;
  w.Header(rootId);
  w.Library(2, codec::kLibraryName);
  w.ClassWithMembersAndTypes(1, "UserData", members, 2);
  for (const auto& m : members) {
    if (custom && custom(w, m.name)) continue;
    if (m.type == nrbf::BinaryType::Primitive) {
      int size = m.primitive == PrimitiveType::Boolean                                         ? 1
                 : m.primitive == PrimitiveType::Int32 || m.primitive == PrimitiveType::Single ? 4
                                                                                               : 8;
      // Primitive values carry no type tag of their own, so the width has to match the declared
      // type, or the members after it would be read from the wrong place.
      w.Raw(0, size);
    } else {
      w.Null();
    }
  }
  // Records added here come after the member values, which is where arrays go that a member only
  // refers to by id.
  if (tail) tail(w);
  w.MessageEnd();
  return w.Take();
}

std::vector<uint8_t> Header() {
  Writer w;
  w.Header(1);
  return w.Take();
}

struct HostileCase {
  const char* name;
  std::vector<uint8_t> bytes;
  ErrorCode expected;
};

std::vector<HostileCase> HostileCases() {
  std::vector<HostileCase> cases;
  // Builds a callback for Crafted that writes one named member and returns false for the others,
  // leaving them at their defaults. The view in name is kept, so callers pass literals.
  auto member = [](std::string_view name, std::function<void(Writer&)> write) {
    return [name, write](Writer& w, std::string_view m) {
      if (m != name) return false;
      write(w);
      return true;
    };
  };
  {
    // 17-byte header, then a string claiming 0x7FFFFFFF bytes: 20+ bytes in all.
    auto b = Header();
    // Only 27 bytes exist, so the length has to be refused before memory of that size is reserved.
    b.insert(b.end(), {6, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07});
    cases.push_back({"string of 0x7FFFFFFF bytes", b, ErrorCode::LimitExceeded});
  }
  {
    Writer w;
    w.Header(1);
    w.ArraySinglePrimitive(1, 0x7FFFFFFF, PrimitiveType::Int32);
    cases.push_back({"int array of 0x7FFFFFFF", w.Take(), ErrorCode::LimitExceeded});
  }
  {
    Writer w;
    w.Header(1);
    w.RecordByte(RecordType::ClassWithMembersAndTypes);
    w.Int32(1);
    w.LengthPrefixed("UserData");
    w.Int32(0x7FFFFFFF);
    cases.push_back({"member count of 0x7FFFFFFF", w.Take(), ErrorCode::LimitExceeded});
  }
  cases.push_back({"string array of 0x7FFFFFFF nulls",
                   Crafted(member("purchasedHero", [](Writer& w) { w.Reference(9); }),
                           [](Writer& w) {
                             w.ArraySingleString(9, 0x7FFFFFFF);
                             // One short record fills the whole array, so the stream is complete
                             // and only the limit can refuse it.
                             w.NullMultiple(0x7FFFFFFF);
                           }),
                   ErrorCode::LimitExceeded});
  cases.push_back({"null run past the array's end",
                   Crafted(member("purchasedHero", [](Writer& w) { w.Reference(9); }),
                           [](Writer& w) {
                             w.ArraySingleString(9, 2);
                             w.NullMultiple(3);
                           }),
                   ErrorCode::BadValue});
  cases.push_back({"reference to a missing id", Crafted(member("purchasedHero", [](Writer& w) { w.Reference(99); })),
                   ErrorCode::MissingReference});
  cases.push_back({"missing root", Crafted({}, {}, 7), ErrorCode::MissingReference});
  cases.push_back({"duplicate string id", Crafted(member("playerName", [](Writer& w) { w.String(1, "again"); })),
                   ErrorCode::DuplicateId});
  cases.push_back(
      {"duplicate library id", Crafted({}, [](Writer& w) { w.Library(2, "other"); }), ErrorCode::DuplicateId});
  cases.push_back({"member that refers to its own object",
                   Crafted(member("playerName", [](Writer& w) { w.Reference(1); })), ErrorCode::TypeMismatch});
  cases.push_back({"array that contains itself",
                   Crafted(member("lookedHero", [](Writer& w) { w.Reference(9); }),
                           [](Writer& w) {
                             w.ArraySingleString(9, 1);
                             // The reference resolves, but to an array where a string is needed,
                             // which ends the decode instead of following the loop.
                             w.Reference(9);
                           }),
                   ErrorCode::TypeMismatch});
  cases.push_back({"double member holding an int",
                   Crafted(member("playerName", [](Writer& w) { w.PrimitiveTyped(PrimitiveType::Int32, 5); })),
                   ErrorCode::TypeMismatch});
  cases.push_back({"null run as a member", Crafted(member("playerName", [](Writer& w) { w.NullMultiple(2); })),
                   ErrorCode::UnexpectedRecord});
  {
    // Each object holds the next one inline.
    Writer w;
    w.Header(1);
    w.Library(2, "L");
    nrbf::MemberInfo m{"next", nrbf::BinaryType::Object};
    for (int i = 0; i < 100000; ++i) w.ClassWithMembersAndTypes(i + 1, "Deep", std::span(&m, 1), 2);
    // Closes the innermost member, so the stream is complete and depth is the only thing wrong
    // with it.
    w.Null();
    w.MessageEnd();
    cases.push_back({"deep nesting", w.Take(), ErrorCode::TooDeep});
  }
  {
    Writer w;
    w.Header(1);
    w.Library(2, "L");
    nrbf::MemberInfo m{"next", nrbf::BinaryType::Object};
    w.ClassWithMembersAndTypes(1, "Deep", std::span(&m, 1), 2);
    // Later levels borrow the member list of object 1, so this reaches the depth limit through a
    // different record kind and with far fewer bytes per level.
    for (int i = 0; i < 100000; ++i) w.ClassWithId(i + 2, 1);
    cases.push_back({"deep nesting by class id", w.Take(), ErrorCode::TooDeep});
  }
  {
    Writer w;
    w.Header(1);
    w.ArraySingleObject(1, 1);
    nrbf::MemberInfo m{"x", nrbf::BinaryType::Object};
    w.ClassWithMembersAndTypes(2, "Later", std::span(&m, 1), 5);
    cases.push_back({"class of an undefined library", w.Take(), ErrorCode::MissingReference});
  }
  {
    Writer w;
    w.Header(1);
    w.ClassWithId(1, 42);
    cases.push_back({"class id of unknown metadata", w.Take(), ErrorCode::MissingReference});
  }
  {
    Writer w;
    w.Header(1);
    w.Library(2, "L");
    nrbf::MemberInfo m{"x"};
    // This record names its members without their types, so a reader cannot tell how long the
    // values are.
    w.ClassWithMembers(1, "Unknown", std::span(&m, 1), 2);
    cases.push_back({"class without member types", w.Take(), ErrorCode::UnknownMemberTypes});
  }
  for (uint8_t t : {uint8_t{4 + 17}, uint8_t{0x30}, uint8_t{0xFF}}) {
    auto b = Header();
    b.push_back(t);
    cases.push_back({"unknown record at top level", b, ErrorCode::UnknownRecord});
    cases.push_back({"unknown record as a member", Crafted(member("playerName", [t](Writer& w) { w.Byte(t); })),
                     ErrorCode::UnknownRecord});
  }
  {
    auto b = Crafted({});
    b.push_back(0);
    cases.push_back({"trailing bytes", b, ErrorCode::TrailingData});
  }
  {
    Writer w;
    w.Header(1);
    w.RecordByte(RecordType::BinaryArray);
    w.Int32(1);
    w.Byte(2);
    w.Int32(3);
    // Three lengths of 2^31 - 1 multiply to about 2^93, which would wrap even in 64 bits.
    for (int i = 0; i < 3; ++i) w.Int32(0x7FFFFFFF);
    cases.push_back({"array lengths overflowing", w.Take(), ErrorCode::LimitExceeded});
  }
  {
    auto b = Header();
    b.insert(b.end(), {6, 3, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
    cases.push_back({"length prefix of six bytes", b, ErrorCode::BadValue});
  }
  {
    Writer w;
    w.Header(1, -1, 2, 0);
    w.MessageEnd();
    cases.push_back({"unsupported version", w.Take(), ErrorCode::BadHeader});
  }
  cases.push_back({"empty input", {}, ErrorCode::Truncated});
  cases.push_back({"not a stream", {'{', '}'}, ErrorCode::BadHeader});
  cases.push_back({"missing members",
                   [] {
                     Writer w;
                     w.Header(1);
                     w.Library(2, "L");
                     w.ClassWithMembersAndTypes(1, "UserData", {}, 2);
                     w.MessageEnd();
                     return w.Take();
                   }(),
                   ErrorCode::MissingMember});
  return cases;
}

}  // namespace

TEST(NrbfHostile, CraftedInputsGiveTypedErrors) {
  for (const auto& c : HostileCases()) {
    SCOPED_TRACE(c.name);
    auto r = DecodeUserData(c.bytes);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, c.expected) << r.error().Describe();
    CheckTotal(c.bytes);
  }
}

// Shows that the errors above come from the spoiled spot and not from what Crafted writes around
// it.
TEST(NrbfHostile, CraftedBaselineIsValid) {
  // The cases above differ from this record in one place only.
  auto r = DecodeUserData(Crafted({}));
  ASSERT_TRUE(r.ok()) << r.error().Describe();
  EXPECT_TRUE(r.value().playerName.IsNull());
  EXPECT_FALSE(r.value().purchasedHero.has_value());
}

TEST(NrbfHostile, EveryTruncationIsAnError) {
  for (const char* name : {"monsters.nrbf", "reordered.nrbf"}) {
    const auto full = testsupport::ReadBytes(testsupport::Fixture(name));
    for (size_t n = 0; n < full.size(); ++n) {
      std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<ptrdiff_t>(n));
      auto r = DecodeUserData(cut);
      ASSERT_FALSE(r.ok()) << name << " cut to " << n;
      // A cut can leave a count larger than the bytes behind it, which is refused as LimitExceeded
      // before the data runs out.
      EXPECT_TRUE(r.error().code == ErrorCode::Truncated || r.error().code == ErrorCode::LimitExceeded)
          << r.error().Describe();
      CheckTotal(cut);
    }
  }
}

// Every bit of a real profile; one bit per byte of the fixture holding every other record kind.
TEST(NrbfHostile, EverySingleBitFlipIsHandled) {
  for (const char* name : {"monsters.nrbf", "reordered.nrbf"}) {
    const bool everyBit = std::string(name) == "monsters.nrbf";
    auto bytes = testsupport::ReadBytes(testsupport::Fixture(name));
    for (size_t i = 0; i < bytes.size(); ++i) {
      // For the second fixture only bit i % 8 is flipped: byte 10 gets bit 2.
      for (int bit = everyBit ? 0 : static_cast<int>(i % 8); bit < (everyBit ? 8 : static_cast<int>(i % 8) + 1);
           ++bit) {
        bytes[i] ^= static_cast<uint8_t>(1 << bit);
        CheckTotal(bytes);
        bytes[i] ^= static_cast<uint8_t>(1 << bit);
        // A fatal check inside CheckTotal leaves only that function, so it is looked for here to
        // stop the loop.
        if (testing::Test::HasFatalFailure()) {
          FAIL() << name << " byte " << i << " bit " << bit;
        }
      }
    }
  }
}
