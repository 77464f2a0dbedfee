// Sheet names come from the tables' titles, fit a sheet name, hold no
// character a sheet name cannot, and are unique as spreadsheets compare
// them (without regard to letter case).
#include "report/xlsx/sheet_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "report/tables/table_list.h"
#include "text/cp1251.h"

namespace wus::xlsx {
namespace {

// Gives each title a table of its own with only the title set, so the sheet names depend on the
// titles alone.
std::vector<std::string> NamesOf(const std::vector<std::string>& titles) {
  std::vector<TableInfo> infos;
  for (const std::string& title : titles)
    infos.push_back(TableInfo{.id = "t", .textTitle = "", .title = title, .text = {}});
  // The pointers are taken only after `infos` is complete, because taking them while pushing could
  // leave earlier ones dangling when the vector grows.
  std::vector<const TableInfo*> tables;
  for (const TableInfo& info : infos) tables.push_back(&info);
  return SheetNames(tables);
}

// Counts UTF-8 characters as the bytes that are not continuation bytes (top bits 10). For "Аб",
// whose bytes are D0 90 D0 B1, the 90 and B1 are skipped, giving 2.
std::size_t Characters(const std::string& utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Every table the report lists, in the report's order, yields exactly one name.
TEST(SheetNamesTest, TheReportsSheets) {
  std::vector<const TableInfo*> tables;
  for (const TableEntry& entry : ReportTables()) tables.push_back(&entry.info);
  EXPECT_EQ(SheetNames(tables), (std::vector<std::string>{
                                    "Использованные файлы",
                                    "Частота покупки оружия",
                                    "Количество убийств из оружия",
                                    "Эффективность оружия",
                                    "Точность оружия",
                                    "Эффективность по дальности",
                                    "Попадания по костям",
                                    "Смертельные попадания по костям",
                                    "Средний заработок за респавн",
                                    "Покупаемость предметов",
                                    "Среднее время жизни игрока",
                                }));
}

// Titles go in as single bytes and the expected names are UTF-8, as the Cyrillic case shows. A
// repeated name gets " (n)" and is shortened first so the suffix still fits: 31 letters become 27
// letters plus " (2)", again 31 characters.
TEST(SheetNamesTest, TitlesThatASheetNameCannotHold) {
  const struct {
    const char* name;
    std::vector<std::string> titles;
    std::vector<std::string> sheets;
  } cases[] = {
      {"forbidden characters", {"a/b\\c[d]e:f*g?h"}, {"a b c d e f g h"}},
      {"apostrophes at the ends", {"'quoted'"}, {"quoted"}},
      {"cut after a whole word",
       {"one two three four five six seven eight"},
       {"one two three four five six"}},
      {"one long word is cut", {std::string(40, 'w')}, {std::string(31, 'w')}},
      {"the first clause", {"Kills (per weapon), all"}, {"Kills"}},
      {"repeated names, in any case",
       {"Kills", "KILLS", "kills"},
       {"Kills", "KILLS (2)", "kills (3)"}},
      {"Cyrillic letter case", {"\xC0\xE1", "\xE0\xC1"}, {"Аб", "аБ (2)"}},
      {"a repeated long name stays short",
       {std::string(31, 'w'), std::string(31, 'w')},
       {std::string(31, 'w'), std::string(27, 'w') + " (2)"}},
      {"nothing left", {"", "/?*"}, {"Лист 1", "Лист 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> names = NamesOf(c.titles);
    EXPECT_EQ(names, c.sheets);
    // The bound counts characters, not bytes. A Cyrillic letter takes two bytes in UTF-8, so a
    // byte count would reject names that fit.
    for (const std::string& name : names) EXPECT_LE(Characters(name), kMaxSheetName) << name;
  }
}

}  // namespace
}  // namespace wus::xlsx
