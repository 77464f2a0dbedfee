// Reading files in pieces on worker threads and the caller's, merging them
// in order on the caller's.
#include "stats/load_files.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/platform.h"
#include "platform/read_cancel.h"
#include "stats/loader.h"
#include "text/log.h"

namespace wus {
namespace {

// Thrown through a reader to end its reading when the run stops.
struct ReadingStopped {};

// The state that the readers and the merging thread share. Every member
// below `mutex_` is guarded by it.
class Loading {
 public:
  Loading(const std::vector<std::string>& paths, const LoadLimits& limits, FileSystem& fileSystem,
          StatsAggregate& aggregate,
          const std::function<void(std::size_t, const LoadResult&)>& onLoaded)
      : paths_(paths),
        fileSystem_(fileSystem),
        aggregate_(aggregate),
        onLoaded_(onLoaded),
        pieceBytes_(std::max<std::size_t>(limits.pieceBytes, 1)),
        pieces_(std::max<std::size_t>(limits.budgetBytes / pieceBytes_, 3)),
        hold_(pieces_ / 2),
        reserve_(hold_ + 1),
        owned_(pieces_),
        available_(pieces_),
        slots_(pieces_ + 1) {
    // Which inputs are streams, known up front so that the same stream is
    // read in argument order, one reader after the other.
    identities_.reserve(paths.size());
    repeated_.reserve(paths.size());
    std::set<std::pair<std::uint64_t, std::uint64_t>> streams;
    for (const std::string& path : paths) {
      const std::optional<StreamIdentity> identity = fileSystem.IdentifyStream(path);
      identities_.push_back(identity);
      repeated_.push_back(identity && !streams.emplace(identity->device, identity->inode).second);
    }
    free_.reserve(pieces_);
    reading_.reserve(pieces_);
    for (Slot& slot : slots_) slot.ring.resize(pieces_ + 1);
  }

  // A worker: reads files until none is left or Stop was called. The merge
  // is the longer job: a worker gives way to it for the processor.
  void Work() {
    LowerThreadPriority();
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [&] { return stopping_ || next_ == paths_.size() || CanClaim(); });
      if (stopping_ || next_ == paths_.size()) return;
      ReadFile(lock, /*merger=*/false);
    }
  }

  // The calling thread: merges every file in order, reading files itself
  // whenever nothing is ready to merge and a file may be claimed.
  void Run() {
    std::unique_lock lock(mutex_);
    while (head_ < paths_.size()) {
      if (CanMergeHead()) {
        lock.unlock();
        MergeReady();
        lock.lock();
      } else if (CanClaim()) {
        ReadFile(lock, /*merger=*/true);
      } else {
        changed_.wait(lock);
      }
    }
  }

