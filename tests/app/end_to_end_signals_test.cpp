// The real wusreport binary stopped by a real SIGINT, SIGTERM or SIGHUP from
// another process while it waits: on a FIFO input without a writer (beside
// a worker that has read its file), or on a FIFO page without a reader with
// the report's temporary file half made. Each time its handler ends it at
// once, with the exit status 128 + the signal number (not killed by the
// signal) and nothing on standard error, and the folder is as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "tests/test_util.h"

#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace wus::test {
namespace {

#if defined(__linux__)

const std::string kWusreport = WUSREPORT_BINARY;

// Starts wusreport with `arguments` in `dir`, its outputs into the files
// "out" and "err" there; returns its process id.
pid_t Start(const std::filesystem::path& dir, const std::string& arguments) {
  const std::string script = "exec " + ProgramCommand(kWusreport) + " " + arguments;
  const std::string out = (dir / "out").string(), err = (dir / "err").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0 ||
        chdir(dir.c_str()) != 0) {
      _exit(126);
    }
    execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// True iff process `pid` has a file named `name` open.
bool HasOpen(pid_t pid, const std::string& name) {
  std::error_code error;
  const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
    if (std::filesystem::read_symlink(entry.path(), error).filename() == name) return true;
  }
  return false;
}

TEST(EndToEndSignalsTest, ASignalWhileWaitingEndsTheRunAndLeavesTheFolderAsItWas) {
  const struct {
    const char* name;
    const char* arguments;
    // Holds once the run waits where the case says.
    std::function<bool(pid_t, const std::filesystem::path&)> waiting;
  } cases[] = {
      {"a FIFO input without a writer", "-j 2 -o report.txt input.fifo a.wus",
       [](pid_t pid, const std::filesystem::path&) { return HasOpen(pid, "input.fifo"); }},
      {"a FIFO page without a reader", "-j 2 --html -o report.txt a.wus b.wus",
       [](pid_t, const std::filesystem::path& dir) {
         for (const std::string& name : ListFiles(dir)) {
           if (name.ends_with(".tmp")) return true;
         }
         return false;
       }},
  };
  for (const auto& c : cases) {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(testing::Message() << c.name << ", signal " << signalNumber);
      TempDir dir;
      dir.Write("a.wus", EncodeWusFile(WorkedExample()));
      dir.Write("b.wus", EncodeWusFile(WorkedExample()));
      dir.Write("report.txt", "an older report");
      for (const char* fifo : {"input.fifo", "report.html"}) {
        ASSERT_EQ(mkfifo((dir.path() / fifo).c_str(), 0644), 0) << fifo;
      }
      const pid_t pid = Start(dir.path(), c.arguments);
      ASSERT_GT(pid, 0);
      // Stopped once it waits, or after some 20 s if it never does.
      for (int i = 0; i < 2000 && !c.waiting(pid, dir.path()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      ASSERT_EQ(kill(pid, signalNumber), 0);
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
      EXPECT_EQ(WEXITSTATUS(status), 128 + signalNumber);
      EXPECT_EQ(ReadFileBytes(dir.path() / "err"), "");
      EXPECT_EQ(ListFiles(dir.path()),
                (std::vector<std::string>{"a.wus", "b.wus", "err", "input.fifo", "out",
                                          "report.html", "report.txt"}));
      EXPECT_EQ(ReadFileBytes(dir.path() / "report.txt"), "an older report");
    }
  }
}

#endif  // __linux__

}  // namespace
}  // namespace wus::test
