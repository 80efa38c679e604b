/*
 * Lets a hit be answered without knowing the visual class.
 */
#pragma once

class IHitBlink {
 public:
  virtual ~IHitBlink() = default;
  virtual void PlayHitBlink(int value) = 0;
};
