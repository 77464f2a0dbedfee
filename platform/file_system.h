// The file operations the tool performs, behind one interface so that tests
// can inject failures at any read, write, close, rename or folder sync.
// Default() is the real file system (file descriptors on POSIX, C stdio on
// Windows); every operation reports failure with the system's error text.
// Regular outputs are only ever created new: the one existing file opened
// for writing is a stream (a FIFO, a device, standard output) that an
// output's path names, which is written into as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/read_cancel.h"

namespace wus {

// An input read front to back. It need not be sizeable or seekable: a pipe
// works like a regular file.
class SequentialFile {
 public:
  virtual ~SequentialFile() = default;
  // Reads up to `n` bytes into `buffer` and stores how many in `*got`.
  // Returns false iff the read failed (then `*got` is 0 and `*error` says
  // why); `*got` == 0 with a true result means the end of the input.
  virtual bool Read(char* buffer, std::size_t n, std::size_t* got, std::string* error) = 0;
};

// An output file being written.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Returns true iff all of `data` was written.
  virtual bool Append(std::string_view data, std::string* error) = 0;
  // Flushes and closes; returns true iff everything reached the file.
  virtual bool Close(std::string* error) = 0;
};

// What stands at the path that an output is to be written to.
struct OutputTarget {
  enum class Kind {
    kReplace,         // nothing, or a regular file: replaced through a temporary file
    kStream,          // a FIFO, a device or a socket: written into as it is
    kStandardOutput,  // the program's own standard output: written into as it is
  };
  Kind kind = Kind::kReplace;
  // kReplace: the name to replace, the end of a chain of symbolic links
  // (so that the links stay); kStream: the path to open.
  std::string path;
};

// A file that is not a regular one (a FIFO, a device, a socket), known by
// its device and inode: two paths name the same one iff these are equal.
struct StreamIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const StreamIdentity&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens `path` for reading as bytes; null (with `*error`) if it cannot be
  // opened or is a directory.
  virtual std::unique_ptr<SequentialFile> OpenForRead(const std::string& path,
                                                      std::string* error) = 0;
  // Creates `path` for writing as bytes, only if nothing at all stands at
  // that name, not even a symbolic link (POSIX: O_CREAT | O_EXCL |
  // O_NOFOLLOW | O_CLOEXEC with mode 0666 less the umask; Windows:
  // CREATE_NEW). Returns null on failure with `*error`, and sets `*exists`
  // (unless null) to whether the failure was that the name is taken.
  virtual std::unique_ptr<WritableFile> CreateNew(const std::string& path, std::string* error,
                                                  bool* exists) = 0;
  // Moves `from` onto `to`, replacing an existing `to` in one step.
  virtual bool Rename(const std::string& from, const std::string& to, std::string* error) = 0;
  // Deletes `path`; failures are ignored. Callers remove only files they
  // created themselves.
  virtual void Remove(const std::string& path) = 0;

  // Opens like OpenForRead, except that a wait for a stream (a FIFO's writer
  // or its next bytes) ends with an error once `cancel` is signalled, so
  // that no reader hangs a run that has to end. The default ignores
  // `cancel`: files that never wait need no more.
  virtual std::unique_ptr<SequentialFile> OpenInput(const std::string& path,
                                                    const ReadCancel& cancel, std::string* error);
  // Returns the identity of `path` if it names a stream (following
  // symbolic links), nothing for a regular file or when it cannot be told.
  // The default: nothing.
  virtual std::optional<StreamIdentity> IdentifyStream(const std::string& path);
  // Finds what stands at `path` for writing an output there, following
  // symbolic links. Returns true iff the output can go there; false with
  // `*error` for a dangling link or a loop of links. The default: kReplace
  // of `path` itself.
  virtual bool ResolveOutput(const std::string& path, OutputTarget* target, std::string* error);
  // Opens the existing stream `target` (kStream or kStandardOutput) for
  // writing, creating and truncating nothing. Returns null with `*error` on
  // failure. The default fails.
  virtual std::unique_ptr<WritableFile> OpenStream(const OutputTarget& target, std::string* error);
  // Makes the names in `folder` ("" for the current one) durable, so that a
  // rename into it survives a crash (POSIX: fsync of the folder). Returns
  // true iff that worked or the system needs nothing; the default does
  // nothing.
  virtual bool SyncFolder(const std::string& folder, std::string* error);

  // The real file system; lives for the whole program.
  static FileSystem& Default();
};

}  // namespace wus
