// Micro-benchmarks of the report: each section writer on the loaded month
// slice and on the wide crowd slice, into a sink that drops the bytes.
#include <benchmark/benchmark.h>

#include "app/driver.h"
#include "bench/bench_corpus.h"
#include "report/text/sections.h"
#include "text/report_stream.h"

namespace wus::bench {
namespace {

using Writer = void (*)(const StatsAggregate&, ReportStream&);

// Each corpus is loaded once, on first use, into its own function-local static aggregate and
// reused by every later benchmark; a corpus is taken as the month slice only when its address is
// that of MonthSlice(), and every other corpus shares the crowd slot.
StatsAggregate& Loaded(const BenchCorpus& corpus) {
  static StatsAggregate month;
  static StatsAggregate crowd;
  static bool loaded[2] = {false, false};
  bool isMonth = &corpus == &MonthSlice();
  StatsAggregate& aggregate = isMonth ? month : crowd;
  if (!loaded[isMonth ? 0 : 1]) {
    LoadCorpus(corpus, aggregate);
    loaded[isMonth ? 0 : 1] = true;
  }
  return aggregate;
}

// A fresh stream is built over the same sink on each iteration and flushed before it is destroyed,
// so each iteration's bytes reach the sink; the bytes reported are what the sink counted once all
// iterations have run.
void BM_Write(benchmark::State& state, const BenchCorpus& (*corpusOf)(), Writer writer) {
  const StatsAggregate& aggregate = Loaded(corpusOf());
  NullWritableFile sink;
  for (auto _ : state) {
    ReportStream stream(&sink);
    writer(aggregate, stream);
    std::string error;
    stream.Flush(&error);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
  state.counters["players"] = static_cast<double>(aggregate.m_Players.size());
}

// Registers two benchmarks per writer, named writer_month and writer_crowd, timed in milliseconds;
// the cast to Writer selects the overload taking an aggregate and a stream, such as the
// two-argument WriteReport.
#define WUS_WRITER_BENCHMARKS(writer)                                                    \
  BENCHMARK_CAPTURE(BM_Write, writer##_month, &MonthSlice, static_cast<Writer>(&writer)) \
      ->Unit(benchmark::kMillisecond);                                                   \
  BENCHMARK_CAPTURE(BM_Write, writer##_crowd, &CrowdSlice, static_cast<Writer>(&writer)) \
      ->Unit(benchmark::kMillisecond)

WUS_WRITER_BENCHMARKS(WriteUsedFilesList);
WUS_WRITER_BENCHMARKS(WriteWeaponPurchaseTable);
WUS_WRITER_BENCHMARKS(WriteWeaponKillTable);
WUS_WRITER_BENCHMARKS(WriteWeaponEfficiencyTable);
WUS_WRITER_BENCHMARKS(WriteWeaponAccuracyTable);
WUS_WRITER_BENCHMARKS(WriteRangeEffectivenessTable);
WUS_WRITER_BENCHMARKS(WriteHitsByBoneTable);
WUS_WRITER_BENCHMARKS(WriteLethalHitsByBoneTable);
WUS_WRITER_BENCHMARKS(WriteAverageMoneyTable);
WUS_WRITER_BENCHMARKS(WriteItemPurchaseTable);
WUS_WRITER_BENCHMARKS(WriteAverageLifetimeTable);
// The whole report in one call, beside its sections one by one above.
WUS_WRITER_BENCHMARKS(WriteReport);

}  // namespace
}  // namespace wus::bench
