// The fault-injecting file system.
#include "tests/faulty_file_system.h"

#include <algorithm>
#include <new>

namespace wus::test {
namespace {

// Wraps an input so that each Read delivers at most plan_.readChunk bytes and stops at
// plan_.failReadAt. The plan is held by reference, so the FaultyFileSystem that owns it must
// outlive this file.
class FaultyReadFile final : public SequentialFile {
 public:
  FaultyReadFile(std::unique_ptr<SequentialFile> base, const FaultPlan& plan)
      : base_(std::move(base)), plan_(plan) {}

  bool Read(char* buffer, std::size_t n, std::size_t* got, std::string* error) override {
    *got = 0;
    // Once pos_ reaches the cut, this Read and every later one fail. A failReadAt of 0 fails the
    // very first Read.
    if (pos_ >= plan_.failReadAt) {
      *error = kInjectedError;
      return false;
    }
    // For example, with n 4096, readChunk 3, failReadAt 10 and pos_ 9, wanted is 1 and the next
    // Read fails. With the defaults, wanted is just n.
    std::uint64_t wanted = std::min<std::uint64_t>({n, plan_.readChunk, plan_.failReadAt - pos_});
    if (!base_->Read(buffer, static_cast<std::size_t>(wanted), got, error)) return false;
    // pos_ counts only the bytes the base actually delivered, so a short base read does not move
    // the cut.
    pos_ += *got;
    return true;
  }

 private:
  std::unique_ptr<SequentialFile> base_;
  const FaultPlan& plan_;
  std::uint64_t pos_ = 0;
};

}  // namespace

class FaultyWritableFile final : public WritableFile {
 public:
  // number_ comes from a pre-increment, so the first output is 1, as onlyOutput counts. Only
  // creates that succeeded are counted.
  FaultyWritableFile(FaultyFileSystem& fileSystem, std::string path,
                     std::unique_ptr<WritableFile> base)
      : fileSystem_(fileSystem),
        path_(std::move(path)),
        base_(std::move(base)),
        number_(++fileSystem.outputsCreated_) {
    // A count per path, so the path stays marked open until its last handle goes away.
    ++fileSystem_.openForWrite_[path_];
  }
  ~FaultyWritableFile() override {
    // The base file is released before the count drops, so it is closed by the time Rename or
    // Remove can touch the path.
    base_.reset();
    // The entry is erased at zero, so that count(path) in Rename and Remove finds only paths still
    // open.
    if (--fileSystem_.openForWrite_[path_] == 0) fileSystem_.openForWrite_.erase(path_);
  }

  bool Append(std::string_view data, std::string* error) override {
    const FaultPlan& plan = fileSystem_.plan_;
    // Appends of the other outputs pass through without raising appends_.
    if (plan.onlyOutput != 0 && plan.onlyOutput != number_) return base_->Append(data, error);
    // failAppend 0 never matches, because appends_ is at least 1 after the increment.
    if (++fileSystem_.appends_ != plan.failAppend) return base_->Append(data, error);
    if (plan.throwInsteadOfFail) throw std::bad_alloc();
    // Half the bytes reach the base and its result is ignored. The error text is then replaced.
    base_->Append(data.substr(0, data.size() / 2), error);
    *error = kInjectedError;
    return false;
  }

  bool Close(std::string* error) override {
    // The base is closed first, so an injected close failure still leaves the file closed
    // underneath.
    bool closed = base_->Close(error);
    if (!fileSystem_.plan_.failClose) return closed;
    *error = kInjectedError;
    return false;
  }

 private:
  FaultyFileSystem& fileSystem_;
  std::string path_;
  std::unique_ptr<WritableFile> base_;
  int number_;  // this output was the number_-th created
};

std::unique_ptr<SequentialFile> FaultyFileSystem::OpenForRead(const std::string& path,
                                                              std::string* error) {
  std::unique_ptr<SequentialFile> file = base_.OpenForRead(path, error);
  if (!file) return nullptr;
  return std::make_unique<FaultyReadFile>(std::move(file), plan_);
}

std::unique_ptr<WritableFile> FaultyFileSystem::CreateNew(const std::string& path,
                                                          std::string* error, bool* exists) {
  if (plan_.failCreate) {
    // exists is cleared so the caller does not take the failure for an existing file.
    if (exists != nullptr) *exists = false;
    *error = kInjectedError;
    return nullptr;
  }
  std::unique_ptr<WritableFile> file = base_.CreateNew(path, error, exists);
  if (!file) return nullptr;
  return std::make_unique<FaultyWritableFile>(*this, path, std::move(file));
}

bool FaultyFileSystem::Rename(const std::string& from, const std::string& to, std::string* error) {
  if (plan_.failRename) {
    *error = kInjectedError;
    return false;
  }
  // As on Windows, a path still open for writing cannot be renamed.
  if (openForWrite_.count(from) != 0) {
    *error = "renamed while open";
    return false;
  }
  return base_.Rename(from, to, error);
}

void FaultyFileSystem::Remove(const std::string& path) {
  // While the path is open, the removal is silently dropped and the file stays behind.
  if (openForWrite_.count(path) == 0) base_.Remove(path);
}

}  // namespace wus::test
