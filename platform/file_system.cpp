// The real file system: inputs through platform/posix_files.h on POSIX and
// C stdio on Windows; outputs on top of C stdio, with the few platform calls
// that stdio lacks (exclusive creation, directory check, atomic replace on
// Windows, flush to disk). The defaults of the interface's later additions.
#include "platform/file_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include "platform/posix_files.h"
#endif

namespace wus {
namespace {

// Reads errno at the moment of the call; callers reset errno to 0 before the failing call, so that
// a nonzero value belongs to that call and a zero one falls back to a fixed text.
std::string LastErrorText() { return ErrorText(errno); }

#ifdef _WIN32
// The system's text for a Win32 error code, on one line.
std::string WindowsErrorText(DWORD code) {
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores a pointer it allocated into `text`, hence
  // the cast of &text; if it fails, `text` stays null and the result is "error " with the code.
  // System texts end in a line break, which the loop strips.
  char* text = nullptr;
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = text != nullptr ? text : "error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
  return result;
}
#endif

#ifdef _WIN32
// Owns its FILE and closes it on destruction.
class StdioSequentialFile final : public SequentialFile {
 public:
  explicit StdioSequentialFile(std::FILE* file) : file_(file) {}
  ~StdioSequentialFile() override { std::fclose(file_); }

  // Only a zero count with the stream's error flag set is a failure; zero without the flag is the
  // end of the file, and a read that got some bytes returns true.
  bool Read(char* buffer, std::size_t n, std::size_t* got, std::string* error) override {
    errno = 0;
    *got = std::fread(buffer, 1, n, file_);
    if (*got == 0 && std::ferror(file_)) {
      *error = errno != 0 ? LastErrorText() : "read error";
      return false;
    }
    return true;
  }

 private:
  std::FILE* file_;
};
#endif

// May hold a null FILE between CreateNew and Adopt; the destructor closes only a non-null FILE,
// and Close nulls it, so a file closed by Close is not closed again.
class StdioWritableFile final : public WritableFile {
 public:
  explicit StdioWritableFile(std::FILE* file) : file_(file) {}
  void Adopt(std::FILE* file) { file_ = file; }
  ~StdioWritableFile() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  bool Append(std::string_view data, std::string* error) override {
    errno = 0;
    if (std::fwrite(data.data(), 1, data.size(), file_) == data.size()) return true;
    *error = errno != 0 ? LastErrorText() : "write error";
    return false;
  }

  // Flushes stdio's buffer, then forces the bytes to disk (fsync, or _commit on Windows), and
  // calls fclose even after a failure so the FILE is released; the first failure's text is kept,
  // and a close error is reported only when the earlier steps succeeded.
  bool Close(std::string* error) override {
    errno = 0;
    bool ok = std::fflush(file_) == 0;
#ifdef _WIN32
    ok = ok && _commit(_fileno(file_)) == 0;
#else
    ok = ok && fsync(fileno(file_)) == 0;
#endif
    if (!ok) *error = errno != 0 ? LastErrorText() : "write error";
    errno = 0;
    if (std::fclose(file_) != 0 && ok) {
      ok = false;
      *error = errno != 0 ? LastErrorText() : "close error";
    }
    file_ = nullptr;
    return ok;
  }

 private:
  std::FILE* file_;
};

#ifdef _WIN32
// A path that opens but names a folder is refused with EISDIR.
bool IsDirectory(std::FILE* file) {
  struct _stat64 info;
  return _fstat64(_fileno(file), &info) == 0 && (info.st_mode & _S_IFDIR) != 0;
}

// The error number of an fopen that just failed on `path`. Windows refuses
// to open a folder with EACCES; it is told as EISDIR, as elsewhere.
int OpenFailureCode(const std::string& path) {
  int code = errno;
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (code == EACCES && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    code = EISDIR;
  return code;
}

std::unique_ptr<SequentialFile> OpenStdioForRead(const std::string& path, std::string* error) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *error = ErrorText(OpenFailureCode(path));
    return nullptr;
  }
  if (IsDirectory(file)) {
    std::fclose(file);
    *error = ErrorText(EISDIR);
    return nullptr;
  }
  return std::make_unique<StdioSequentialFile>(file);
}
#endif

// Creates `path` exclusively and returns it as a stdio stream; null on
// failure, with `*exists` set when the name was taken.
std::FILE* OpenNew(const std::string& path, std::string* error, bool* exists) {
#ifdef _WIN32
  // CREATE_NEW fails when the name exists, and share mode 0 keeps others from opening the file
  // while it is open; either "exists" code counts as the name being taken.
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (exists != nullptr) *exists = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
    *error = WindowsErrorText(code);
    return nullptr;
  }
  // On success the descriptor owns the handle, so only this failure closes the handle itself; once
  // _fdopen succeeds the FILE owns the descriptor, else the descriptor is closed here.
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
  if (fd == -1) {
    CloseHandle(handle);
    *error = LastErrorText();
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) {
    *error = LastErrorText();
    _close(fd);
  }
  return file;
#else
  // O_CREAT with O_EXCL fails with EEXIST when anything stands at the name, a symbolic link
  // included, so nothing is written through a planted link; O_CLOEXEC keeps the descriptor from
  // programs this process starts, and 0666 is further narrowed by the umask.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd == -1) {
    if (exists != nullptr) *exists = errno == EEXIST;
    *error = LastErrorText();
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    *error = LastErrorText();
    close(fd);
  }
  return file;
