// Writing a file so that it appears whole or not at all. The bytes go to a
// new temporary file in the target's folder, created exclusively under a
// name nobody can predict (a random suffix, drawn again while the name is
// taken), and the temporary file is renamed onto the target only after every
// byte was written and the file closed without error; then the folder is
// synced, so that the new name survives a crash. A symbolic link or a
// file planted at a temporary name is never written through nor removed:
// the only file this removes is the temporary file it created itself.
//
// What stands at the target decides how it is written
// (FileSystem::ResolveOutput): a symbolic link has the end of its chain
// replaced, in that file's folder, and stays a link; a dangling link is an
// error; a FIFO, a device or standard output is written into as it is,
// never renamed onto nor removed. While a temporary file exists it is
// registered (platform/temporary_files.h), so that a signal ending the run
// removes it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace wus {

// Returns a fresh random suffix for a temporary name: 16 hex digits from the
// system's random source.
std::string RandomSuffix();

struct AtomicWriteOptions {
  // The temporary file is "<folder of the target><prefix><suffix>.tmp".
  std::string prefix = ".wusreport-";
  // Gives the suffix of each attempt; tests inject names they know.
  std::function<std::string()> suffix = RandomSuffix;
  // How many names are tried while each one is taken.
  int attempts = 64;
};

// One output written atomically: Open creates the temporary file, the
// caller writes into file(), Commit closes it and renames it onto the
// target. Until Commit succeeds, destroying the object (an error, an
// exception passing through) removes the temporary file and leaves the
// target as it was. Several outputs can be open at once, so that one pass
// over the data writes them all.
class AtomicOutput {
 public:
  AtomicOutput(FileSystem& fileSystem, std::string path, AtomicWriteOptions options = {});
  ~AtomicOutput();
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;

  // Creates the temporary file. Returns true iff it is open; otherwise
  // `*error` says why.
  bool Open(std::string* error);
  // The open temporary file; valid from a successful Open until Commit.
  WritableFile& file() { return *file_; }
  // Closes the file and renames it onto the target, then syncs the
  // target's folder (a stream: closes it). Returns true iff the complete
  // file now stands under the target's name, durably; otherwise `*error`
  // says what failed and the temporary file is gone (only a failed folder
  // sync leaves the new file in place).
  bool Commit(std::string* error);

  const std::string& path() const { return path_; }
  // Where the bytes go, known after Open.
  const OutputTarget& target() const { return target_; }

 private:
  void Discard();

  FileSystem& fileSystem_;
  std::string path_;
  AtomicWriteOptions options_;
  OutputTarget target_;
  std::string temporary_;  // the created temporary file; "" when none is left
  int registration_ = -1;  // of temporary_ for removal on a signal
  std::unique_ptr<WritableFile> file_;
};

// Writes the bytes that `write` puts into the file and renames the file onto
// `path`. `write` returns true iff it wrote everything (else it sets
// `*error`); an exception from it passes through. Returns true iff the
// complete file now stands under `path`; otherwise `*error` says what failed,
// the temporary file is gone and `path` is as it was.
bool WriteFileAtomically(FileSystem& fileSystem, const std::string& path,
                         const std::function<bool(WritableFile&, std::string*)>& write,
                         std::string* error, const AtomicWriteOptions& options = {});

// The folder part of `path`, with its trailing separator ("" for a bare
// name).
std::string FolderOf(const std::string& path);

}  // namespace wus
