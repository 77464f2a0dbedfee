// What wusreport shows a terminal, through a pseudo-terminal: the trace's
// names decoded where the locale shows UTF-8 and their control bytes
// escaped, while the same run through a pipe writes the trace byte for
// byte.
#include <gtest/gtest.h>

#include "tests/terminal_run.h"
#include "tests/test_util.h"

#ifndef _WIN32

namespace wus::test {
namespace {

const std::string kWusreport = WUSREPORT_BINARY;

// `text` with every `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST(EndToEndTerminalTest, TraceNamesOnATerminalAndThroughAPipe) {
  const std::string bear = Cp1251("Медведь");
  const std::string hostile = "wpn_\x1b]0;owned\x07\x1b[2J";
  WusFile file = WorkedExample();
  file.players[0].record.name = bear;
  file.players[0].weapons[0].record.id = hostile;
  TempDir dir;
  dir.Write("m.wus", EncodeWusFile(file));
  // The trace as specified: the names' bytes as they are in the file.
  const std::string bytes =
      "m.wus Processing 'm.wus'\n" +
      Replaced(Replaced(kWorkedExampleTrace, "Player : Bob", "Player : " + bear), "Weapon : wpn_a",
               "Weapon : " + hostile) +
      "Writing 'r.txt'\n";
  const std::string escaped = "wpn_\\x1b]0;owned\\x07\\x1b[2J";
  const std::string run = ProgramCommand(kWusreport) + " -o r.txt m.wus";
  const struct {
    const char* name;
    std::string script;
    std::string shown;
  } cases[] = {
      {"UTF-8 terminal", "LC_ALL=C.UTF-8 " + run,
       Replaced(Replaced(bytes, bear, "Медведь"), hostile, escaped)},
      {"UTF-8 from LANG", "unset LC_ALL LC_CTYPE; LANG=ru_RU.UTF-8 " + run,
       Replaced(Replaced(bytes, bear, "Медведь"), hostile, escaped)},
      {"code page 1251 terminal", "unset LC_ALL; LC_CTYPE=ru_RU.CP1251 " + run,
       Replaced(bytes, hostile, escaped)},
      {"C locale terminal", "LC_ALL=C " + run, Replaced(bytes, hostile, escaped)},
      {"through a pipe", "LC_ALL=C.UTF-8 " + run + " | cat", bytes},
      {"to a file", "LC_ALL=C.UTF-8 " + run + " >trace.txt && cat trace.txt", bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalRun terminal = RunOnTerminal(c.script, dir.path());
    EXPECT_EQ(terminal.exitStatus, 0);
    EXPECT_EQ(terminal.terminal, c.shown);
  }
}

}  // namespace
}  // namespace wus::test

#endif
