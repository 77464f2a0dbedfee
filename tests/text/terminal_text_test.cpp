// Console text on a terminal: names decoded where it shows UTF-8, control
// bytes escaped, and what the console log hands to a terminal.
#include "text/terminal_text.h"

#include <gtest/gtest.h>

#include "tests/test_util.h"
#include "text/log.h"

namespace wus::test {
namespace {

TEST(TerminalTextTest, CharsetNamed) {
  const struct {
    const char* name;
    TerminalCharset charset;
  } cases[] = {
      {"C.UTF-8", TerminalCharset::kUtf8},
      {"ru_RU.utf8", TerminalCharset::kUtf8},
      {"en_US.UTF-8@euro", TerminalCharset::kUtf8},
      {"CP65001", TerminalCharset::kUtf8},
      {"ru_RU.CP1251", TerminalCharset::kCp1251},
      {"CP1251", TerminalCharset::kCp1251},
      {"ru_RU.windows-1251", TerminalCharset::kCp1251},
      {"C", TerminalCharset::kOther},
      {"POSIX", TerminalCharset::kOther},
      {"ru_RU", TerminalCharset::kOther},
      {"ru_RU.KOI8-R", TerminalCharset::kOther},
      {"CP866", TerminalCharset::kOther},
      {"utf8_but_no_dot", TerminalCharset::kOther},
      {"", TerminalCharset::kOther},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalCharsetNamed(c.name), c.charset) << c.name;
}

// One name through each kind of terminal, and the same bytes as other
// console text (a path), which is never decoded and keeps tab and line end.
TEST(TerminalTextTest, NamesAndTextForEachCharset) {
  const std::string bear = Cp1251("Медведь");
  const std::string hostile = "\x1b]0;owned\x07\x1b[2J";
  const struct {
    std::string bytes;
    TerminalCharset charset;
    std::string asName;
    std::string asText;
  } cases[] = {
      {bear, TerminalCharset::kUtf8, "Медведь", bear},
      {bear, TerminalCharset::kCp1251, bear, bear},
      {bear, TerminalCharset::kOther, bear, bear},
      {"Bob", TerminalCharset::kUtf8, "Bob", "Bob"},
      {hostile, TerminalCharset::kUtf8, "\\x1b]0;owned\\x07\\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
      {hostile, TerminalCharset::kCp1251, "\\x1b]0;owned\\x07\\x1b[2J",
       "\\x1b]0;owned\\x07\\x1b[2J"},
      {"a\tb\nc\rd\x7f"
       "e",
       TerminalCharset::kUtf8, "a\\x09b\\x0ac\\x0dd\\x7fe", "a\tb\nc\\x0dd\\x7fe"},
      // 0x9B is CSI to an 8-bit terminal; in code page 1251 it is a letter.
      {"x\x9b"
       "2J\x98",
       TerminalCharset::kUtf8, "x›2J\xEF\xBF\xBD",
       "x\x9b"
       "2J\x98"},
      {"x\x9b"
       "2J",
       TerminalCharset::kCp1251,
       "x\x9b"
       "2J",
       "x\x9b"
       "2J"},
      {"x\x9b"
       "2J",
       TerminalCharset::kOther, "x\\x9b2J", "x\\x9b2J"},
      // U+009B in UTF-8 (a path) is CSI to a UTF-8 terminal; as a name the
      // two bytes are the letters "В›".
      {"x\xC2\x9b"
       "2J",
       TerminalCharset::kUtf8, "xВ›2J", "x\\xc2\\x9b2J"},
      {"\xC2\xA0", TerminalCharset::kUtf8, "В\xC2\xA0", "\xC2\xA0"},
      {"end\xC2", TerminalCharset::kUtf8, "endВ", "end\xC2"},
      {"", TerminalCharset::kUtf8, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asName);
    std::string name = "<";
    AppendTerminalName(&name, c.bytes, c.charset);
    EXPECT_EQ(name, "<" + c.asName);
    std::string text = "<";
    AppendTerminalText(&text, c.bytes, c.charset);
    EXPECT_EQ(text, "<" + c.asText);
  }
}

// The console log shows a terminal the trace's names decoded and every
// control byte escaped, and gives the debugger channel and a redirect
// the bytes. The line eraser runs before text reaches the terminal.
TEST(TerminalTextTest, TheConsoleLogOnATerminal) {
  const std::string weapon = "wpn_\x1b[2J";
  int erased = 0;
  SetConsoleLineEraser([&erased] { ++erased; });
  std::string shown;
  {
    ConsoleCapture console;
    SetConsoleTerminal(TerminalCharset::kUtf8);
    ConsoleEcho("dir\x1b/(A)_(B).wus ");
    LogMessage("Processing '%s'\n", "dir\x1b/(A)_(B).wus");
    LogName("\t\tPlayer : ", Cp1251("Медведь"));
    LogName("\t\t\t\t Weapon : ", weapon);
    LogNumber("\tNumPlayers - ", 2);
    SetConsoleTerminal(std::nullopt);
    shown = console.text();
  }
  EXPECT_EQ(shown,
            "dir\\x1b/(A)_(B).wus Processing 'dir\\x1b/(A)_(B).wus'\n"
            "\t\tPlayer : Медведь\n"
            "\t\t\t\t Weapon : wpn_\\x1b[2J\n"
            "\tNumPlayers - 2\n");
  EXPECT_EQ(erased, 5);
  {
    ConsoleCapture console;
    LogName("\t\t\t\t Weapon : ", weapon);
    EXPECT_EQ(console.text(), "\t\t\t\t Weapon : " + weapon + "\n");
  }
  EXPECT_EQ(erased, 5);
  SetConsoleLineEraser(nullptr);
}

}  // namespace
}  // namespace wus::test
