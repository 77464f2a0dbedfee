// The temporary files of the run, so that a signal that ends it leaves none
// behind. AtomicOutput registers each temporary file once it is created and
// unregisters it once it is renamed or removed. After
// RemoveTemporaryFilesOnSignals, SIGINT, SIGTERM and SIGHUP (Windows:
// Ctrl-C and Ctrl-Break) remove every registered file and end the process
// with 128 + the signal number. The handler uses only async-signal-safe
// calls (atomic operations on a fixed table, unlink, _exit); registering
// allocates nothing.
#pragma once

#include <string>

#ifndef _WIN32
#include <signal.h>
#endif

namespace wus {

// The most temporary files registered at once; more are not removed on a
// signal (the run writes three outputs at the most).
inline constexpr int kMaxTemporaryFiles = 32;

// Registers `path`. Returns a handle for UnregisterTemporaryFile, or -1 if
// the table is full or the path too long (the file is then not removed on
// a signal).
int RegisterTemporaryFile(const std::string& path);
// Forgets the file of `handle` (-1: nothing).
void UnregisterTemporaryFile(int handle);

// Installs the handler of SIGINT, SIGTERM and SIGHUP.
void RemoveTemporaryFilesOnSignals();

// While alive, SIGINT, SIGTERM and SIGHUP sent to the calling thread or to
// the process (when no other thread takes them) wait until it is gone. A
// temporary file created and registered meanwhile is then never left
// behind by a signal that comes between the two. Does nothing on Windows,
// whose handler runs on a thread of its own.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
#ifndef _WIN32
  sigset_t before_;
#endif
};

// The paths registered now, for tests.
int CountTemporaryFiles();

}  // namespace wus
