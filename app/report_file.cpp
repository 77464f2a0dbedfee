// Writing the report, its page and its workbook in one pass.
#include "app/report_file.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "report/html/html_page.h"
#include "report/text/sections.h"
#include "report/xlsx/workbook_output.h"
#include "text/report_stream.h"

namespace wus {
namespace {

// One file being written: its atomic output and the stream over it; no
// stream when the file could not be created.
struct OpenFile {
  OpenFile(FileSystem& fileSystem, OutputFile& file, const AtomicWriteOptions& options)
      : target(file), output(fileSystem, file.path, options) {
    if (output.Open(&file.error)) {
      stream.emplace(&output.file());
      bytes.emplace(*stream);
    }
  }
  bool open() const { return stream.has_value(); }
  // Writes out what the stream holds.
  void Flush() {
    if (open() && !failed) flushed = stream->Flush(&target.error);
  }
  // Gives the file up, with `error`: it keeps its older content, if any.
  void Fail(const std::string& error) {
    failed = true;
    target.error = error;
  }
  // Renames a completely written file onto its name.
  void Commit() {
    if (open() && flushed) target.written = output.Commit(&target.error);
  }

  OutputFile& target;
  AtomicOutput output;
  std::optional<ReportStream> stream;
  std::optional<StreamByteSink> bytes;
  bool flushed = false;
  bool failed = false;
};

// `reportName` with ".txt" at its end replaced by `extension`, else with
// `extension` appended.
std::string WithExtension(const std::string& reportName, std::string_view extension) {
  constexpr std::string_view kText = ".txt";
  const std::size_t stem =
      reportName.ends_with(kText) ? reportName.size() - kText.size() : reportName.size();
  return reportName.substr(0, stem) + std::string(extension);
}

}  // namespace

void WriteOutputFiles(const StatsAggregate& aggregate, const ReportSettings& settings,
                      FileSystem& fileSystem, const AtomicWriteOptions& options, OutputFile* report,
                      OutputFile* page, OutputFile* workbook) {
  OpenFile reportFile(fileSystem, *report, options);
  std::optional<OpenFile> pageFile;
  if (!page->path.empty()) pageFile.emplace(fileSystem, *page, options);
  std::optional<OpenFile> bookFile;
  if (!workbook->path.empty()) bookFile.emplace(fileSystem, *workbook, options);

  std::optional<TextOutput> text;
  std::optional<HtmlPageOutput> html;
  std::optional<xlsx::XlsxOutput> book;
  std::vector<TableOutput*> outputs;
  if (reportFile.open()) outputs.push_back(&text.emplace(*reportFile.bytes));
  if (pageFile && pageFile->open()) {
    outputs.push_back(&html.emplace(*pageFile->bytes, settings));
    html->Start();
  }
  if (bookFile && bookFile->open()) {
    std::string error;
    book.emplace(ReportTables(), aggregate.m_Players.size(), xlsx::SheetLimits{}, settings.madeAt);
    if (book->ok(&error)) {
      outputs.push_back(&*book);
    } else {
      bookFile->Fail("cannot start the workbook: " + error);
      book.reset();
    }
  }
  if (outputs.empty()) return;
  const WeaponRowIndex rows(aggregate, ThreadsForJobs(settings.threads));
  RenderTables(TableInput{aggregate, rows, settings}, html ? AllTables() : ReportTables(), outputs);
  if (html) html->Finish();
  if (book) {
    std::string error;
    if (!book->Finish(*bookFile->bytes, &error)) bookFile->Fail(error);
  }
  // Every byte is out before any file takes its name, so that running out
  // of memory on the way leaves every older file as it was.
  reportFile.Flush();
  if (pageFile) pageFile->Flush();
  if (bookFile) bookFile->Flush();
  reportFile.Commit();
  if (pageFile) pageFile->Commit();
  if (bookFile) bookFile->Commit();
}

std::string HtmlPageName(const std::string& reportName) {
  return WithExtension(reportName, ".html");
}

std::string XlsxWorkbookName(const std::string& reportName) {
  return WithExtension(reportName, ".xlsx");
}

}  // namespace wus
