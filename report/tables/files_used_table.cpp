// The files-used list, the report's first section: the file name, without
// its folder, of every accepted file in load order; a file given twice is
// listed twice. The text shows each name on a line of its own after a tab.
#include "report/tables/row_builder.h"
#include "report/tables/table_list.h"
#include "report/tables/titles.h"

namespace wus {
namespace {

constexpr TableInfo kFilesUsedInfo{
    .id = "files",
    .textTitle = kUsedFilesTitle,
    .title = PlainTitle(kUsedFilesTitle),
    .text = {.headingShown = false, .dataIndented = true, .dataEndsWithTab = false}};

void EmitFilesUsed(const TableInput& input, TableOrientation, RowSink& sink) {
  RowBuilder row(sink);
  row.Text(kFileHeading);
  row.Emit(RowKind::kHeading);
  const auto& files = input.aggregate.m_UsedFiles;
  for (std::uint32_t i = 0; i < files.size(); ++i) {
    row.Text(files[i]);
    row.Emit(RowKind::kData, i);
  }
}

}  // namespace

const TableEntry kFilesUsedTable{kFilesUsedInfo, &EmitFilesUsed};

}  // namespace wus
