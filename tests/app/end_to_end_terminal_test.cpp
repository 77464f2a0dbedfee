// What wusreport shows a terminal, through a pseudo-terminal: the trace's
// names decoded where the locale shows UTF-8 and their control bytes
// escaped, while the same run through a pipe writes the trace byte for
// byte; the progress line, drawn and erased on a terminal and written
// elsewhere only when asked for.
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

// The progress line is drawn at once and erased at the end; a warning or
// the trace erases it before it is written.
TEST(EndToEndTerminalTest, ProgressLineOnStandardError) {
  TempDir dir;
  dir.Write("(A)_(B)_1.wus", EncodeWusFile(WorkedExample()));
  dir.Write("bad.wus", "not a WUS file");
  const std::string program = ProgramCommand(kWusreport);
  const std::string first = "\rwusreport: 0 of 1 files, 0 B of 576 B, 0:00 elapsed\x1b[K";
  const std::string erase = "\r\x1b[K";
  const struct {
    const char* name;
    std::string script;
    std::string starts;  // what the terminal shows first
    std::string ends;    // and last
    std::string file;    // what err.txt holds, when the script writes it
  } cases[] = {
      {"-q on a terminal", program + " -q -o r.txt '(A)_(B)_1.wus'", first, erase, ""},
      {"--progress with the trace", program + " --progress -o r.txt '(A)_(B)_1.wus'",
       first + erase + "(A)_(B)_1.wus Processing '(A)_(B)_1.wus'\n", "Writing 'r.txt'\n", ""},
      {"a warning", program + " -q -o r.txt bad.wus",
       "\rwusreport: 0 of 1 files, 0 B of 14 B, 0:00 elapsed\x1b[K" + erase +
           "wusreport: skipped 'bad.wus': not a WUS file\n",
       "wusreport: 0 of 1 files read, 1 skipped, 0 cut short\n", ""},
      {"no -q", program + " -o r.txt '(A)_(B)_1.wus' >/dev/null", "", "", ""},
      {"-q, standard error to a file", program + " -q -o r.txt '(A)_(B)_1.wus' 2>err.txt", "", "",
       ""},
      {"--progress, standard error to a file",
       program + " --progress -q -o r.txt '(A)_(B)_1.wus' 2>err.txt", "", "", first},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.path() / "err.txt");
    TerminalRun run = RunOnTerminal("LC_ALL=C.UTF-8 " + c.script, dir.path());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.terminal.starts_with(c.starts)) << run.terminal;
    EXPECT_TRUE(run.terminal.ends_with(c.ends)) << run.terminal;
    if (c.starts.empty()) {
      EXPECT_EQ(run.terminal.find("\rwusreport"), std::string::npos);
    }
    if (c.script.find("err.txt") != std::string::npos) {
      const std::string err = ReadFileBytes(dir.path() / "err.txt");
      EXPECT_TRUE(err.starts_with(c.file) && (!c.file.empty() || err.empty())) << err;
      if (!c.file.empty()) {
        EXPECT_TRUE(err.ends_with(erase)) << err;
      }
    }
  }
}

}  // namespace
}  // namespace wus::test

#endif