  // Makes every worker return soon: waits for pieces end, and so do waits
  // on streams (through the cancel).
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cancel_.Cancel();
    changed_.notify_all();
  }

 private:
  // The pieces of one file in flight, oldest first, in a ring that holds
  // every piece there is (so pushing never allocates).
  struct Slot {
    std::vector<FileRecords*> ring;
    std::size_t front = 0;
    std::size_t count = 0;
    bool done = false;       // the last piece is in (or the read threw)
    bool streaming = false;  // merging began before the file was read whole
    std::exception_ptr error;
  };

  Slot& SlotOf(std::size_t file) { return slots_[file % slots_.size()]; }

  void Push(Slot& slot, FileRecords* piece) {
    assert(slot.count < slot.ring.size());
    slot.ring[(slot.front + slot.count) % slot.ring.size()] = piece;
    ++slot.count;
  }
  FileRecords* Pop(Slot& slot) {
    assert(slot.count > 0);
    FileRecords* piece = slot.ring[slot.front];
    slot.front = (slot.front + 1) % slot.ring.size();
    --slot.count;
    return piece;
  }
  FileRecords* Back(const Slot& slot) const {
    return slot.ring[(slot.front + slot.count - 1) % slot.ring.size()];
  }

  // True iff a reader of `file` may take a piece: the file next in line
  // may take any, the others leave enough for it to fill its hold and go on.
  bool MayTake(std::size_t file) const { return available_ > (file == head_ ? 0 : reserve_); }

  // True iff the next file may be claimed: there is a slot and a piece for
  // it, and no reader reads the same stream.
  bool CanClaim() const {
    if (next_ == paths_.size() || next_ >= head_ + slots_.size() || !MayTake(next_)) return false;
    const std::optional<StreamIdentity>& identity = identities_[next_];
    return !identity || std::find(reading_.begin(), reading_.end(), *identity) == reading_.end();
  }

  // True iff the file next in line has something to merge: a piece while it
  // streams, its pieces once it is read whole or fills its hold, or its
  // failure.
  bool CanMergeHead() const {
    if (head_ >= next_) return false;  // not claimed yet
    const Slot& slot = slots_[head_ % slots_.size()];
    if (slot.done) return true;
    return slot.count > 0 && (slot.streaming || slot.count >= hold_);
  }

  // Takes a piece for a reader that MayTake, with `lock` held; returns it
  // emptied, made outside the lock when the pool has none idle yet.
  FileRecords* TakePiece(std::unique_lock<std::mutex>& lock) {
    assert(available_ > 0);
    --available_;
    if (!free_.empty()) {
      FileRecords* piece = free_.back();
      free_.pop_back();
      return piece;
    }
    const std::size_t index = made_++;
    lock.unlock();
    std::unique_ptr<FileRecords> made;
    try {
      made = std::make_unique<FileRecords>();
    } catch (...) {
      lock.lock();
      ++available_;
      throw;
    }
    lock.lock();
    owned_[index] = std::move(made);
    return owned_[index].get();
  }

  void ReleasePiece(FileRecords* piece) {
    free_.push_back(piece);
    ++available_;
  }

  // Claims the next file and reads it, with `lock` held on entry and on
  // return but not while reading. The merging thread merges what becomes
  // ready while it waits for pieces.
  void ReadFile(std::unique_lock<std::mutex>& lock, bool merger) {
    const std::size_t file = next_++;
    const std::optional<StreamIdentity>& identity = identities_[file];
    if (identity) reading_.push_back(*identity);
    FileRecords* current = nullptr;
    FileRecords* last = nullptr;
    std::exception_ptr error;
    try {
      current = TakePiece(lock);
      lock.unlock();
      auto handOff = [&](FileRecords* full) {
        current = nullptr;
        current = HandOff(file, full, merger);
        return current;
      };
      last = ReadFilePieces(paths_[file], fileSystem_, &cancel_, pieceBytes_, current, handOff);
      // A stream read again that ends before its first byte most likely
      // opened while the writer of its earlier reading was still leaving:
      // it waits once more, for the next writer.
      if (identity && repeated_[file] && last->first && last->empty && !cancel_.cancelled()) {
        last = ReadFilePieces(paths_[file], fileSystem_, &cancel_, pieceBytes_, last, handOff);
      }
    } catch (const ReadingStopped&) {
    } catch (...) {
      error = std::current_exception();
    }
    if (!lock.owns_lock()) lock.lock();
    if (identity) reading_.erase(std::find(reading_.begin(), reading_.end(), *identity));
    Slot& slot = SlotOf(file);
    if (last != nullptr) {
      Push(slot, last);
    } else if (current != nullptr) {
      ReleasePiece(current);
    }
    slot.error = error;
    slot.done = true;
    // The run ends at this file: readers waiting on streams need not wait.
    if (error) cancel_.Cancel();
    changed_.notify_all();
    if (mergeFailure_) std::rethrow_exception(std::exchange(mergeFailure_, nullptr));
  }

  // A reader's full piece of `file` goes to its slot; returns the piece to
  // read on into, once the reader may take one. The merging thread merges
  // meanwhile (it is the only one that can free pieces).
  FileRecords* HandOff(std::size_t file, FileRecords* full, bool merger) {
    std::unique_lock lock(mutex_);
    Push(SlotOf(file), full);
    changed_.notify_all();
    while (true) {
      if (stopping_) throw ReadingStopped();
      if (merger && CanMergeHead()) {
        lock.unlock();
        try {
          MergeReady();
        } catch (...) {
          // Not this file's failure: the run's. It ends the reading and
          // leaves through ReadFile.
          lock.lock();
          mergeFailure_ = std::current_exception();
          throw ReadingStopped();
        }
        lock.lock();
      } else if (MayTake(file)) {
        return TakePiece(lock);
      } else {
        changed_.wait(lock);
      }
    }
  }

  // The merging thread: merges the pieces of the files in line while there
  // are any to merge; calls onLoaded as each file ends.
  void MergeReady() {
    std::unique_lock lock(mutex_);
    while (CanMergeHead()) {
      const std::size_t file = head_;
      Slot& slot = SlotOf(file);
      if (slot.error) std::rethrow_exception(slot.error);
      if (!slot.done) slot.streaming = true;
      std::optional<LoadResult> unread;
      FileRecords* piece = nullptr;
      if (!slot.streaming && slot.count > 0 && Back(slot)->status == LoadStatus::kAccepted &&
          !Back(slot)->readError.empty()) {
        // Read whole but for a read error, and none of it merged: it adds
        // nothing.
        const std::string readError = Back(slot)->readError;
        while (slot.count > 0) ReleasePiece(Pop(slot));
        changed_.notify_all();
        lock.unlock();
        ConsoleEcho(paths_[file]);
        ConsoleEcho(" ");
        unread = SkipUnreadFile(paths_[file], readError);
      } else {
        piece = Pop(slot);
        lock.unlock();
        if (piece->first) {
          ConsoleEcho(paths_[file]);
          ConsoleEcho(" ");
          merge_.emplace(paths_[file], aggregate_);
        }
        try {
          merge_->Add(*piece);
        } catch (...) {
          lock.lock();
          ReleasePiece(piece);
          throw;
        }
      }
      const bool ended = unread || piece->last;
      LoadResult result = unread ? std::move(*unread) : ended ? merge_->result() : LoadResult();
      lock.lock();
      if (piece != nullptr) ReleasePiece(piece);
      if (ended) {
        slot.front = slot.count = 0;
        slot.done = slot.streaming = false;
        slot.error = nullptr;
        ++head_;
      }
      changed_.notify_all();
      if (ended) {
        merge_.reset();
        lock.unlock();
        onLoaded_(file, result);
        lock.lock();
      }
    }
  }

  const std::vector<std::string>& paths_;
  FileSystem& fileSystem_;
  StatsAggregate& aggregate_;
  const std::function<void(std::size_t, const LoadResult&)>& onLoaded_;
  const std::size_t pieceBytes_;
  const std::size_t pieces_;   // in the pool
  const std::size_t hold_;     // pieces a file may fill before its merge begins
  const std::size_t reserve_;  // pieces left for the file next in line
  std::vector<std::optional<StreamIdentity>> identities_;  // by file
  std::vector<bool> repeated_;  // by file: a stream that an earlier file names too
  ReadCancel cancel_;
  std::optional<FileMerge> merge_;  // the merging thread's: the file being merged
  // Made by the readers as the pool first needs them, each in its own
  // element; freed when the loading ends.
  std::vector<std::unique_ptr<FileRecords>> owned_;

  std::mutex mutex_;
  std::condition_variable changed_;  // a piece came or went, a file was claimed or ended, Stop
  bool stopping_ = false;
  std::size_t available_;                // pieces that may still be taken
  std::size_t made_ = 0;                 // of owned_
  std::vector<FileRecords*> free_;       // made and idle
  std::vector<Slot> slots_;              // file i in slots_[i % size]
  std::size_t next_ = 0;                 // the next file to claim
  std::size_t head_ = 0;                 // the file being merged
  std::vector<StreamIdentity> reading_;  // the streams being read
  std::exception_ptr mergeFailure_;      // thrown by the merge inside a hand-off
};

}  // namespace

