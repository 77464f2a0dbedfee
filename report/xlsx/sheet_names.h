// The names of the workbook's sheets, one per table, made from the tables'
// titles: the title up to its first comma or parenthesis (the part that
// says what the table shows), without the characters a sheet name cannot
// hold ([ ] : * ? / \ and an apostrophe at either end), cut after the last
// whole word that fits 31 characters. A table whose first clause is longer
// than that has a short name of its own here. Names are unique without
// regard to letter case, as spreadsheets compare them: a repeated one gets
// " (2)", " (3)", ... A title that leaves nothing gives "Лист N".
#pragma once

#include <span>
#include <string>
#include <vector>

#include "report/tables/table.h"

namespace wus::xlsx {

// The most characters a sheet name may have.
inline constexpr std::size_t kMaxSheetName = 31;

// Returns the UTF-8 name of the sheet of each table, in order.
std::vector<std::string> SheetNames(std::span<const TableInfo* const> tables);

}  // namespace wus::xlsx
