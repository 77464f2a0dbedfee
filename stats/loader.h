// Merging one file's records into the aggregate, with the indented trace of
// the totals on the console. Files that cannot be opened or read, lack the
// magic or have a version above 2 are reported and add nothing. A file cut
// short adds everything that it held up to the cut; no record is invented
// past the end. A file comes in pieces (stats/file_records.h), merged one
// after the other as if the whole file were read right now.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "stats/file_records.h"
#include "stats/load_files.h"
#include "stats/model.h"

namespace wus {

// Merges the pieces of the file at `path`, in order, into the aggregate.
class FileMerge {
 public:
  FileMerge(const std::string& path, StatsAggregate& aggregate);
  FileMerge(const FileMerge&) = delete;
  FileMerge& operator=(const FileMerge&) = delete;

  // Writes the trace of the next piece (the first piece writes the
  // "Processing" line and what the file is) and adds its records. After
  // the last piece, result() tells what became of the file.
  void Add(const FileRecords& piece);
  const LoadResult& result() const { return result_; }

 private:
  const std::string path_;
  StatsAggregate& aggregate_;
  LoadResult result_;
  std::size_t player_ = 0;  // in m_Players: the player the last piece ended in
  std::vector<NameId> boneIds_;
  BoneSlots boneSlots_;
};

// Writes the trace of the file at `path` whose read failed with `error`
// before any of it was merged, and returns its result: kReadError.
LoadResult SkipUnreadFile(const std::string& path, const std::string& error);

// Writes the trace of the file at `path` (its "Processing" line first) and
// adds `records`, the whole file in one piece, into `aggregate`. Returns
// what became of the file; a read error adds nothing.
LoadResult MergeFileRecords(const std::string& path, const FileRecords& records,
                            StatsAggregate& aggregate);

// Reads and merges the file at `path` on the calling thread.
LoadResult LoadStatsFile(const std::string& path, StatsAggregate& aggregate,
                         FileSystem& fileSystem = FileSystem::Default());

}  // namespace wus
