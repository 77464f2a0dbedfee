// The console log: formatted lines to standard output and the debugger.
#include "text/log.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/platform.h"

namespace wus {
namespace {

std::string* g_consoleCapture = nullptr;
// Set once a write to standard output failed: the console is gone (a closed
// pipe, a full disk behind a redirect) and the trace is dropped from then
// on, while the run goes on.
bool g_consoleFailed = false;
bool g_consoleQuiet = false;
// When standard output is not a terminal, console text is collected here
// and handed to stdio a block at a time: a stdio call per trace line would
// cost more than reading the hit records the line is about.
bool g_collectConsole = false;
std::string g_collected;
constexpr std::size_t kConsoleBlock = std::size_t{1} << 16;
// Set while console text goes to a terminal: then it is shown for the
// terminal's character set, and the line eraser runs before it.
std::optional<TerminalCharset> g_terminal;
std::function<void()> g_eraseLine;

void WriteStdout(std::string_view text) {
  if (g_consoleFailed || text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::ferror(stdout)) {
    g_consoleFailed = true;
  }
}

// Hands the collected text to stdio.
void WriteCollected() {
  WriteStdout(g_collected);
  g_collected.clear();
}

void WriteConsole(std::string_view text) {
  if (g_consoleQuiet) return;
  if (g_terminal && g_eraseLine && !text.empty()) g_eraseLine();
  if (g_consoleCapture != nullptr) {
    g_consoleCapture->append(text);
    return;
  }
  if (g_consoleFailed) return;
  if (!g_collectConsole) {
    WriteStdout(text);
    return;
  }
  g_collected.append(text);
  if (g_collected.size() >= kConsoleBlock) WriteCollected();
}

// Appends `value` as "%d" writes it.
void AppendInt(std::string* line, std::int32_t value) {
  char digits[16];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  line->append(digits, end);
}

// The line being built by the trace helpers; reused, so that a line costs
// no allocation. The program writes the console from one thread only.
std::string& TraceLine() {
  static std::string line;
  line.clear();
  return line;
}

// Writes `text` to the console. On a terminal, its part from `nameBegin`
// to `nameEnd` is shown as a name, the rest as other console text.
void Show(std::string_view text, std::size_t nameBegin, std::size_t nameEnd) {
  if (!g_terminal) {
    WriteConsole(text);
    return;
  }
  if (g_consoleQuiet) return;
  std::string shown;
  AppendTerminalText(&shown, text.substr(0, nameBegin), *g_terminal);
  AppendTerminalName(&shown, text.substr(nameBegin, nameEnd - nameBegin), *g_terminal);
  AppendTerminalText(&shown, text.substr(nameEnd), *g_terminal);
  WriteConsole(shown);
}

// Writes `text` to the console and hands it to the debugger channel as it
// is; [nameBegin, nameEnd) as in Show.
void Send(std::string_view text, std::size_t nameBegin = 0, std::size_t nameEnd = 0) {
  Show(text, nameBegin, nameEnd);
  DebugOutput(text);
}

// Returns true iff a trace line reaches anyone: the console, or a debugger.
// A quiet run (-q) on a system without a debugger channel formats none.
bool TraceIsSeen() {
  return (!g_consoleQuiet && (g_consoleCapture != nullptr || !g_consoleFailed)) ||
         DebuggerAttached();
}

}  // namespace

void LogNumber(std::string_view head, std::int32_t value) {
  if (!TraceIsSeen()) return;
  std::string& line = TraceLine();
  line.append(head);
  AppendInt(&line, value);
  line += '\n';
  Send(line);
}

void LogNumbers(std::string_view head, std::int32_t a, std::int32_t b, std::int32_t c) {
  if (!TraceIsSeen()) return;
  std::string& line = TraceLine();
  line.append(head);
  AppendInt(&line, a);
  line += ", ";
  AppendInt(&line, b);
  line += ", ";
  AppendInt(&line, c);
  line += '\n';
  Send(line);
}

void LogName(std::string_view head, std::string_view name) {
  if (!TraceIsSeen()) return;
  std::string& line = TraceLine();
  line.append(head);
  line.append(name);
  line += '\n';
  Send(line, head.size(), head.size() + name.size());
}

void LogMessage(const char* format, ...) {
  if (!TraceIsSeen()) return;
  std::string text;
  std::va_list args;
  va_start(args, format);
  AppendFormatV(&text, format, args);
  va_end(args);
  Send(text);
}

void SetUpConsole() {
  // glibc ignores the size unless it is given the buffer as well.
  static char buffer[std::size_t{1} << 16];
  if (StdoutIsTerminal()) {
    g_terminal = TerminalCharsetNamed(ConsoleCharsetName());
    return;
  }
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  g_collectConsole = true;
  g_collected.reserve(kConsoleBlock + 4096);
  // Whatever way the program ends, collected text goes out before stdio's
  // own buffers are flushed.
  std::atexit(WriteCollected);
}

void ConsoleEcho(std::string_view text) { Show(text, 0, 0); }

void SetConsoleTerminal(std::optional<TerminalCharset> charset) { g_terminal = charset; }

void SetConsoleLineEraser(std::function<void()> erase) { g_eraseLine = std::move(erase); }

void FlushConsole() {
  if (g_eraseLine) g_eraseLine();
  WriteCollected();
  if (g_consoleFailed) return;
  if (std::fflush(stdout) != 0) g_consoleFailed = true;
}

void SetConsoleCapture(std::string* capture) { g_consoleCapture = capture; }

void SetConsoleQuiet(bool quiet) { g_consoleQuiet = quiet; }

}  // namespace wus
