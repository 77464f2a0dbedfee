// Sheet names from table titles, in code page 1251 until the end, where one
// byte is one character.
#include "report/xlsx/sheet_names.h"

#include <string_view>

#include "text/cp1251.h"

namespace wus::xlsx {
namespace {

struct ShortName {
  std::string_view id;
  std::string_view name;
};

// Tables whose title's first clause is longer than a sheet name.
constexpr ShortName kShortNames[] = {
    // "Среднее количество заработанных денег": "Средний заработок за респавн"
    {"money",
     "\xd1\xf0\xe5\xe4\xed\xe8\xe9 \xe7\xe0\xf0\xe0\xe1\xee\xf2\xee\xea \xe7\xe0 "
     "\xf0\xe5\xf1\xef\xe0\xe2\xed"},
};

// "Лист"
constexpr std::string_view kSheet = "\xcb\xe8\xf1\xf2";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Trimmed(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && (IsBlank(text[first]) || text[first] == '\'')) ++first;
  while (last > first && (IsBlank(text[last - 1]) || text[last - 1] == '\'')) --last;
  return std::string(text.substr(first, last - first));
}

// The first clause of `title` with what a sheet name cannot hold taken out
// and blanks collapsed.
std::string FirstClause(std::string_view title) {
  title = title.substr(0, title.find_first_of(",("));
  std::string clause;
  for (char c : title) {
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos || IsBlank(c)) c = ' ';
    if (c == ' ' && (clause.empty() || clause.back() == ' ')) continue;
    clause.push_back(c);
  }
  return Trimmed(clause);
}

// `name` cut to at most `limit` characters, after a whole word if it has
// one that fits.
std::string Cut(const std::string& name, std::size_t limit) {
  if (name.size() <= limit) return name;
  const std::size_t blank = name.rfind(' ', limit);
  return Trimmed(name.substr(0, blank != std::string::npos && blank > 0 ? blank : limit));
}

// Code page 1251 letters folded to lower case (ASCII, Cyrillic, Ё, and the
// other letters of the code page's upper half keep their byte).
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') c = static_cast<char>(byte + 32);
    if (byte >= 0xC0 && byte <= 0xDF) c = static_cast<char>(byte + 32);
    if (byte == 0xA8) c = static_cast<char>(0xB8);
  }
  return folded;
}

bool Taken(const std::vector<std::string>& folded, const std::string& name) {
  const std::string key = Folded(name);
  for (const std::string& other : folded) {
    if (other == key) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> SheetNames(std::span<const TableInfo* const> tables) {
  std::vector<std::string> names;
  std::vector<std::string> folded;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    std::string base;
    for (const ShortName& entry : kShortNames) {
      if (entry.id == tables[i]->id) base = entry.name;
    }
    if (base.empty()) base = Cut(FirstClause(tables[i]->title), kMaxSheetName);
    if (base.empty()) base = std::string(kSheet) + " " + std::to_string(i + 1);
    std::string name = base;
    for (int n = 2; Taken(folded, name); ++n) {
      const std::string suffix = " (" + std::to_string(n) + ")";
      name = Cut(base, kMaxSheetName - suffix.size()) + suffix;
    }
    folded.push_back(Folded(name));
    names.push_back(Cp1251ToUtf8(name));
  }
  return names;
}

}  // namespace wus::xlsx
