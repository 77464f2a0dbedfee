// Helpers shared by the tests.
#include "tests/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "text/log.h"

namespace wus::test {

// Every other field of the weapon keeps its default value.
WusWeapon MakeWeapon(std::string id, std::string displayName) {
  WusWeapon weapon;
  weapon.record.id = std::move(id);
  weapon.record.displayName = std::move(displayName);
  return weapon;
}

WusHitRecord MakeHit(std::array<float, 3> from, std::array<float, 3> to, bool lethal,
                     std::string boneName, std::string text) {
  WusHitRecord hit;
  hit.pos1 = from;
  hit.pos2 = to;
  hit.lethal = lethal ? 1 : 0;
  hit.boneName = std::move(boneName);
  hit.text = std::move(text);
  return hit;
}

// The header's three totals equal Bob's own, and kWorkedExampleTrace prints these values, so a
// change here needs the same change in the trace.
WusFile WorkedExample() {
  WusFile file;
  file.header = MakeHeader(2);
  file.header.totalPlayersAliveTime = {10000, 0, 0};
  file.header.totalPlayersMoneyRound = {500, 0, 0};
  file.header.totalNumRespawns = {2, 0, 0};
  WusPlayer& bob = file.players.emplace_back();
  bob.record.name = "Bob";
  bob.record.totalShots = 10;
  bob.record.totalAliveTime = {10000, 0, 0};
  bob.record.totalMoneyRound = {500, 0, 0};
  bob.record.numRespawned = {2, 0, 0};
  WusWeapon& weapon = bob.weapons.emplace_back(MakeWeapon("wpn_a", "A"));
  weapon.record.numBought = 1;
  weapon.record.numShots = 10;
  weapon.record.numHits = 3;
  weapon.record.numKills = 1;
  weapon.record.buyBuckets[0][0] = 1;
  // The hit is 5 units long, from (0,0,0) to (3,4,0). The trace's "dwNumHits : 1" matches this one
  // hit record, not numHits, which is 3.
  weapon.hits.push_back(MakeHit({0, 0, 0}, {3, 4, 0}, true, "bip01_head", "T"));
  return file;
}

TempDir::TempDir() {
  // The random number keeps folders of different test processes apart, and the counter keeps
  // folders made within one process apart even when random_device repeats a value.
  static std::atomic<int> counter{0};
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("wus-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload keeps the destructor from throwing, and a folder that is already gone
  // is ignored.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  WriteFileBytes(file, bytes);
  return file.string();
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string: no bytes are inserted, so str() stays
  // empty.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream's fail state lasts, so flush returns false when either the write or the flush went
  // wrong.
  return static_cast<bool>(out.flush());
}

std::string WithTrailingSeparator(const std::filesystem::path& folder) {
  return folder.string() + static_cast<char>(std::filesystem::path::preferred_separator);
}

std::vector<std::string> ListFiles(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  // directory_iterator gives no fixed order, hence the sort. Folders are listed along with files.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A capture made inside another one takes over the text. Its destructor passes null rather than
// handing capture back to the outer one.
ConsoleCapture::ConsoleCapture() { SetConsoleCapture(&text_); }
ConsoleCapture::~ConsoleCapture() { SetConsoleCapture(nullptr); }

std::string LoadBytes(const TempDir& dir, const std::string& name, std::string_view bytes,
                      StatsAggregate& aggregate, LoadResult* result) {
  std::string path = dir.Write(name, bytes);
  ConsoleCapture console;
  // The capture is made before the load, so all of the loader's console text is kept. The text is
  // copied out before the capture is destroyed.
  LoadResult loaded = LoadStatsFile(path, aggregate);
  if (result != nullptr) *result = loaded;
  return console.text();
}

namespace {

// On POSIX the argument goes inside single quotes, and each quote in it becomes '\'' (close,
// escaped quote, reopen): it's becomes 'it'\''s'. Windows only adds double quotes around it, which
// is why arguments must not hold one.
std::string Quote(const std::string& arg) {
#ifdef _WIN32
  return "\"" + arg + "\"";
#else
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
#endif
}

// The bytes a program wrote to a console stream. Windows programs write
// their console text in text mode, each "\n" as "\r\n"; the tests compare
// it as "\n".
std::string ConsoleText(std::string bytes) {
#ifdef _WIN32
  // A "\r" is dropped only right before "\n": "a\r\r\nb" becomes "a\r\nb", and a lone "\r" stays.
  std::size_t out = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
      bytes[out++] = bytes[i];
  }
  bytes.resize(out);
#endif
  return bytes;
}

// The words of the emulator that runs the build's programs, each quoted
// for the shell, each followed by a space; empty where they run natively.
std::string EmulatorPrefix() {
  std::string prefix;
#ifdef WUS_PROGRAM_EMULATOR
  std::string_view words = WUS_PROGRAM_EMULATOR;  // separated by single spaces
  while (!words.empty()) {
    // find gives npos for the last word, which min clamps to the size. remove_prefix also clamps,
    // so "emu -L /x" gives "'emu' '-L' '/x' ".
    std::size_t end = std::min(words.find(' '), words.size());
    prefix += Quote(std::string(words.substr(0, end))) + " ";
    words.remove_prefix(std::min(end + 1, words.size()));
  }
#endif
  return prefix;
}

// Runs the shell words `start` and then `args` in the folder `cwd`.
RunResult RunCommand(const std::string& start, const std::vector<std::string>& args,
                     const std::filesystem::path& cwd) {
  // The capture folder and its three files are removed when the function returns, after both
  // outputs have been read.
  TempDir capture;
  std::filesystem::path outPath = capture.path() / "out";
  std::filesystem::path errPath = capture.path() / "err";
  std::filesystem::path inPath = capture.path() / "in";
  { std::ofstream create(inPath); }
#ifdef _WIN32
  std::string command = "cd /d " + Quote(cwd.string()) + " && " + start;
#else
  std::string command = "cd " + Quote(cwd.string()) + " && " + start;
#endif
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " <" + Quote(inPath.string()) + " >" + Quote(outPath.string()) + " 2>" +
             Quote(errPath.string());
#ifdef _WIN32
  // cmd.exe strips the outer quotes of a line that starts with one.
  command = "\"" + command + "\"";
#endif
  // On POSIX, system returns a wait status, or -1 when no shell could be started. On Windows its
  // value is taken as the exit status.
  int status = std::system(command.c_str());
  RunResult result;
#ifdef _WIN32
  result.exitStatus = status;
#else
  result.exitStatus = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
#endif
  result.out = ConsoleText(ReadFileBytes(outPath));
  result.err = ConsoleText(ReadFileBytes(errPath));
  return result;
}

}  // namespace

std::string ProgramCommand(const std::string& program) { return EmulatorPrefix() + Quote(program); }

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& cwd) {
  return RunCommand(ProgramCommand(program), args, cwd);
}

#ifndef _WIN32
RunResult RunShell(const std::string& script, const std::filesystem::path& cwd) {
  // "-c" and the script are passed as two quoted arguments, so the whole script reaches sh as a
  // single word.
  return RunCommand("/bin/sh", {"-c", script}, cwd);
}
#endif

// ASCII is copied and two-byte UTF-8 is decoded. Each other form adds a test failure and gives no
// byte. For example "Б" is D0 91, giving code (0x10 << 6) | 0x11 = 0x411, which maps to 0x411 -
// 0x410 + 0xC0 = 0xC1.
std::string Cp1251(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // A lead byte outside 110xxxxx, or one at the very end, fails. The byte after a valid lead
    // byte is taken as its continuation without being checked.
    if ((c & 0xE0) != 0xC0 || i + 1 >= utf8.size()) {
      ADD_FAILURE() << "Cp1251: unsupported UTF-8 byte";
      continue;
    }
    unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
    if (code >= 0x410 && code <= 0x44F) {
      out.push_back(static_cast<char>(code - 0x410 + 0xC0));
    } else if (code == 0x401) {
      out.push_back(static_cast<char>(0xA8));
    } else if (code == 0x451) {
      out.push_back(static_cast<char>(0xB8));
    } else {
      ADD_FAILURE() << "Cp1251: unsupported character " << code;
    }
  }
  return out;
}

}  // namespace wus::test
