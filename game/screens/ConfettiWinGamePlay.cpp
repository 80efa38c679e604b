/*
 * Activates its object, then starts the particle systems found on it and its children.
 */
#include "game/screens/ConfettiWinGamePlay.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ConfettiWinGamePlay::Play() {
  gameObject().SetActive(true);
  for (auto* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
}