void LoadFiles(const std::vector<std::string>& paths, StatsAggregate& aggregate,
               const LoadLimits& limits, FileSystem& fileSystem,
               const std::function<void(std::size_t, const LoadResult&)>& onLoaded) {
  if (paths.empty()) return;
  // The merging thread reads too, whenever it would otherwise wait.
  const std::size_t readers = std::min<std::size_t>(ThreadsForJobs(limits.jobs), paths.size());
  Loading loading(paths, limits, fileSystem, aggregate, onLoaded);
  std::vector<std::jthread> threads;
  // Declared after loading and threads: on the way out (an exception from
  // the merge or from onLoaded included), every worker is told to stop, then
  // joined by the threads' destructors, before the shared state goes.
  struct StopAll {
    Loading& loading;
    ~StopAll() { loading.Stop(); }
  } stopAll{loading};
  threads.reserve(readers - 1);
  for (std::size_t i = 1; i < readers; ++i) {
    try {
      if (limits.beforeThreadStart) limits.beforeThreadStart();
      threads.emplace_back([&loading] { loading.Work(); });
    } catch (const std::system_error&) {
      break;  // no more threads: those there are read the rest
    }
  }
  loading.Run();
}

void LoadFiles(const std::vector<std::string>& paths, StatsAggregate& aggregate, unsigned jobs,
               FileSystem& fileSystem,
               const std::function<void(std::size_t, const LoadResult&)>& onLoaded) {
  LoadLimits limits;
  limits.jobs = jobs;
  LoadFiles(paths, aggregate, limits, fileSystem, onLoaded);
}

}  // namespace wus
