// The console log. LogMessage writes a formatted line to standard output and
// hands the same text to the debugger channel; the driver's echo of each path
// goes to standard output only. Tests can capture everything that would reach
// the console. The console is a side channel: once a write to it fails (a
// closed pipe, a full disk behind a redirect), nothing more is written to
// it, and nothing about the run changes. On a terminal, console text is
// shown as text/terminal_text.h says (control bytes escaped, names decoded
// where the terminal shows UTF-8); redirected, it is written byte for byte.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text/format.h"
#include "text/terminal_text.h"

namespace wus {

// Formats once and writes the text unchanged; the format carries its own
// line end.
void LogMessage(const char* format, ...) WUS_PRINTF_FORMAT(1, 2);

// The loader's trace lines, written like LogMessage but without a format to
// parse: each writes the same text as LogMessage with the format shown.
// `head` and `name` must hold no zero byte (as "%s" would stop there).
void LogNumber(std::string_view head, std::int32_t value);  // "%s%d\n"
void LogNumbers(std::string_view head, std::int32_t a, std::int32_t b,
                std::int32_t c);                             // "%s%d, %d, %d\n"
void LogName(std::string_view head, std::string_view name);  // "%s%s\n"

// Sets up the console for the program; call before any output. When
// standard output is a terminal, console text is shown for the terminal's
// character set (platform/platform.h's ConsoleCharsetName). Otherwise
// standard output gets a 64 KiB buffer and console text is collected into
// blocks of that size, so that a redirected trace costs few stdio calls and
// system calls; collected text goes out at FlushConsole and when the
// program exits.
void SetUpConsole();

// While set, console text (captured or not) is shown as a terminal of that
// character set is given it; nullopt writes it byte for byte again.
void SetConsoleTerminal(std::optional<TerminalCharset> charset);

// While set, `erase` is called before console text is shown on a terminal
// and at FlushConsole, so that a line kept on the terminal through standard
// error (the progress line) is out of the way first. Pass null to stop.
void SetConsoleLineEraser(std::function<void()> erase);

// Writes `text` to standard output without copying it to the debugger channel.
void ConsoleEcho(std::string_view text);

// While set, nothing is written to the console (nor captured); the
// debugger channel still gets LogMessage's text.
void SetConsoleQuiet(bool quiet);

// Writes out what standard output holds buffered (unless it failed before),
// so that the console is complete before a message on standard error.
void FlushConsole();

// While set, console text is appended to `*capture` instead of being written
// to standard output (the debugger channel still gets LogMessage's text).
// Pass null to write to standard output again.
void SetConsoleCapture(std::string* capture);

}  // namespace wus
