// Platform services: absolute paths, local time, debugger output, the
// terminals and the console's character set.
#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace wus {

#ifdef _WIN32

// The first call asks only for the size needed, terminating zero included. If either call fails,
// the path is returned unchanged. Its file name then begins after the last slash or backslash.
// With no separator, npos + 1 wraps to 0, so the whole path is the file name.
FullPath GetFullPath(const std::string& path) {
  // The first call tells the size needed (terminating zero included).
  DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {path, path.find_last_of("\\/") + 1};
  std::string buffer(size, '\0');
  char* filePart = nullptr;
  DWORD length = GetFullPathNameA(path.c_str(), size, buffer.data(), &filePart);
  // The second call returns the length without the terminating zero. A length of at least `size`
  // means the buffer was still too small, so the unchanged path is returned instead.
  if (length == 0 || length >= size) return {path, path.find_last_of("\\/") + 1};
  // With no file part, such as a path ending in a separator, the file name is taken as empty, at
  // the end of the path.
  std::size_t pos = filePart ? static_cast<std::size_t>(filePart - buffer.data()) : length;
  buffer.resize(length);
  return {buffer, pos};
}

LocalTime GetLocalTimeNow() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

void DebugOutput(std::string_view text) {
  std::string copy(text);
  OutputDebugStringA(copy.c_str());
}

bool DebuggerAttached() { return IsDebuggerPresent() != 0; }

void LowerThreadPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

bool StdoutIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

bool StderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

unsigned StderrColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) return 0;
  // The visible window's width is measured, not the width of the screen buffer.
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  return columns > 0 ? static_cast<unsigned>(columns) : 0;
}

std::string ConsoleCharsetName() { return "CP" + std::to_string(GetConsoleOutputCP()); }

std::string ErrorText(int errorNumber) {
  char buffer[256] = {};
  if (strerror_s(buffer, sizeof buffer, errorNumber) != 0) return "Unknown error";
  return buffer;
}

#else

FullPath GetFullPath(const std::string& path) {
  std::string full;
  if (!path.empty() && path.front() == '/') {
    full = path;
  } else {
    std::string cwd(256, '\0');
    // The buffer doubles on ERANGE: 256, 512, and so on. Any other error leaves the current
    // directory empty, which makes the result "/" followed by `path`.
    while (getcwd(cwd.data(), cwd.size()) == nullptr) {
      if (errno != ERANGE) {
        cwd.clear();
        break;
      }
      cwd.resize(cwd.size() * 2);
    }
    // getcwd ends the name with a zero inside the larger buffer, so the string is cut back to that
    // length.
    cwd.resize(std::strlen(cwd.c_str()));
    full = cwd;
    if (full.empty() || full.back() != '/') full += '/';
    full += path;
  }
  // For example, "/home/u" and "a/b.txt" give "/home/u/a/b.txt", whose last slash is at 9, so the
  // file name begins at 10.
  std::size_t slash = full.rfind('/');
  return {full, slash == std::string::npos ? 0 : slash + 1};
}

LocalTime GetLocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // tm counts years from 1900 and months from 0.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void DebugOutput(std::string_view) {}

bool DebuggerAttached() { return false; }

void LowerThreadPriority() {
#ifdef __linux__
  // On Linux the nice value belongs to the thread. A failure (a priority
  // that cannot be read) leaves it as it was.
  const auto thread = static_cast<id_t>(gettid());
  // errno is cleared first because -1 is a valid nice value, so only errno tells a failure. The
  // result is capped at 19, so a nice value of 15 becomes 19.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, thread);
  if (errno == 0) setpriority(PRIO_PROCESS, thread, std::min(nice + 10, 19));
#endif
}

bool StdoutIsTerminal() { return isatty(fileno(stdout)) != 0; }

bool StderrIsTerminal() { return isatty(fileno(stderr)) != 0; }

unsigned StderrColumns() {
  winsize size{};
  // This fails when standard error is not a terminal, and 0 then means the width is unknown.
  if (ioctl(fileno(stderr), TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

std::string ConsoleCharsetName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

std::string ErrorText(int errorNumber) {
  const char* text = std::strerror(errorNumber);
  return text ? text : "Unknown error";
}

#endif

void IgnoreBrokenPipeSignal() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace wus
