// Running a shell script on a pseudo-terminal.
#include "tests/terminal_run.h"

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace wus::test {

// Every early return leaves exitStatus at -1 and the text empty: openpty failing, or fork failing
// after it. cfmakeraw turns off output processing, so a "\n" from the script is not turned into
// "\r\n" on the way to the master side.
TerminalRun RunOnTerminal(const std::string& script, const std::filesystem::path& cwd) {
  TerminalRun run;
  termios mode{};
  cfmakeraw(&mode);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, &mode, &size) != 0) return run;
  const std::string folder = cwd.string();
  const pid_t pid = fork();
  if (pid == 0) {
    // The child first starts its own session, because only a session leader without a controlling
    // terminal can take the slave as its own through TIOCSCTTY.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    close(master);
    // The slave is closed only when it is not itself one of 0, 1 and 2, which now hold the
    // terminal for the script.
    if (slave > 2) close(slave);
    // The codes 126 and 127 come back through exitStatus and tell that the folder change or the
    // shell start failed.
    if (chdir(folder.c_str()) != 0) _exit(126);
    execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent drops its copy of the slave, or read would never see EIO while the parent itself
  // still held the other end.
  close(slave);
  if (pid < 0) {
    close(master);
    return run;
  }
  // Read until every holder of the terminal's other end has closed it
  // (read then fails with EIO), or the time is up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      // A script killed here ends by a signal, so WIFEXITED is false and exitStatus stays -1.
      kill(pid, SIGKILL);
      break;
    }
    pollfd ready{master, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    // A timeout or another poll error goes round again, and the loop ends at the deadline check.
    if (polled <= 0) continue;
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // A read of 0 bytes or an error such as EIO ends the read.
    if (got <= 0) break;
    run.terminal.append(buffer, static_cast<std::size_t>(got));
  }
  close(master);
  int status = 0;
  // Waiting for the child is retried when a signal interrupts it, so it leaves no zombie and its
  // status is read.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  return run;
}

}  // namespace wus::test

#endif
