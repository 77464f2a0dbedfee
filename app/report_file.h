// Writing the report's files: the report and, when asked for, its HTML page
// and its workbook, all from one pass over the tables
// (report/render/render_tables.h), each through its own AtomicOutput
// (platform/atomic_file.h). A file that cannot be created or written leaves
// its target as it was and its temporary file gone; the other files are
// written all the same.
#pragma once

#include <string>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "report/settings.h"
#include "stats/model.h"

namespace wus {

// One file of the run's outputs.
struct OutputFile {
  std::string path;  // "" when the file is not asked for
  bool written = false;
  std::string error;  // why it was not written
};

// Writes `*report` and, if their paths are set, `*page` and `*workbook`,
// setting `written` or `error` of each. An exception (out of memory) passes
// through with no temporary file left.
void WriteOutputFiles(const StatsAggregate& aggregate, const ReportSettings& settings,
                      FileSystem& fileSystem, const AtomicWriteOptions& options, OutputFile* report,
                      OutputFile* page, OutputFile* workbook);

// The page's name for the report `reportName`: ".txt" at its end replaced by
// ".html", else ".html" appended.
std::string HtmlPageName(const std::string& reportName);
// The workbook's name for the report `reportName`: ".txt" at its end
// replaced by ".xlsx", else ".xlsx" appended.
std::string XlsxWorkbookName(const std::string& reportName);

}  // namespace wus
