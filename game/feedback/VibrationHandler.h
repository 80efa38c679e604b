#pragma once
// Marks the object that holds the haptics; it has no behaviour of its own.
#include "engine/core/Component.h"

class VibrationHandler : public engine::Component {};
