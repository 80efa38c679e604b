#pragma once
// The screens the run opens and closes: the router's calls for the goal and the death sequence.
class RunScreens {
 public:
  virtual ~RunScreens() = default;
  virtual void RunnerUiClose() = 0;
  virtual void GameStartUiOpen() = 0;
  virtual void LoseRunnerUiOpen() = 0;
};
