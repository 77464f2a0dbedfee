// Emitting the tables into every output, side by side.
#include "report/render/render_tables.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/platform.h"
#include "platform/side_by_side.h"
#include "report/render/section_pipeline.h"

namespace wus {
namespace {

// Hands every row to several sinks.
class TeeSink final : public RowSink {
 public:
  // The tee does not own the sinks; the sinks vector of emit does.
  void AddSink(RowSink* sink) { sinks_.push_back(sink); }
  bool empty() const { return sinks_.empty(); }
  void Begin(const TableInfo& table, TableOrientation orientation) override {
    for (RowSink* sink : sinks_) sink->Begin(table, orientation);
  }
  void Add(const Row& row) override {
    for (RowSink* sink : sinks_) sink->Add(row);
  }
  void End() override {
    for (RowSink* sink : sinks_) sink->End();
  }

 private:
  std::vector<RowSink*> sinks_;
};

// A sink for an output that keeps no order: its bytes go nowhere.
class NoBytes final : public ByteSink {
 public:
  void Write(std::string_view) override {}
};

}  // namespace

void RenderTables(const TableInput& input, std::span<const TableEntry> tables,
                  std::span<TableOutput* const> outputs) {
  std::vector<ByteSink*> ordered;
  std::vector<std::size_t> orderedIndex(outputs.size(), 0);
  // The outputs that have ordered bytes get consecutive positions in `ordered`, and each output
  // records its position for the pipeline's sections.
  for (std::size_t o = 0; o < outputs.size(); ++o) {
    ByteSink* bytes = outputs[o]->orderedBytes();
    orderedIndex[o] = ordered.size();
    if (bytes != nullptr) ordered.push_back(bytes);
  }
  SectionPipeline pipeline(ordered, tables.size(), input.settings.waitingBytes);
  std::atomic<std::size_t> next{0};
  // At least one thread and never more threads than tables.
  const std::size_t threads =
      std::clamp<std::size_t>(ThreadsForJobs(input.settings.threads), 1, tables.size());

  // Renders one table: opens a sink for every output that shows it, emits the rows, then hands its
  // sections to the pipeline.
  auto emit = [&](std::size_t index) {
    const TableEntry& table = tables[index];
    std::vector<SectionByteSink> bytes;
    bytes.reserve(outputs.size());
    NoBytes noBytes;
    std::vector<std::unique_ptr<RowSink>> sinks(outputs.size());
    // One tee per orientation, so each orientation's rows are computed once and shared by all
    // outputs that want it.
    TeeSink byOrientation[2];
    for (std::size_t o = 0; o < outputs.size(); ++o) {
      TableOutput& output = *outputs[o];
      // Every output gets a section, even one that skips the table, so bytes[o] stays the section
      // of output o.
      bytes.emplace_back(pipeline, orderedIndex[o], index);
      if (!output.Shows(table.info)) continue;
      ByteSink& sink =
          output.orderedBytes() != nullptr ? static_cast<ByteSink&>(bytes.back()) : noBytes;
      sinks[o] = output.Open(table.info, index, sink);
      const bool transposed = table.info.transposable &&
                              output.OrientationOf(table.info) == TableOrientation::kPlayersAsRows;
      byOrientation[transposed ? 1 : 0].AddSink(sinks[o].get());
    }
    if (!byOrientation[0].empty()) {
      EmitWholeTable(table, input, TableOrientation::kAsReport, byOrientation[0]);
    }
    if (!byOrientation[1].empty()) {
      EmitWholeTable(table, input, TableOrientation::kPlayersAsRows, byOrientation[1]);
    }
    // The row sinks go first, since they write into the sections; the sections are then flushed
    // and the table marked finished.
    sinks.clear();
    for (SectionByteSink& sink : bytes) sink.Flush();
    pipeline.Finish(index);
  };

  RunSideBySide(threads, [&](std::size_t) {
    try {
      // fetch_add gives each table index to exactly one thread, and a thread stops once the
      // indexes run past the list.
      for (std::size_t index; (index = next.fetch_add(1)) < tables.size();) emit(index);
    } catch (...) {
      // No table after this one can be written in order: let the others go.
      pipeline.Abort();
      throw;
    }
  });
}

}  // namespace wus
