#pragma once
// What the settings screen needs of the run phase's master: whether the run is under way and the
// master alive, and pausing its movement while the screen is open.
class IMasterRun {
 public:
  virtual ~IMasterRun() = default;
  virtual bool IsStartRun() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsDeath() const = 0;
  virtual void PauseMove(bool isPause) = 0;
};
