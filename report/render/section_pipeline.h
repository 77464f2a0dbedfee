// Sections of ordered outputs produced side by side: several threads each
// produce a section (a table) for every output at once, and each output
// must get its sections in order. The first unfinished section writes
// straight to the outputs; a later one is held in memory until its turn,
// and its producer waits once the held bytes pass a bound. So memory stays
// bounded however large the tables, and the sections are produced side by
// side as far as the bound allows.
//
// Sections must be taken in order (a thread takes the next section not yet
// taken), so that the first unfinished section always has a producer that
// never waits: the pipeline cannot stall.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/render/byte_sink.h"

namespace wus {

class SectionPipeline {
 public:
  // `outputs` must outlive the pipeline; each takes `sections` sections.
  // At most about `waitingBytes` are held for sections not yet writing.
  SectionPipeline(std::span<ByteSink* const> outputs, std::size_t sections,
                  std::size_t waitingBytes);

  // Writes `bytes` of `section` to output `output`: at once while the
  // section is the first unfinished one, otherwise held until it is. Waits
  // while the bytes held pass the bound and the section is not first.
  void Write(std::size_t output, std::size_t section, std::string_view bytes);
  // Marks `section` complete in every output. Every section's producer
  // calls it once, after its last Write.
  void Finish(std::size_t section);
  // Gives up: waiting writers return, held bytes are dropped and later
  // writes are ignored. For a producer that failed, so that none waits for
  // a section that will never finish.
  void Abort();

  // The most bytes held at once so far.
  std::size_t peakHeld() const { return peakHeld_; }

 private:
  // Writes the held bytes of the first unfinished section; `mutex_` held.
  void WriteHeld();

  std::vector<ByteSink*> outputs_;
  std::size_t sections_;
  std::size_t waitingBytes_;
  std::mutex mutex_;
  std::condition_variable turn_;  // the first unfinished section moved on, or Abort
  std::size_t first_ = 0;         // the first unfinished section
  std::vector<bool> finished_;
  std::vector<std::string> held_;  // by section, then output: [section * outputs + output]
  std::size_t heldBytes_ = 0;
  std::size_t peakHeld_ = 0;
  bool aborted_ = false;
};

// The bytes of one section of one output, gathered into pieces of a few
// KiB before they go to the pipeline, so that a table of many short lines
// takes the pipeline's lock rarely.
class SectionByteSink final : public ByteSink {
 public:
  SectionByteSink(SectionPipeline& pipeline, std::size_t output, std::size_t section)
      : pipeline_(pipeline), output_(output), section_(section) {}
  void Write(std::string_view bytes) override;
  // Hands the last piece over; call before the section is finished.
  void Flush();

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 16;
  SectionPipeline& pipeline_;
  std::size_t output_;
  std::size_t section_;
  std::string piece_;
};

}  // namespace wus
