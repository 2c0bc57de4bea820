// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// Prints, after Google Benchmark's own table, one line per performance goal: the median over the
// repetitions of a ratio of two benchmarks' CPU times (or their difference, or one benchmark's
// time), its spread (lowest and highest repetition) and the goal beside it. Each repetition's
// figure pairs runs of the same repetition index; by default the runs are repeated 5 times in
// random interleaving, so that both sides of a ratio meet the same disturbances of a shared
// machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Goal {
  std::string label;
  std::string numerator;    // a benchmark's full name, e.g. "BM_Sdl/sources:8/bytes:2048"
  std::string denominator;  // empty: the goal is on the numerator's time itself
  bool atMost;              // true: the figure must not exceed `target`; false: must reach it
  double target;
  std::string unit = "x";
  bool realTime = false;    // for benchmarks that time themselves (UseManualTime)
  bool reference = false;   // a figure shown beside the goals to explain them, with no goal of its own
  bool difference = false;  // the numerator's time minus the denominator's, not their ratio
};

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  explicit GoalReporter(std::vector<Goal> goals) : goals_(std::move(goals)) {}

  // Shows the aggregates (mean, median, spread) when the runs are repeated, not every repetition.
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> aggregates;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate) aggregates.push_back(run);
    }
    ConsoleReporter::ReportRuns(aggregates.empty() ? runs : aggregates);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        cpuTimes_[run.benchmark_name()].push_back(run.GetAdjustedCPUTime());
        realTimes_[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::string text =
        "\ngoal                                            median    spread (min..max)     goal  met  reps\n";
    for (const Goal& goal : goals_) {
      std::vector<double> figures = Figures(goal);
      char line[256];
      if (figures.empty()) {
        std::snprintf(line, sizeof line, "%-44s %s\n", goal.label.c_str(),
                      "not measured (benchmark missing or skipped here)");
      } else {
        std::sort(figures.begin(), figures.end());
        const size_t n = figures.size();
        const double median = n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
        const bool met = goal.atMost ? median <= goal.target : median >= goal.target;
        if (goal.reference) {
          std::snprintf(line, sizeof line, "%-44s %8.2f%-2s %8.2f..%-8.2f %15s %4zu\n", goal.label.c_str(),
                        median, goal.unit.c_str(), figures.front(), figures.back(), "(reference)", n);
        } else {
          std::snprintf(line, sizeof line, "%-44s %8.2f%-2s %8.2f..%-8.2f %2s %6.2f%-2s %-4s %4zu\n",
                        goal.label.c_str(), median, goal.unit.c_str(), figures.front(), figures.back(),
                        goal.atMost ? "<=" : ">=", goal.target, goal.unit.c_str(), met ? "yes" : "NO", n);
        }
      }
      text += line;
    }
    GetOutputStream() << text;
  }

 private:
  std::vector<double> Figures(const Goal& goal) const {
    const auto& times_ = goal.realTime ? realTimes_ : cpuTimes_;
    const auto numerator = times_.find(goal.numerator);
    if (numerator == times_.end()) return {};
    if (goal.denominator.empty()) return numerator->second;
    const auto denominator = times_.find(goal.denominator);
    if (denominator == times_.end()) return {};
    std::vector<double> figures;
    for (size_t i = 0; i < std::min(numerator->second.size(), denominator->second.size()); ++i) {
      const double a = numerator->second[i], b = denominator->second[i];
      figures.push_back(goal.difference ? a - b : a / b);
    }
    return figures;
  }

  std::vector<Goal> goals_;
  std::map<std::string, std::vector<double>> cpuTimes_, realTimes_;
};

// Runs the registered benchmarks with the goal report, repeating 5 times in random interleaving
// unless the command line says otherwise.
inline int RunWithGoals(int argc, char** argv, std::vector<Goal> goals) {
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  auto given = [&](const std::string& flag) {
    const std::string name = flag.substr(0, flag.find('='));
    return std::any_of(args.begin() + 1, args.end(),
                       [&](const char* a) { return std::string(a).rfind(name, 0) == 0; });
  };
  if (!given(repetitions)) args.push_back(repetitions.data());
  if (!given(interleaving)) args.push_back(interleaving.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  GoalReporter reporter(std::move(goals));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