#endif
}

// On POSIX, input opening, stream identity, output resolution, stream opening and folder sync go
// to posix::; on Windows these keep the FileSystem defaults below.
class StdioFileSystem final : public FileSystem {
 public:
  std::unique_ptr<SequentialFile> OpenForRead(const std::string& path,
                                              std::string* error) override {
#ifdef _WIN32
    return OpenStdioForRead(path, error);
#else
    return posix::OpenForRead(path, nullptr, error);
#endif
  }

#ifndef _WIN32
  std::unique_ptr<SequentialFile> OpenInput(const std::string& path, const ReadCancel& cancel,
                                            std::string* error) override {
    return posix::OpenForRead(path, &cancel, error);
  }
  std::optional<StreamIdentity> IdentifyStream(const std::string& path) override {
    return posix::IdentifyStream(path);
  }
  bool ResolveOutput(const std::string& path, OutputTarget* target, std::string* error) override {
    return posix::ResolveOutput(path, target, error);
  }
  std::unique_ptr<WritableFile> OpenStream(const OutputTarget& target,
                                           std::string* error) override {
    return posix::OpenStream(target, error);
  }
  bool SyncFolder(const std::string& folder, std::string* error) override {
    return posix::SyncFolder(folder, error);
  }
#endif

  std::unique_ptr<WritableFile> CreateNew(const std::string& path, std::string* error,
                                          bool* exists) override {
    // Cleared first, because OpenNew sets it only when the open itself fails, so a later failure
    // reads as a name not taken.
    if (exists != nullptr) *exists = false;
    // Made before the file: running out of memory then leaves nothing.
    auto writable = std::make_unique<StdioWritableFile>(nullptr);
    std::FILE* file = OpenNew(path, error, exists);
    if (file == nullptr) return nullptr;
    writable->Adopt(file);
    return writable;
  }

  // MOVEFILE_REPLACE_EXISTING lets the rename land on an existing target, and
  // MOVEFILE_WRITE_THROUGH returns only once the move is on disk; on POSIX, std::rename replaces
  // the target in one step.
  bool Rename(const std::string& from, const std::string& to, std::string* error) override {
#ifdef _WIN32
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    *error = WindowsErrorText(GetLastError());
    return false;
#else
    errno = 0;
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    *error = LastErrorText();
    return false;
#endif
  }

  // A failed removal is ignored.
  void Remove(const std::string& path) override { std::remove(path.c_str()); }
};

}  // namespace

// The cancel is ignored: the file is opened as a plain read.
std::unique_ptr<SequentialFile> FileSystem::OpenInput(const std::string& path, const ReadCancel&,
                                                      std::string* error) {
  return OpenForRead(path, error);
}

std::optional<StreamIdentity> FileSystem::IdentifyStream(const std::string&) {
  return std::nullopt;
}

// Every path is taken as a plain file to replace, so AtomicOutput always goes through a temporary
// file.
bool FileSystem::ResolveOutput(const std::string& path, OutputTarget* target, std::string*) {
  *target = {OutputTarget::Kind::kReplace, path};
  return true;
}

std::unique_ptr<WritableFile> FileSystem::OpenStream(const OutputTarget&, std::string* error) {
  *error = "cannot write into a stream here";
  return nullptr;
}

// Reports success without syncing anything.
bool FileSystem::SyncFolder(const std::string&, std::string*) { return true; }

// One function-local instance, built on the first call and shared by every caller.
FileSystem& FileSystem::Default() {
  static StdioFileSystem fileSystem;
  return fileSystem;
}

}  // namespace wus
