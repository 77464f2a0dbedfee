// A signal that ends the run removes its temporary files: real SIGINT,
// SIGTERM and SIGHUP raised in a child process (a death test) that holds an
// output half written, alone or beside a thread that has returned but is
// not joined yet (as a worker at the end of its reading), which then ends
// silently with 128 + the signal number and leaves the folder as it was.
// The table of temporary files follows the outputs: a file is in it while
// it exists, and only then.
#include "platform/temporary_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

#ifdef __linux__
#include <sched.h>
#include <unistd.h>
#endif

#include "platform/atomic_file.h"
#include "tests/test_util.h"

namespace wus::test {
namespace {

TEST(TemporaryFilesTest, AnOutputIsRegisteredWhileItsTemporaryFileExists) {
  TempDir dir;
  const int before = CountTemporaryFiles();
  std::string error;
  {
    AtomicOutput committed(FileSystem::Default(), (dir.path() / "a.txt").string());
    AtomicOutput dropped(FileSystem::Default(), (dir.path() / "b.txt").string());
    ASSERT_TRUE(committed.Open(&error)) << error;
    ASSERT_TRUE(dropped.Open(&error)) << error;
    EXPECT_EQ(CountTemporaryFiles(), before + 2);
    ASSERT_TRUE(committed.Commit(&error)) << error;
    EXPECT_EQ(CountTemporaryFiles(), before + 1);
  }
  EXPECT_EQ(CountTemporaryFiles(), before);
  EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(TemporaryFilesTest, TheTableIsBounded) {
  std::vector<int> handles;
  for (int i = 0; i < kMaxTemporaryFiles + 3; ++i) handles.push_back(RegisterTemporaryFile("x"));
  EXPECT_EQ(std::count(handles.begin(), handles.end(), -1),
            3 + CountTemporaryFiles() - kMaxTemporaryFiles);
  EXPECT_EQ(RegisterTemporaryFile(std::string(5000, 'x')), -1);
  for (int handle : handles) UnregisterTemporaryFile(handle);
}

#ifndef _WIN32
// Starts a thread that returns at once, and waits until it has ended (where
// the system shows that: Linux) without joining it.
std::thread EndedThread() {
  std::atomic<long> id{0};
  std::thread thread([&id] {
#ifdef __linux__
    id = static_cast<long>(gettid());
#endif
  });
#ifdef __linux__
  while (id == 0) sched_yield();
  const std::filesystem::path task = "/proc/self/task/" + std::to_string(id);
  for (int i = 0; i < 1000000 && std::filesystem::exists(task); ++i) sched_yield();
#endif
  return thread;
}

TEST(TemporaryFilesDeathTest, ASignalRemovesTheTemporaryFilesAndEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (bool endedThread : {false, true}) {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(testing::Message()
                   << "signal " << signalNumber << (endedThread ? " beside an ended thread" : ""));
      TempDir dir;
      dir.Write("report.txt", "an older report");
      const std::string report = (dir.path() / "report.txt").string();
      // Nothing on standard error: no report of any checker either.
      EXPECT_EXIT(
          {
            RemoveTemporaryFilesOnSignals();
            AtomicOutput first(FileSystem::Default(), report);
            AtomicOutput second(FileSystem::Default(), (dir.path() / "page.html").string());
            std::string error;
            if (!first.Open(&error) || !second.Open(&error)) std::_Exit(1);
            if (!first.file().Append("half a report", &error)) std::_Exit(1);
            std::thread ended;
            if (endedThread) ended = EndedThread();
            std::raise(signalNumber);
            std::_Exit(0);  // not reached
          },
          testing::ExitedWithCode(128 + signalNumber), "^$");
      EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"report.txt"});
      EXPECT_EQ(ReadFileBytes(report), "an older report");
    }
  }
}

// Creates files through the system's file system and raises `signal` as
// soon as one exists, before its creator has it back to register.
class SignalOnCreate final : public FileSystem {
 public:
  explicit SignalOnCreate(int signalNumber) : signal_(signalNumber) {}
  std::unique_ptr<SequentialFile> OpenForRead(const std::string& path,
                                              std::string* error) override {
    return FileSystem::Default().OpenForRead(path, error);
  }
  std::unique_ptr<WritableFile> CreateNew(const std::string& path, std::string* error,
                                          bool* exists) override {
    std::unique_ptr<WritableFile> file = FileSystem::Default().CreateNew(path, error, exists);
    std::raise(signal_);
    return file;
  }
  bool Rename(const std::string& from, const std::string& to, std::string* error) override {
    return FileSystem::Default().Rename(from, to, error);
  }
  void Remove(const std::string& path) override { FileSystem::Default().Remove(path); }

 private:
  int signal_;
};

TEST(TemporaryFilesDeathTest, ASignalWhileATemporaryFileIsCreatedRemovesItToo) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(testing::Message() << "signal " << signalNumber);
    TempDir dir;
    const std::string report = (dir.path() / "report.txt").string();
    EXPECT_EXIT(
        {
          RemoveTemporaryFilesOnSignals();
          SignalOnCreate files(signalNumber);
          AtomicOutput output(files, report);
          std::string error;
          output.Open(&error);
          std::_Exit(0);  // not reached
        },
        testing::ExitedWithCode(128 + signalNumber), "^$");
    EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{});
  }
}
#endif

}  // namespace
}  // namespace wus::test
