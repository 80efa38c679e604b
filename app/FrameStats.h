#pragma once
// The frame time a player feels, per span of real time and per phase of play (run, board, battle,
// screen): p50, p95 and the worst frame, as one line when the span closes.
#include <string>
#include <string_view>
#include <vector>

namespace app {

class FrameStats {
 public:
  struct Figures {
    std::string phase;
    int frames = 0;
    double p50 = 0, p95 = 0, max = 0;  // ms
  };

  explicit FrameStats(double spanSeconds = 5) : span_(spanSeconds) {}
  // A frame of `ms` that ended at `now` (real seconds) in `phase`. Returns the closed span's line once
  // `spanSeconds` have passed since the span's first frame, and starts the next; otherwise "".
  std::string Add(double now, double ms, std::string_view phase);
  // The open span's figures, one per phase in the order they were first seen.
  std::vector<Figures> Current() const;
  // Nearest-rank percentile (0..100) of frame times; 0 for none.
  static double Percentile(std::vector<double> ms, double p);

 private:
  struct Phase {
    std::string name;
    std::vector<double> ms;
  };
  double span_, start_ = 0;
  bool open_ = false;
  std::vector<Phase> phases_;
};

}  // namespace app
