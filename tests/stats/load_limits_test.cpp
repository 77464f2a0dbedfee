// What holds the loading within bounds: its memory stays within the budget
// whatever the file's size and the number of jobs (counted on the heap,
// never timed); one FIFO given under two spellings is read by one reader
// after the other; an out-of-memory error ends the run while a reader waits
// on a FIFO without a writer; a read error from a real pseudo-terminal
// skips the file; and when no thread can be started the calling thread
// reads alone.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "app/driver.h"
#include "stats/load_files.h"
#include "stats/loader.h"
#include "tests/heap_usage.h"
#include "tests/memory_file_system.h"
#include "tests/test_util.h"
#include "text/log.h"

#ifndef _WIN32
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/posix_files.h"
#endif

namespace wus::test {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Every path is one player "p" whose weapon count is four billion, followed
// by `zeros` zero bytes made as they are read: weapon records with empty
// names and no hits, 434 bytes each, that a loader holding whole files
// would keep by the hundred thousand.
class ZeroWeaponsFileSystem final : public FileSystem {
 public:
  explicit ZeroWeaponsFileSystem(std::size_t zeros) : zeros_(zeros) {
    WusFile file{MakeHeader(1), {}};
    file.players.emplace_back().record.name = "p";
    file.header.numPlayers = 1;
    file.players[0].record.numWeapons = 4000000000u;
    head_ = EncodeWusFile(file, WusCounts::kFromRecords);
  }

  std::unique_ptr<SequentialFile> OpenForRead(const std::string&, std::string*) override {
    return std::make_unique<File>(head_, zeros_);
  }
  std::unique_ptr<WritableFile> CreateNew(const std::string&, std::string*, bool*) override {
    return nullptr;
  }
  bool Rename(const std::string&, const std::string&, std::string*) override { return false; }
  void Remove(const std::string&) override {}

 private:
  class File final : public SequentialFile {
   public:
    File(const std::string& head, std::size_t zeros) : head_(head), size_(head.size() + zeros) {}
    bool Read(char* buffer, std::size_t n, std::size_t* got, std::string*) override {
      *got = std::min(n, size_ - pos_);
      for (std::size_t i = 0; i < *got; ++i, ++pos_)
        buffer[i] = pos_ < head_.size() ? head_[pos_] : 0;
      return true;
    }

   private:
    const std::string& head_;
    const std::size_t size_;
    std::size_t pos_ = 0;
  };

