/*
 * Passes physics contacts on to the touched object's handlers, so what a contact does is decided
 * there and not in the unit.
 */
#include "game/run/ZuboMasterCollect.h"

#include "engine/physics/Collider.h"
#include "game/run/ITriggerEnter.h"
#include "game/run/ITriggerExit.h"

void ZuboMasterCollect::OnTriggerEnter(engine::Collider& other) {
  // Copy first: a handler may destroy or add components.
  std::vector<ITriggerEnter*> hits;
  // Components already being destroyed are left out, so they get no further touch.
  for (const auto& c : other.gameObject().Components())
    if (auto* t = dynamic_cast<ITriggerEnter*>(c.get()); t && !c->IsDestroying()) hits.push_back(t);
  for (ITriggerEnter* t : hits) t->OnTrigger(gameObject());
}

void ZuboMasterCollect::OnTriggerExit(engine::Collider& other) {
  // Copied first for the same reason as in OnTriggerEnter.
  std::vector<ITriggerExit*> hits;
  for (const auto& c : other.gameObject().Components())
    if (auto* t = dynamic_cast<ITriggerExit*>(c.get()); t && !c->IsDestroying()) hits.push_back(t);
  for (ITriggerExit* t : hits) t->OnExit(gameObject());
}
