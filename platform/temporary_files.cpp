// The table of temporary files and the signal handler that removes them.
#include "platform/temporary_files.h"

#include <atomic>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <stdlib.h>
#else
#include <unistd.h>
#endif

#if defined(__SANITIZE_THREAD__)
#define WUS_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define WUS_THREAD_SANITIZER 1
#endif
#endif
#if defined(WUS_THREAD_SANITIZER) && defined(__linux__)
#include <sys/syscall.h>
#endif

namespace wus {
namespace {

// A slot is free, being filled by its owner, holding a path, or taken by
// the handler (which then owns it until the process ends).
enum SlotState : int { kFree, kFilling, kHeld, kRemoving };

constexpr std::size_t kMaxPathBytes = 4096;

struct Slot {
  std::atomic<int> state{kFree};
  char path[kMaxPathBytes];
};

Slot g_slots[kMaxTemporaryFiles];
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs lock-free atomics");

// Ends the process at once with `status`. Under ThreadSanitizer, _exit
// first checks the process as a normal end would, and reports a worker that
// has returned but is not joined yet as a leak: a signal can come at any
// such moment. The system call is what _exit makes otherwise.
[[noreturn]] void EndProcess(int status) {
#if defined(WUS_THREAD_SANITIZER) && defined(__linux__)
  syscall(SYS_exit_group, status);
#endif
  _exit(status);
}

extern "C" void RemoveTemporaryFilesAndExit(int signalNumber) {
  for (Slot& slot : g_slots) {
    int held = kHeld;
    if (slot.state.compare_exchange_strong(held, kRemoving)) {
#ifdef _WIN32
      _unlink(slot.path);
#else
      unlink(slot.path);
#endif
    }
  }
  EndProcess(128 + signalNumber);
}

}  // namespace

int RegisterTemporaryFile(const std::string& path) {
  if (path.size() >= kMaxPathBytes || path.find('\0') != std::string::npos) return -1;
  for (int i = 0; i < kMaxTemporaryFiles; ++i) {
    int free = kFree;
    if (!g_slots[i].state.compare_exchange_strong(free, kFilling)) continue;
    std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
    g_slots[i].state.store(kHeld, std::memory_order_release);
    return i;
  }
  return -1;
}

void UnregisterTemporaryFile(int handle) {
  if (handle < 0 || handle >= kMaxTemporaryFiles) return;
  int held = kHeld;
  // Fails only when the handler took the slot: the process is ending.
  g_slots[handle].state.compare_exchange_strong(held, kFree);
}

int CountTemporaryFiles() {
  int count = 0;
  for (const Slot& slot : g_slots) count += slot.state.load() == kHeld ? 1 : 0;
  return count;
}

#ifdef _WIN32
SignalsHeld::SignalsHeld() = default;
SignalsHeld::~SignalsHeld() = default;
#else
SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signalNumber);
  pthread_sigmask(SIG_BLOCK, &held, &before_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
#endif

void RemoveTemporaryFilesOnSignals() {
#ifdef _WIN32
  std::signal(SIGINT, RemoveTemporaryFilesAndExit);
  std::signal(SIGTERM, RemoveTemporaryFilesAndExit);
  std::signal(SIGBREAK, RemoveTemporaryFilesAndExit);
#else
  struct sigaction action {};
  action.sa_handler = RemoveTemporaryFilesAndExit;
  // No second signal interrupts the handler.
  sigfillset(&action.sa_mask);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored by whoever started the run (nohup) stays ignored.
    struct sigaction old {};
    if (sigaction(signalNumber, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(signalNumber, &action, nullptr);
  }
#endif
}

}  // namespace wus
