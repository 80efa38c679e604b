/*
 * Keeps a table of slots through which an object can be found without touching freed memory. The
 * constructor takes a freed slot or appends one and raises its generation; the destructor clears
 * the pointer and frees the slot. Lookup then rejects pairs from earlier occupants.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 0;
};
// Set by the first object made; Lookup reads it directly, being called for every Ref.
std::vector<SlotEntry>* g_slots = nullptr;
std::vector<SlotEntry>& Slots() {
  static std::vector<SlotEntry> slots(1);  // slot 0 unused
  g_slots = &slots;
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
size_t g_live = 0;
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  SlotEntry& e = slots[slot_];
  // On wrap-around 0 is skipped, because Ref treats generation 0 as null.
  e.generation = e.generation + 1 == 0 ? 1 : e.generation + 1;
  e.object = this;
  generation_ = e.generation;
  ++g_live;
}

Object::~Object() {
  Slots()[slot_].object = nullptr;
  FreeSlots().push_back(slot_);
  --g_live;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
  const std::vector<SlotEntry>* slots = g_slots;
  if (!slots || slot >= slots->size()) return nullptr;
  const SlotEntry& e = (*slots)[slot];
  return e.generation == generation ? e.object : nullptr;
}

size_t Object::LiveCount() { return g_live; }

}  // namespace engine
