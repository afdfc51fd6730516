// The text routines on documents of 1 KiB to 8 MiB, ASCII-heavy (a page of
// markup with a Chinese word now and then) and GBK-heavy (Chinese prose),
// each beside a plain byte search of the same buffer (std::string_view::find)
// in the same run, and a plain copy beside JoinTexts. After Google Benchmark's own table, a summary: how each
// routine's time grows from 1 MiB to 8 MiB (linear: at most 10 times), and
// TextBetween on ASCII-heavy text against the plain search (at most 3 times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "core/text_routines.h"
#include "notice/text_between.h"

namespace {

constexpr std::size_t kSizes[] = {1 << 10, 64 << 10, 1 << 20, 8 << 20};
constexpr const char* kKinds[] = {"ascii", "gbk"};

std::string SizeName(std::size_t size) {
  return size >= (1 << 20) ? std::to_string(size >> 20) + "MiB" : std::to_string(size >> 10) + "KiB";
}

// A document of `size` bytes whose field between the notice's markers sits
// at its very end, so that every search runs through all of it.
std::string Document(const std::string& kind, std::size_t size) {
  const std::string tail = "【dez开始】2.5【dez结束】";
  const std::string unit = kind == "ascii"
                               ? "<li class=\"item\"><a href=\"/v/10417.html\">Episode 12</a></li>\n"
                                 "<li class=\"item\"><a href=\"/v/10418.html\">视频 13</a></li>\n"
                               : "这是一个关于视频播放的说明文字，请按照步骤操作。item 第十二集\n";
  std::string document;
  document.reserve(size);
  while (document.size() + unit.size() + tail.size() <= size) document += unit;
  while (document.size() + tail.size() < size) document += '.';
  return document + tail;
}

// Copies of one document, taken in turn, 16 MiB of them whatever its size:
// every call reads its document from beyond the core's own cache (2 MiB
// here), so that a 1 MiB document is not measured from a cache that an
// 8 MiB one overflows. Sizes are compared, not cache levels.
class Copies {
 public:
  explicit Copies(const std::string& document) {
    const std::size_t count = std::max<std::size_t>(2, (16u << 20) / document.size());
    for (std::size_t i = 0; i < count; ++i) copies_.emplace_back(document);
  }
  const Text& Next() { return copies_[next_++ % copies_.size()]; }

 private:
  std::vector<Text> copies_;
  std::size_t next_ = 0;
};

// Real time per iteration of every benchmark run, by name.
class RecordingReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const char* kind : kKinds) {
    for (std::size_t size : kSizes) {
      const std::string suffix = std::string("/") + kind + "/" + SizeName(size);
      const auto copies = std::make_shared<Copies>(Document(kind, size));
      const Text left = "【dez开始】"_t;
      const Text right = "【dez结束】"_t;
      auto add = [&](const std::string& name, auto body) {
        benchmark::RegisterBenchmark((name + suffix).c_str(), body)->Unit(benchmark::kMicrosecond);
      };
      add("PlainSearch", [copies, left](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(copies->Next().View().find(left.View()));
      });
      // What joining costs at the least: one allocation and one copy.
      add("PlainCopy", [copies](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(std::string(copies->Next().View()));
      });
      add("SearchText", [copies, left](benchmark::State& state) {
        for (auto _ : state) {
          benchmark::DoNotOptimize(SearchText(copies->Next(), left, std::nullopt, false));
        }
      });
      add("ReplaceText", [copies](benchmark::State& state) {
        for (auto _ : state) {
          benchmark::DoNotOptimize(
              ReplaceText(copies->Next(), "item"_t, "entry"_t, std::nullopt, std::nullopt, true));
        }
      });
      add("TextBetween", [copies, left, right](benchmark::State& state) {
        for (auto _ : state) {
          Text l = left, r = right;
          const Text field = TextBetween(copies->Next(), l, r);
          if (field.View() != "2.5") state.SkipWithError("TextBetween missed the field");
          benchmark::DoNotOptimize(field);
        }
      });
      add("JoinTexts", [copies, right](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(JoinTexts(copies->Next(), right));
      });
    }
  }
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const auto& t = reporter.times;
  auto time = [&](const std::string& name) {
    const auto found = t.find(name);
    return found == t.end() ? -1.0 : found->second;
  };
  std::printf("\nSummary (times per call in microseconds)\n");
  for (const char* routine : {"SearchText", "ReplaceText", "TextBetween", "JoinTexts", "PlainSearch",
                              "PlainCopy"}) {
    for (const char* kind : kKinds) {
      const std::string base = std::string(routine) + "/" + kind + "/";
      const double one = time(base + "1MiB"), eight = time(base + "8MiB");
      if (one <= 0 || eight <= 0) continue;
      std::printf("growth %-11s %-5s 1MiB %10.1f  8MiB %10.1f  ratio %5.2f  target <= 10  %s\n",
                  routine, kind, one, eight, eight / one, Verdict(eight / one <= 10));
    }
  }
  for (const char* kind : kKinds) {
    for (std::size_t size : kSizes) {
      const std::string suffix = std::string("/") + kind + "/" + SizeName(size);
      const double join = time("JoinTexts" + suffix), copy = time("PlainCopy" + suffix);
      if (join <= 0 || copy <= 0) continue;
      std::printf("JoinTexts %-5s %-6s %10.2f  plain copy %10.2f  ratio %5.2f\n", kind,
                  SizeName(size).c_str(), join, copy, join / copy);
    }
  }
  for (std::size_t size : kSizes) {
    const std::string suffix = "/ascii/" + SizeName(size);
    const double between = time("TextBetween" + suffix), plain = time("PlainSearch" + suffix);
    if (between <= 0 || plain <= 0) continue;
    std::printf("TextBetween ascii %-6s %10.2f  plain search %10.2f  ratio %6.2f  target <= 3  %s\n",
                SizeName(size).c_str(), between, plain, between / plain, Verdict(between / plain <= 3));
  }
  benchmark::Shutdown();
  return 0;
}
