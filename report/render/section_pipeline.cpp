// Ordered sections from several producers, with bounded memory.
#include "report/render/section_pipeline.h"

#include <algorithm>

namespace wus {

// One held string per pair of section and output, and every section starts unfinished; `first_`
// starts at section 0.
SectionPipeline::SectionPipeline(std::span<ByteSink* const> outputs, std::size_t sections,
                                 std::size_t waitingBytes)
    : outputs_(outputs.begin(), outputs.end()),
      sections_(sections),
      waitingBytes_(waitingBytes),
      finished_(sections, false),
      held_(sections * outputs.size()) {}

void SectionPipeline::Write(std::size_t output, std::size_t section, std::string_view bytes) {
  std::unique_lock lock(mutex_);
  if (aborted_) return;
  if (section == first_) {
    // Only this section's producer writes while it is first: no lock needed.
    lock.unlock();
    outputs_[output]->Write(bytes);
    return;
  }
  // Held bytes go to slot section * outputs + output: with 3 outputs, section 2 of output 1 is
  // slot 7.
  held_[section * outputs_.size() + output].append(bytes);
  heldBytes_ += bytes.size();
  peakHeld_ = std::max(peakHeld_, heldBytes_);
  // The bytes are held before waiting, so the held total can pass the bound by one write; the
  // producer goes on once its section becomes first.
  turn_.wait(lock, [&] { return aborted_ || section == first_ || heldBytes_ <= waitingBytes_; });
}

void SectionPipeline::Finish(std::size_t section) {
  std::lock_guard lock(mutex_);
  finished_[section] = true;
  if (aborted_ || section != first_) return;
  // If sections 1 and 2 finished while 0 was writing, Finish(0) moves `first_` to 3, writing 1's
  // and 2's held bytes in order and 3's so far.
  while (first_ < sections_ && finished_[first_]) {
    ++first_;
    if (first_ < sections_) WriteHeld();
  }
  turn_.notify_all();
}

void SectionPipeline::WriteHeld() {
  for (std::size_t output = 0; output < outputs_.size(); ++output) {
    std::string& held = held_[first_ * outputs_.size() + output];
    if (held.empty()) continue;
    outputs_[output]->Write(held);
    heldBytes_ -= held.size();
    // Swapping with an empty string gives the memory back, not just the length.
    std::string().swap(held);
  }
}

void SectionPipeline::Abort() {
  {
    std::lock_guard lock(mutex_);
    aborted_ = true;
    for (std::string& held : held_) std::string().swap(held);
    heldBytes_ = 0;
  }
  turn_.notify_all();
}

void SectionByteSink::Write(std::string_view bytes) {
  // A write that would overflow the piece first flushes it, so bytes keep their order.
  if (piece_.size() + bytes.size() > kPiece) {
    Flush();
    if (bytes.size() > kPiece) {
      pipeline_.Write(output_, section_, bytes);
      return;
    }
  }
  if (piece_.capacity() < kPiece) piece_.reserve(kPiece);
  piece_.append(bytes);
}

void SectionByteSink::Flush() {
  if (piece_.empty()) return;
  pipeline_.Write(output_, section_, piece_);
  piece_.clear();
}

}  // namespace wus
