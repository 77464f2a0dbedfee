// Loading a list of files into one aggregate. Worker threads read the files
// (stats/file_records.h) while the calling thread merges them in argument
// order and writes the console echo and trace as it merges, so the trace,
// the aggregate and every first-sight order are those of loading the files
// one after the other. The calling thread reads files too whenever nothing
// is ready to merge, so the readers never outnumber the jobs.
//
// Memory: a file is read into pieces of about LoadLimits::pieceBytes taken
// from a pool that holds LoadLimits::budgetBytes, whatever the number of
// jobs; a reader waits for a free piece. A file is merged once it is read
// whole, or, if it is larger than half the budget, piece by piece as it is
// read, so that a huge file or an endless pipe never grows memory past the
// budget. Readers of files that are not next in line leave enough pieces
// for the next one, so that the merge always goes on.
//
// Read errors: a file whose read fails before any of it was merged adds
// nothing (kReadError). Only a file larger than half the budget can fail
// after its first pieces were merged: those stay counted, and its result
// says so (kAccepted with readError).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "stats/file_records.h"
#include "stats/model.h"

namespace wus {

// What became of one input file.
struct LoadResult {
  LoadStatus status = LoadStatus::kCannotOpen;
  std::string error;            // kCannotOpen, kReadError: the system's reason text
  std::uint32_t version = 0;    // kUnknownVersion and kAccepted: the version read
  bool cutShort = false;        // kAccepted: the file ended before its last record
  std::string readError;        // kAccepted: a read failed after part was merged
  std::string fullPath;         // kAccepted: the absolute path
  std::size_t fileNamePos = 0;  // kAccepted: where the file name begins in fullPath
};

inline constexpr std::size_t kDefaultLoadBudget = std::size_t{32} << 20;
inline constexpr std::size_t kDefaultPieceBytes = std::size_t{1} << 20;

struct LoadLimits {
  // Reading threads, the calling one included; 0: as many as cores.
  unsigned jobs = 0;
  // The memory of the records in flight, and of one piece of them.
  std::size_t budgetBytes = kDefaultLoadBudget;
  std::size_t pieceBytes = kDefaultPieceBytes;
  // Called before each worker thread is started; a std::system_error from
  // it counts as the system refusing the thread (tests inject that).
  std::function<void()> beforeThreadStart;
};

// Loads `paths` in order into `aggregate`. For each path, in argument order,
// writes the console echo ("PATH "), the loader's trace, then calls
// onLoaded(index, result) on the calling thread. Two readers never read the
// same stream (a FIFO or a device, told by its device and inode, under any
// spelling) at once; a regular file given twice may be read by two at once.
// When no thread can be started, the calling thread reads alone. An
// exception from a reader (out of memory) or from onLoaded reaches the
// caller once every worker has stopped; a worker waiting on a stream is
// woken for that.
void LoadFiles(const std::vector<std::string>& paths, StatsAggregate& aggregate,
               const LoadLimits& limits, FileSystem& fileSystem,
               const std::function<void(std::size_t, const LoadResult&)>& onLoaded);

// The same with `jobs` and the default budget.
void LoadFiles(const std::vector<std::string>& paths, StatsAggregate& aggregate, unsigned jobs,
               FileSystem& fileSystem,
               const std::function<void(std::size_t, const LoadResult&)>& onLoaded);

}  // namespace wus
