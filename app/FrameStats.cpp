/*
 * Collects frame times into one list per phase name and sums them up when a span of real time is
 * over. Add opens a span with its first frame, files each sample and, once the span is long
 * enough, formats what Current computes and empties the lists for the next span.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

double FrameStats::Percentile(std::vector<double> ms, double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  const double rank = std::ceil(p / 100.0 * static_cast<double>(ms.size()));
  // Ranks count from 1: with 10 samples p95 gives ceil(9.5) = 10, the slowest one. The clamp lifts
  // p = 0 to rank 1, so the index cannot drop below 0.
  const size_t i = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(ms.size()))) - 1;
  return ms[i];
}

std::vector<FrameStats::Figures> FrameStats::Current() const {
  std::vector<Figures> out;
  for (const Phase& ph : phases_) {
    Figures f;
    f.phase = ph.name;
    f.frames = static_cast<int>(ph.ms.size());
    f.p50 = Percentile(ph.ms, 50);
    f.p95 = Percentile(ph.ms, 95);
    // Add pushes a sample right after creating a phase, so there is a largest element to read.
    f.max = *std::max_element(ph.ms.begin(), ph.ms.end());
    out.push_back(f);
  }
  return out;
}

std::string FrameStats::Add(double now, double ms, std::string_view phase) {
  if (!open_) {
    open_ = true;
    start_ = now;
  }
  auto it = std::find_if(phases_.begin(), phases_.end(), [&](const Phase& p) { return p.name == phase; });
  if (it == phases_.end()) it = phases_.insert(phases_.end(), Phase{std::string(phase), {}});
  it->ms.push_back(ms);
  if (now - start_ < span_) return "";
  char buf[160];
  std::snprintf(buf, sizeof buf, "Frame times over %.1f s:", now - start_);
  std::string line = buf;
  const char* sep = " ";
  for (const Figures& f : Current()) {
    std::snprintf(buf, sizeof buf, "%s%s p50 %.1f p95 %.1f max %.1f ms (%d frames)", sep, f.phase.c_str(), f.p50,
                  f.p95, f.max, f.frames);
    line += buf;
    sep = "; ";
  }
  phases_.clear();
  open_ = false;
  return line;
}

}  // namespace app
