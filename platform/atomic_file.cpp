// Writing a file through an exclusive temporary file and a rename.
#include "platform/atomic_file.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <new>
#include <random>
#include <utility>

#include "platform/temporary_files.h"

namespace wus {
std::string RandomSuffix() {
  std::uint64_t bits = 0;
  try {
    std::random_device random;
    bits = (std::uint64_t{random()} << 32) ^ random();
  } catch (const std::bad_alloc&) {
    throw;  // out of memory is the run's end, not a missing random source
  } catch (...) {
    // No random source: the clock and a counter still make clashes rare,
    // and a clash only costs another attempt.
  }
  static std::atomic<std::uint64_t> counter{0};
  bits ^= static_cast<std::uint64_t>(
              std::chrono::high_resolution_clock::now().time_since_epoch().count()) *
          0x9e3779b97f4a7c15ULL;
  bits ^= counter.fetch_add(1) << 48;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string suffix(16, '0');
  for (char& digit : suffix) {
    digit = kHex[bits & 15];
    bits >>= 4;
  }
  return suffix;
}

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  std::size_t slash = path.find_last_of("\\/");
#else
  std::size_t slash = path.rfind('/');
#endif
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

AtomicOutput::AtomicOutput(FileSystem& fileSystem, std::string path, AtomicWriteOptions options)
    : fileSystem_(fileSystem), path_(std::move(path)), options_(std::move(options)) {}

AtomicOutput::~AtomicOutput() { Discard(); }

// The file is closed before it is removed: Windows cannot remove a file
// that is open. It is unregistered only once removed, so that a signal in
// between still removes it. A stream is only closed.
void AtomicOutput::Discard() {
  file_.reset();
  if (!temporary_.empty()) fileSystem_.Remove(temporary_);
  temporary_.clear();
  UnregisterTemporaryFile(std::exchange(registration_, -1));
}

bool AtomicOutput::Open(std::string* error) {
  Discard();
  if (!fileSystem_.ResolveOutput(path_, &target_, error)) return false;
  if (target_.kind != OutputTarget::Kind::kReplace) {
    file_ = fileSystem_.OpenStream(target_, error);
    return file_ != nullptr;
  }
  const std::string folder = FolderOf(target_.path);
  for (int attempt = 0; attempt < options_.attempts; ++attempt) {
    std::string temporary = folder + options_.prefix + options_.suffix() + ".tmp";
    bool exists = false;
    // A signal between the creation and the registration would leave the
    // file behind: it waits until the file is registered.
    const SignalsHeld held;
    file_ = fileSystem_.CreateNew(temporary, error, &exists);
    if (file_) {
      temporary_ = std::move(temporary);
      registration_ = RegisterTemporaryFile(temporary_);
      return true;
    }
    if (!exists) return false;
  }
  return false;  // every name tried was taken; `*error` says so
}

bool AtomicOutput::Commit(std::string* error) {
  if (!file_) return false;
  const bool closed = file_->Close(error);
  file_.reset();
  if (target_.kind != OutputTarget::Kind::kReplace) return closed;
  if (!closed || !fileSystem_.Rename(temporary_, target_.path, error)) {
    Discard();
    return false;
  }
  temporary_.clear();
  UnregisterTemporaryFile(std::exchange(registration_, -1));
  return fileSystem_.SyncFolder(FolderOf(target_.path), error);
}

bool WriteFileAtomically(FileSystem& fileSystem, const std::string& path,
                         const std::function<bool(WritableFile&, std::string*)>& write,
                         std::string* error, const AtomicWriteOptions& options) {
  AtomicOutput output(fileSystem, path, options);
  return output.Open(error) && write(output.file(), error) && output.Commit(error);
}

}  // namespace wus
