// Writing the report and its page in one pass.
#include "app/report_file.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "report/html/html_page.h"
#include "report/text/sections.h"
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
    if (open()) flushed = stream->Flush(&target.error);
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
};

}  // namespace

void WriteOutputFiles(const StatsAggregate& aggregate, const ReportSettings& settings,
                      FileSystem& fileSystem, const AtomicWriteOptions& options, OutputFile* report,
                      OutputFile* page) {
  OpenFile reportFile(fileSystem, *report, options);
  std::optional<OpenFile> pageFile;
  if (!page->path.empty()) pageFile.emplace(fileSystem, *page, options);

  std::optional<TextOutput> text;
  std::optional<HtmlPageOutput> html;
  std::vector<TableOutput*> outputs;
  if (reportFile.open()) outputs.push_back(&text.emplace(*reportFile.bytes));
  if (pageFile && pageFile->open()) {
    outputs.push_back(&html.emplace(*pageFile->bytes, settings));
    html->Start();
  }
  if (outputs.empty()) return;
  const WeaponRowIndex rows(aggregate, ThreadsForJobs(settings.threads));
  RenderTables(TableInput{aggregate, rows, settings}, html ? AllTables() : ReportTables(), outputs);
  if (html) html->Finish();
  // Every byte is out before any file takes its name, so that running out
  // of memory on the way leaves every older file as it was.
  reportFile.Flush();
  if (pageFile) pageFile->Flush();
  reportFile.Commit();
  if (pageFile) pageFile->Commit();
}

std::string HtmlPageName(const std::string& reportName) {
  constexpr std::string_view kText = ".txt";
  if (reportName.ends_with(kText)) {
    return reportName.substr(0, reportName.size() - kText.size()) + ".html";
  }
  return reportName + ".html";
}

}  // namespace wus
