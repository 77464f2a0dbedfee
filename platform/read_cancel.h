// A wake-up for readers that wait on streams. One thread calls Cancel; every
// reader that waits for a FIFO's writer or its next bytes, now or later,
// stops waiting and fails. On POSIX it is a pipe whose read end becomes
// readable at Cancel, so that a reader can wait on its stream and the
// wake-up at once (poll); elsewhere only the flag.
#pragma once

#include <atomic>

namespace wus {

class ReadCancel {
 public:
  ReadCancel();
  ~ReadCancel();
  ReadCancel(const ReadCancel&) = delete;
  ReadCancel& operator=(const ReadCancel&) = delete;

  // Wakes every waiting reader; later waits end at once. Safe from any
  // thread, any number of times.
  void Cancel();
  // Returns true iff Cancel was called.
  bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }
  // POSIX: a descriptor that becomes readable at Cancel (-1 if none could
  // be made: then waits end only through the flag, checked between reads).
  int wakeFd() const { return fds_[0]; }

 private:
  std::atomic<bool> cancelled_{false};
  int fds_[2] = {-1, -1};
};

}  // namespace wus
