/*
 * Redraws the line from the beam's current ends and its remaining width.
 */
#include "game/art/BeamLazerFx.h"

#include "engine/render/LineRenderer.h"
#include "game/combat/BeamLazer.h"

void BeamLazerFx::LateUpdate() {
  if (!beam || !line) return;
  line->SetPositions({beam->From(), beam->To()});
  line->SetWidth(width * beam->WidthLeft());
}