  std::size_t zeros_;
  std::string head_;
};

// The heap's peak while `paths` load with `jobs` and a budget of 4 MiB.
std::size_t LoadingPeak(FileSystem& files, std::size_t paths, unsigned jobs) {
  LoadLimits limits;
  limits.jobs = jobs;
  limits.budgetBytes = 4 * kMiB;
  limits.pieceBytes = 256 << 10;
  SetConsoleQuiet(true);
  ResetHeapPeak();
  {
    StatsAggregate aggregate;
    LoadFiles(std::vector<std::string>(paths, "zeros.wus"), aggregate, limits, files,
              [](std::size_t, const LoadResult&) {});
  }
  SetConsoleQuiet(false);
  return *HeapPeakGrowth();
}

// A 48 MiB file held whole would take some 65 MiB; sixteen 4 MiB files at 8
// jobs, read two per job ahead of the merge, some 90 MiB. Within the budget
// each takes its 4 MiB of pieces, the readers' buffers and the aggregate.
TEST(LoadLimitsTest, MemoryStaysWithinTheBudgetWhateverTheSizeAndTheJobs) {
  if (!HeapPeakGrowth()) GTEST_SKIP() << "no heap statistics here";
  const struct {
    const char* name;
    std::size_t zeros;
    std::size_t paths;
    unsigned jobs;
  } cases[] = {
      {"one huge file", 48 * kMiB, 1, 1},
      {"one huge file, 4 jobs", 48 * kMiB, 1, 4},
      {"many large files, 8 jobs", 4 * kMiB, 16, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZeroWeaponsFileSystem files(c.zeros);
    EXPECT_LT(LoadingPeak(files, c.paths, c.jobs), 10 * kMiB);
  }
}

// A file merged piece by piece as it is read, each piece emptied and read
// on into at once, gives the trace and the report of the whole file, for
// pieces of any size: one record each, a few, or the whole file.
TEST(LoadLimitsTest, PiecesOfAnySizeMergeLikeTheWholeFile) {
  WusFile file = WorkedExample();
  for (int i = 0; i < 12; ++i) {
    WusPlayer player = file.players[0];
    player.record.name = "p" + std::to_string(i % 7);
    for (int w = 0; w < i % 4; ++w) {
      player.weapons.push_back(MakeWeapon("wpn_" + std::to_string(w), "W"));
      player.weapons.back().hits.push_back(MakeHit({0, 0, 0}, {1, 2, 3}, true, "bone"));
    }
    file.players.push_back(player);
  }
  MemoryFileSystem files;
  files.SetFile("f.wus", EncodeWusFile(file));
  auto traceAndReport = [](const std::function<void(StatsAggregate&)>& load) {
    StatsAggregate aggregate;
    ConsoleCapture console;
    load(aggregate);
    return console.text() + WriteToString(WriteReport, aggregate);
  };
  const std::string whole =
      traceAndReport([&](StatsAggregate& a) { LoadStatsFile("f.wus", a, files); });
  for (std::size_t pieceBytes : {std::size_t{1}, std::size_t{700}, std::size_t{3000}, kWholeFile}) {
    SCOPED_TRACE(pieceBytes);
    int pieces = 0;
    EXPECT_EQ(traceAndReport([&](StatsAggregate& a) {
                FileMerge merge("f.wus", a);
                FileRecords piece;
                FileRecords* last = ReadFilePieces("f.wus", files, nullptr, pieceBytes, &piece,
                                                   [&](FileRecords* full) {
                                                     merge.Add(*full);
                                                     ++pieces;
                                                     return full;
                                                   });
                merge.Add(*last);
              }),
              whole);
    EXPECT_EQ(pieces == 0, pieceBytes == kWholeFile);
  }
}

// Two threads are asked for; the system refuses the second: the calling
// thread reads everything, and the trace is that of one job.
TEST(LoadLimitsTest, WithoutThreadsTheCallingThreadReadsAlone) {
  MemoryFileSystem files;
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) {
    WusFile file = WorkedExample();
    file.players[0].record.name = "player" + std::to_string(i);
    paths.push_back("f" + std::to_string(i) + ".wus");
    files.SetFile(paths.back(), EncodeWusFile(file));
  }
  auto load = [&](unsigned jobs, int refuseAfter) {
    LoadLimits limits;
    limits.jobs = jobs;
    int started = 0;
    limits.beforeThreadStart = [&] {
      if (started++ == refuseAfter)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    StatsAggregate aggregate;
    ConsoleCapture console;
    std::size_t loaded = 0;
    LoadFiles(paths, aggregate, limits, files, [&](std::size_t, const LoadResult&) { ++loaded; });
    EXPECT_EQ(loaded, paths.size());
    return console.text();
  };
  const std::string alone = load(1, -1);
  EXPECT_EQ(load(4, 0), alone);  // no thread at all
  EXPECT_EQ(load(4, 1), alone);  // one of three
}

#ifndef _WIN32

// The run of the test below. "gate.wus", the worked example, waits at its
// first read until "oom.wus" is opened; "oom.wus" runs out of memory at its
// first read, once the FIFO was opened. So whichever thread reads the gate,
// the other one reads "oom.wus", and the FIFO waits for a writer while the
// error happens.
class OutOfMemoryBesideAFifo final : public FileSystem {
 public:
  std::unique_ptr<SequentialFile> OpenForRead(const std::string& path,
                                              std::string* error) override {
    return FileSystem::Default().OpenForRead(path, error);
  }
  std::unique_ptr<SequentialFile> OpenInput(const std::string& path, const ReadCancel& cancel,
                                            std::string* error) override {
    if (path == "gate.wus") return std::make_unique<Waiting>(*this, oomOpened_, false);
    if (path == "oom.wus") {
      Signal(oomOpened_);
      return std::make_unique<Waiting>(*this, fifoOpened_, true);
    }
    fifoThread = std::this_thread::get_id();
    Signal(fifoOpened_);
    return FileSystem::Default().OpenInput(path, cancel, error);
  }
  std::optional<StreamIdentity> IdentifyStream(const std::string& path) override {
    return FileSystem::Default().IdentifyStream(path);
  }
  std::unique_ptr<WritableFile> CreateNew(const std::string&, std::string*, bool*) override {
    return nullptr;
  }
  bool Rename(const std::string&, const std::string&, std::string*) override { return false; }
  void Remove(const std::string&) override {}

  std::thread::id fifoThread;

 private:
  void Signal(bool& flag) {
    {
      std::lock_guard lock(mutex_);
      flag = true;
    }
    changed_.notify_all();
  }

  class Waiting final : public SequentialFile {
   public:
    Waiting(OutOfMemoryBesideAFifo& owner, bool& flag, bool fail)
        : owner_(owner), flag_(flag), fail_(fail), bytes_(EncodeWusFile(WorkedExample())) {}
    bool Read(char* buffer, std::size_t n, std::size_t* got, std::string*) override {
      {
        std::unique_lock lock(owner_.mutex_);
        owner_.changed_.wait(lock, [&] { return flag_; });
      }
      if (fail_) throw std::bad_alloc();
      *got = bytes_.copy(buffer, n, pos_);
      pos_ += *got;
      return true;
    }

   private:
    OutOfMemoryBesideAFifo& owner_;
    bool& flag_;
    bool fail_;
    std::string bytes_;
    std::size_t pos_ = 0;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  bool oomOpened_ = false;
  bool fifoOpened_ = false;
};

// With two jobs, one reader waits on a FIFO that no one writes while the
// other runs out of memory: the run ends with the error (a hang fails the
// test by its timeout). The round that counts is the one where the merging
// thread itself waits on the FIFO.
TEST(LoadLimitsTest, AnErrorEndsTheRunWhileAReaderWaitsOnAFifo) {
  TempDir dir;
  const std::string fifo = (dir.path() / "nobody-writes.wus").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  bool mergerWaited = false;
  for (int round = 0; round < 20 && !mergerWaited; ++round) {
    OutOfMemoryBesideAFifo files;
    StatsAggregate aggregate;
    ConsoleCapture console;
    EXPECT_THROW(LoadFiles({"gate.wus", "oom.wus", fifo}, aggregate, 2, files,
                           [](std::size_t, const LoadResult&) {}),
                 std::bad_alloc);
    mergerWaited = files.fifoThread == std::this_thread::get_id();
  }
  EXPECT_TRUE(mergerWaited);
}

// The real file system, telling when a reader closes an input.
class CloseCounting final : public FileSystem {
 public:
  std::unique_ptr<SequentialFile> OpenForRead(const std::string& path,
                                              std::string* error) override {
    return FileSystem::Default().OpenForRead(path, error);
  }
  std::unique_ptr<SequentialFile> OpenInput(const std::string& path, const ReadCancel& cancel,
                                            std::string* error) override {
    std::unique_ptr<SequentialFile> file = FileSystem::Default().OpenInput(path, cancel, error);
    if (!file) return file;
    return std::make_unique<Counted>(std::move(file), *this);
  }
  std::optional<StreamIdentity> IdentifyStream(const std::string& path) override {
    return FileSystem::Default().IdentifyStream(path);
  }
  std::unique_ptr<WritableFile> CreateNew(const std::string&, std::string*, bool*) override {
    return nullptr;
  }
  bool Rename(const std::string&, const std::string&, std::string*) override { return false; }
  void Remove(const std::string&) override {}

  // Waits until `count` inputs were closed.
  void WaitForClosed(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return closed_ >= count; });
  }

 private:
  class Counted final : public SequentialFile {
   public:
    Counted(std::unique_ptr<SequentialFile> file, CloseCounting& owner)
        : file_(std::move(file)), owner_(owner) {}
    ~Counted() override {
      file_.reset();
      std::lock_guard lock(owner_.mutex_);
      ++owner_.closed_;
      owner_.changed_.notify_all();
    }
    bool Read(char* buffer, std::size_t n, std::size_t* got, std::string* error) override {
      return file_->Read(buffer, n, got, error);
    }

   private:
    std::unique_ptr<SequentialFile> file_;
    CloseCounting& owner_;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  int closed_ = 0;
};

// One FIFO under two spellings, written twice (the second time once the
// first reader let go, so that no copy is split between the two): each
// reading gets one whole copy, as if the two were read one after the other.
TEST(LoadLimitsTest, AFifoUnderTwoSpellingsIsReadByOneReaderAtATime) {
  TempDir dir;
  const std::string fifo = (dir.path() / "p.wus").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string spellings[] = {fifo, (dir.path() / "." / "p.wus").string()};
  const std::string bytes = EncodeWusFile(WorkedExample());
  for (unsigned jobs : {2u, 4u}) {
    SCOPED_TRACE(jobs);
    CloseCounting files;
    std::thread writer([&] {
      for (int copy = 0; copy < 2; ++copy) {
        if (copy == 1) files.WaitForClosed(1);
        const int fd = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
      }
    });
    StatsAggregate aggregate;
    ConsoleCapture console;
    std::vector<LoadResult> results;
    LoadFiles({spellings[0], spellings[1]}, aggregate, jobs, files,
              [&](std::size_t, const LoadResult& result) { results.push_back(result); });
    writer.join();
    ASSERT_EQ(results.size(), 2u);
    for (const LoadResult& result : results) {
      EXPECT_EQ(result.status, LoadStatus::kAccepted);
      EXPECT_FALSE(result.cutShort);
    }
    ASSERT_EQ(aggregate.m_Players.size(), 1u);
    EXPECT_EQ(aggregate.m_Players[0].TotalShots, 20u);
  }
}

// A file system whose "tty.wus" is the controlling side of a pseudo-terminal
// that held `bytes` and whose other side is closed: its reads fail with EIO
// once the bytes are read.
class PseudoTerminal final : public FileSystem {
 public:
  explicit PseudoTerminal(const std::string& bytes) {
    int other = -1;
    if (openpty(&master_, &other, nullptr, nullptr, nullptr) != 0) return;
    struct termios raw;
    tcgetattr(other, &raw);
    cfmakeraw(&raw);
    tcsetattr(other, TCSANOW, &raw);
    if (write(other, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return;
    close(other);
  }
  ~PseudoTerminal() override {
    if (master_ >= 0) close(master_);
  }
  bool ok() const { return master_ >= 0; }

  std::unique_ptr<SequentialFile> OpenForRead(const std::string& path,
                                              std::string* error) override {
    if (path != "tty.wus") return FileSystem::Default().OpenForRead(path, error);
    const int fd = std::exchange(master_, -1);
    return posix::ReadDescriptor(fd, nullptr, error);
  }
  std::unique_ptr<WritableFile> CreateNew(const std::string& path, std::string* error,
                                          bool* exists) override {
    return FileSystem::Default().CreateNew(path, error, exists);
  }
  bool Rename(const std::string& from, const std::string& to, std::string* error) override {
    return FileSystem::Default().Rename(from, to, error);
  }
  void Remove(const std::string& path) override { FileSystem::Default().Remove(path); }

 private:
  int master_ = -1;
};

LocalTime FixedTime() { return {2031, 11, 7, 9, 5, 3}; }

// EIO halfway through the file and at its first byte: the file is skipped
// with the system's words, nothing of it is counted, the run goes on.
TEST(LoadLimitsTest, AReadErrorFromAPseudoTerminalSkipsTheFile) {
  const std::string bytes = EncodeWusFile(WorkedExample());
  for (std::size_t held : {std::size_t{300}, std::size_t{0}}) {
    SCOPED_TRACE(held);
    PseudoTerminal files(bytes.substr(0, held));
    ASSERT_TRUE(files.ok());
    TempDir dir;
    const std::string good = dir.Write("(Good)_(File).wus", bytes);
    DriverEnv env;
    env.fileSystem = &files;
    env.localTime = &FixedTime;
    ConsoleCapture console;
    testing::internal::CaptureStderr();
    const int status = RunWusReport(std::vector<std::string>{"tty.wus", good}, env);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err,
              "wusreport: cannot read 'tty.wus': Input/output error\n"
              "wusreport: 1 of 2 files read, 1 skipped, 0 cut short\n");
    const std::string report = ReadFileBytes(dir.path() / "(Good)_(File)_11.07.2031_09.05.03.txt");
    EXPECT_NE(report.find("\t(Good)_(File).wus\n"), std::string::npos);
    EXPECT_EQ(report.find("tty.wus"), std::string::npos);
    EXPECT_EQ(console.text().find("\t\t\t TotalShots - 20\n"), std::string::npos);
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace wus::test
