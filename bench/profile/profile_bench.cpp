// Profile file costs: NRBF encode and decode against nlohmann-json on the same record, and the
// durable save against the plain truncate-and-write it replaces. Prints the ratios at the end.
#include <nlohmann/json.hpp>
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "game/core/ProfileStore.h"
#include "game/core/ProfileTool.h"
#include "game/core/UserDataCodec.h"

namespace {

// A mid-game profile: a full board of monsters, a dozen heroes, the hero book filling up.
UserData MidGame() {
  UserData d;
  d.playerMoney = 1234567;
  d.gameIndex = 57;
  // The lists are optional fields, so each is given an empty vector first; the push_back calls
  // below reach through them and need a value to be there.
  d.purchasedHero = std::vector<NullableString>{};
  d.lookedHero = std::vector<NullableString>{};
  d.chessNames = std::vector<NullableString>{};
  d.chess_XBoard = std::vector<int32_t>{};
  d.chess_YBoard = std::vector<int32_t>{};
  d.monsterNames = std::vector<NullableString>{};
  d.monster_XBoard = std::vector<int32_t>{};
  d.monster_YBoard = std::vector<int32_t>{};
  // Levels 1 to 8 give 16 purchased names, both kinds of each level, and 8 looked ones, the M kind
  // alone.
  for (int lv = 1; lv <= 8; ++lv) {
    d.purchasedHero->push_back("Hero_M_Lv" + std::to_string(lv));
    d.purchasedHero->push_back("Hero_R_Lv" + std::to_string(lv));
    d.lookedHero->push_back("Hero_M_Lv" + std::to_string(lv));
  }
  // The three lists are filled in step, so one index describes one unit: i = 7 gives Hero_R_Lv2 at
  // column 2, row 1.
  for (int i = 0; i < 12; ++i) {
    d.chessNames->push_back((i % 2 ? "Hero_R_Lv" : "Hero_M_Lv") + std::to_string(1 + i % 6));
    d.chess_XBoard->push_back(i % 5);
    d.chess_YBoard->push_back(i / 5);
  }
  // Rows start at 3, above the heroes' rows 0 to 2, so no two units share a cell: i = 7 gives
  // Monster_M_Lv3 at column 2, row 4.
  for (int i = 0; i < 15; ++i) {
    d.monsterNames->push_back((i % 3 ? "Monster_M_Lv" : "Monster_R_Lv") + std::to_string(1 + i % 5));
    d.monster_XBoard->push_back(i % 5);
    d.monster_YBoard->push_back(3 + i / 5);
  }
  return d;
}

// Built once before main, so making the record is in no timing and both formats work on the same
// data.
const UserData kRecord = MidGame();

std::string TempFolder() {
  // The first call makes the folder and later calls return the same path, which main deletes at
  // the end. mkdtemp fills in the X's in place, so the template must be a writable array.
  static std::string dir = [] {
    char tmpl[] = "/tmp/mr-profile-bench-XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  return dir;
}

void BM_EncodeNrbf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EncodeUserData(kRecord));
  state.counters["bytes"] = static_cast<double>(EncodeUserData(kRecord).size());
}
BENCHMARK(BM_EncodeNrbf);

void BM_EncodeJson(benchmark::State& state) {
  // Times building the JSON tree as well as printing it, since both are needed to get from a
  // record to text.
  for (auto _ : state) benchmark::DoNotOptimize(UserDataToJson(kRecord).dump());
  state.counters["bytes"] = static_cast<double>(UserDataToJson(kRecord).dump().size());
}
BENCHMARK(BM_EncodeJson);

void BM_DecodeNrbf(benchmark::State& state) {
  // Encoded once ahead of the loop, so only decoding is timed.
  const auto bytes = EncodeUserData(kRecord);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeUserData(bytes));
}
BENCHMARK(BM_DecodeNrbf);

void BM_DecodeJson(benchmark::State& state) {
  const auto text = UserDataToJson(kRecord).dump();
  for (auto _ : state) benchmark::DoNotOptimize(UserDataFromJson(nlohmann::json::parse(text)));
}
BENCHMARK(BM_DecodeJson);

// The old way: truncate, write, close; no fsync, no backup.
void BM_PlainWrite(benchmark::State& state) {
  const std::string path = TempFolder() + "/plain.quillon";
  for (auto _ : state) {
    // Encoding stays inside the loop, so the figure covers the way from record to file and not the
    // write alone.
    const auto bytes = EncodeUserData(kRecord);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
    close(fd);
  }
}
// Wall time, because waiting for the disk uses no CPU time. It also adds "/real_time" to the
// benchmark's name, which the lookup in main must spell out.
BENCHMARK(BM_PlainWrite)->UseRealTime();

void BM_DurableSave(benchmark::State& state) {
  ProfileStore store(TempFolder() + "/player.quillon");
  for (auto _ : state) {
    if (!store.Save(kRecord)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_DurableSave)->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(mrbench::ConsoleOptions()) {}
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      // Aggregate rows such as mean and median are left out; with repetitions the last one stays
      // in the map.
      if (r.run_type == Run::RT_Iteration) ns[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  mrbench::Initialize(&argc, &argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* a, const char* b) {
    // A benchmark left out by a filter has no entry, so its ratio is not printed; the check above
    // zero guards the division. 300 ns against 1200 ns prints 0.250.
    if (reporter.ns.count(a) && reporter.ns.count(b) && reporter.ns[b] > 0) {
      std::printf("%-32s %.3f\n", (std::string(a) + " / " + b).c_str(), reporter.ns[a] / reporter.ns[b]);
    }
  };
  std::printf("\nratios (time, lower is better for the first):\n");
  ratio("BM_EncodeNrbf", "BM_EncodeJson");
  ratio("BM_DecodeNrbf", "BM_DecodeJson");
  ratio("BM_DurableSave/real_time", "BM_PlainWrite/real_time");
  std::string cmd = "rm -rf " + TempFolder();
  if (std::system(cmd.c_str()) != 0) return 1;
  benchmark::Shutdown();
  return 0;
}
