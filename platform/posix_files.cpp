// Inputs through file descriptors, output targets, streams and folder syncs
// on POSIX.
#ifndef _WIN32

#include "platform/posix_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/platform.h"

namespace wus::posix {
namespace {

// Returns true iff the file of `info` is read as a stream: neither a
// regular file nor a block device (which never make a reader wait).
bool IsStream(const struct stat& info) { return !S_ISREG(info.st_mode) && !S_ISBLK(info.st_mode); }

// An input read with read(2) straight into the caller's buffer. A stream is
// waited on with poll, together with the cancel's wake-up.
class FdSequentialFile final : public SequentialFile {
 public:
  FdSequentialFile(int fd, bool stream, const ReadCancel* cancel)
      : fd_(fd), stream_(stream), cancel_(cancel) {}
  ~FdSequentialFile() override { close(fd_); }

  bool Read(char* buffer, std::size_t n, std::size_t* got, std::string* error) override {
    *got = 0;
    while (true) {
      if (stream_ && !WaitForBytes(error)) return false;
      const ssize_t r = read(fd_, buffer, n);
      if (r >= 0) {
        *got = static_cast<std::size_t>(r);
        return true;
      }
      if (errno == EINTR || (stream_ && (errno == EAGAIN || errno == EWOULDBLOCK))) continue;
      *error = ErrorText(errno);
      return false;
    }
  }

 private:
  // Waits until the stream has bytes or its end (a FIFO whose writer came
  // and went), or the cancel wakes it. A FIFO opened before any writer came
  // waits for one: poll reports no end for it until then.
  bool WaitForBytes(std::string* error) {
    while (true) {
      if (cancel_ != nullptr && cancel_->cancelled()) {
        *error = ErrorText(ECANCELED);
        return false;
      }
      struct pollfd fds[2] = {{fd_, POLLIN, 0}, {-1, POLLIN, 0}};
      if (cancel_ != nullptr) fds[1].fd = cancel_->wakeFd();
      const int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, -1);
      if (ready < 0) {
        if (errno == EINTR) continue;
        *error = ErrorText(errno);
        return false;
      }
      if (fds[1].revents != 0) continue;  // the cancel: told above
      if (fds[0].revents != 0) return true;
    }
  }

  int fd_;
  bool stream_;
  const ReadCancel* cancel_;
};

// An existing stream written into as it is.
class FdWritableFile final : public WritableFile {
 public:
  explicit FdWritableFile(int fd) : fd_(fd) {}
  ~FdWritableFile() override {
    if (fd_ >= 0) close(fd_);
  }

  bool Append(std::string_view data, std::string* error) override {
    while (!data.empty()) {
      const ssize_t written = write(fd_, data.data(), data.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        *error = ErrorText(errno);
        return false;
      }
      data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  // A stream has nothing to sync to a disk.
  bool Close(std::string* error) override {
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) == 0 || errno == EINTR) return true;
    *error = ErrorText(errno);
    return false;
  }

 private:
  int fd_;
};

// Returns true iff `path` names the file that descriptor 1 is.
bool IsStandardOutput(const std::string& path) {
  struct stat out, named;
  return fstat(STDOUT_FILENO, &out) == 0 && stat(path.c_str(), &named) == 0 &&
         out.st_dev == named.st_dev && out.st_ino == named.st_ino;
}

// The text of the symbolic link `path`; false if it cannot be read.
bool ReadLink(const std::string& path, std::string* target) {
  std::string buffer(256, '\0');
  while (true) {
    const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      *target = std::move(buffer);
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::unique_ptr<SequentialFile> OpenForRead(const std::string& path, const ReadCancel* cancel,
                                            std::string* error) {
  // Without O_NONBLOCK, opening a FIFO would wait for its writer here,
  // where nothing could end the wait.
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *error = ErrorText(errno);
    return nullptr;
  }
  return ReadDescriptor(fd, cancel, error);
}

std::unique_ptr<SequentialFile> ReadDescriptor(int fd, const ReadCancel* cancel,
                                               std::string* error) {
  struct stat info;
  const int code = fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
  if (code != 0) {
    *error = ErrorText(code);
    close(fd);
    return nullptr;
  }
  const bool stream = IsStream(info);
  if (stream) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return std::make_unique<FdSequentialFile>(fd, stream, cancel);
}

std::optional<StreamIdentity> IdentifyStream(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode) || !IsStream(info)) {
    return std::nullopt;
  }
  return StreamIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

bool ResolveOutput(const std::string& path, OutputTarget* target, std::string* error) {
  if (IsStandardOutput(path)) {
    *target = {OutputTarget::Kind::kStandardOutput, path};
    return true;
  }
  // The chain of links, one at a time: the last name is what gets replaced.
  constexpr int kMostLinks = 40;
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat info;
    if (lstat(current.c_str(), &info) != 0) {
      if (links == 0) break;  // nothing there, or no way to look: created as usual
      *error = errno == ENOENT ? "it is a symbolic link to '" + current + "', which does not exist"
                               : "it is a symbolic link to '" + current + "': " + ErrorText(errno);
      return false;
    }
    if (S_ISLNK(info.st_mode)) {
      std::string next;
      if (links == kMostLinks || !ReadLink(current, &next)) {
        *error = ErrorText(links == kMostLinks ? ELOOP : errno);
        return false;
      }
      current = next.starts_with('/') ? next : FolderOf(current) + next;
      continue;
    }
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
      *target = {OutputTarget::Kind::kStream, current};
      return true;
    }
    break;
  }
  *target = {OutputTarget::Kind::kReplace, current};
  return true;
}

std::unique_ptr<WritableFile> OpenStream(const OutputTarget& target, std::string* error) {
  int fd;
  if (target.kind == OutputTarget::Kind::kStandardOutput) {
    fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  } else {
    // A FIFO waits here for its reader, as any writer into it would.
    do {
      fd = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) {
    *error = ErrorText(errno);
    return nullptr;
  }
  return std::make_unique<FdWritableFile>(fd);
}

bool SyncFolder(const std::string& folder, std::string* error) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot sync the folder: " + ErrorText(errno);
    return false;
  }
  bool ok = fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;  // a folder that needs none
  if (!ok) *error = "cannot sync the folder: " + ErrorText(errno);
  close(fd);
  return ok;
}

}  // namespace wus::posix

#endif  // _WIN32
