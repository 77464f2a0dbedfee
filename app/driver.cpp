// The program's control flow.
#include "app/driver.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/inputs.h"
#include "app/progress_line.h"
#include "app/report_file.h"
#include "app/report_name.h"
#include "platform/platform.h"
#include "report/text/sections.h"
#include "stats/load_files.h"
#include "text/log.h"

namespace wus {
namespace {

// Writes "wusreport: MESSAGE" on standard error, after the console text so
// far, so that the two read in order where they meet.
void Warn(const std::string& message) {
  FlushConsole();
  std::fprintf(stderr, "wusreport: %s\n", message.c_str());
}

// Quiets the console for one run.
class QuietConsole {
 public:
  explicit QuietConsole(bool quiet) : quiet_(quiet) {
    if (quiet_) SetConsoleQuiet(true);
  }
  ~QuietConsole() {
    if (quiet_) SetConsoleQuiet(false);
  }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

 private:
  bool quiet_;
};

// What the inputs came to.
struct InputCounts {
  std::size_t files = 0;
  std::size_t read = 0;
  std::size_t skipped = 0;
  std::size_t cutShort = 0;
};

// Tells on standard error what became of an input that was not simply read.
void WarnAbout(const std::string& path, const LoadResult& result, InputCounts* counts) {
  switch (result.status) {
    case LoadStatus::kAccepted:
      if (!result.readError.empty()) {
        // Larger than the loading budget: its first pieces were merged.
        Warn("cannot read '" + path + "': " + result.readError +
             "; the part read before is counted");
        break;
      }
      ++counts->read;
      if (result.cutShort) {
        ++counts->cutShort;
        Warn("'" + path + "' is cut short; counted what was read");
      }
      return;
    case LoadStatus::kCannotOpen:
      Warn("skipped '" + path + "': " + result.error);
      break;
    case LoadStatus::kReadError:
      Warn("cannot read '" + path + "': " + result.error);
      break;
    case LoadStatus::kNotWus:
      Warn("skipped '" + path + "': not a WUS file");
      break;
    case LoadStatus::kUnknownVersion:
      Warn("skipped '" + path + "': unknown version " + std::to_string(result.version));
      break;
  }
  ++counts->skipped;
}

// The job count: -j, else the environment's WUS_JOBS, else 0 (the default).
// An invalid WUS_JOBS is told, and the default used.
unsigned JobCount(const ReportOptions& options) {
  if (options.jobs != 0) return options.jobs;
  std::string warning;
  const unsigned jobs = JobsFromEnvironment(std::getenv("WUS_JOBS"), &warning);
  if (!warning.empty()) Warn(warning);
  return jobs;
}

// Where the report goes: -o as given, or the usual name in the -o folder,
// or the usual name in the folder of the first suitable input.
std::string ReportPath(const ReportOptions& options, const ReportNaming& naming,
                       const LocalTime& time) {
  if (options.output.empty()) return naming.folder() + naming.FileName(time);
  if (IsFolder(options.output)) return JoinPath(options.output, naming.FileName(time));
  return options.output;
}

// Returns true iff the page or the workbook is asked for while -o names a
// stream (a FIFO, a device, standard output): their names come from the
// report's file, and a stream has none to give (/dev/stdout.html).
bool SidesWithoutAFile(const ReportOptions& options, FileSystem& fileSystem) {
  if ((!options.html && !options.xlsx) || options.output.empty() || IsFolder(options.output)) {
    return false;
  }
  OutputTarget target;
  std::string error;
  return fileSystem.ResolveOutput(options.output, &target, &error) &&
         target.kind != OutputTarget::Kind::kReplace;
}

}  // namespace

void WriteReport(const StatsAggregate& aggregate, ReportStream& stream, unsigned threads) {
  ReportSettings settings;
  settings.threads = threads;
  WriteReportText(aggregate, settings, stream);
}

void WriteReport(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteReport(aggregate, stream, 1);
}

int RunWusReport(const ReportOptions& options, const DriverEnv& env) {
  if (SidesWithoutAFile(options, *env.fileSystem)) {
    Warn("--html and --xlsx write beside the report's file, and '" + options.output +
         "' is a stream; give -o a file or a folder");
    return kExitUsageOrMemory;
  }
  QuietConsole quiet(options.quiet);
  const unsigned jobs = JobCount(options);
  InputCounts counts;
  const InputList inputs = ExpandInputs(options.paths);
  for (const SkippedFolder& folder : inputs.skippedFolders) {
    Warn(folder.message);
    ++counts.skipped;
  }
  counts.files = inputs.files.size() + inputs.skippedFolders.size();

  auto owned = std::make_unique<StatsAggregate>();
  StatsAggregate& aggregate = *owned;
  if (env.leaveAggregateAtExit) {
    static StatsAggregate* left = nullptr;
    delete left;
    left = owned.release();
  }
  ReportNaming naming;
  ReportSettings settings;
  settings.threads = jobs;
  for (const SkippedFolder& folder : inputs.skippedFolders)
    settings.filesSkipped.push_back(folder.path);
  std::unique_ptr<ProgressLine> progress = StartProgressLine(options, inputs.files);
  LoadLimits load = env.load;
  load.jobs = jobs;
  LoadFiles(inputs.files, aggregate, load, *env.fileSystem,
            [&](std::size_t index, const LoadResult& result) {
              const std::string& path = inputs.files[index];
              if (result.status == LoadStatus::kAccepted) {
                naming.Offer(result);
                settings.filesRead.push_back(result.fullPath.substr(result.fileNamePos));
              } else {
                settings.filesSkipped.push_back(path);
              }
              WarnAbout(path, result, &counts);
              if (progress) progress->FileDone(index);
            });
  progress.reset();

  const LocalTime madeAt = env.localTime();
  settings.madeAt = madeAt;
  settings.nameToken1 = naming.token1();
  settings.nameToken2 = naming.token2();
  OutputFile report;
  report.path = ReportPath(options, naming, madeAt);
  LogMessage("Writing '%s'\n", report.path.c_str());
  OutputFile page;
  if (options.html) {
    page.path = HtmlPageName(report.path);
    LogMessage("Writing '%s'\n", page.path.c_str());
  }
  OutputFile workbook;
  if (options.xlsx) {
    workbook.path = XlsxWorkbookName(report.path);
    LogMessage("Writing '%s'\n", workbook.path.c_str());
  }
  // The trace goes out first: an output may be standard output itself.
  FlushConsole();
  WriteOutputFiles(aggregate, settings, *env.fileSystem, env.temporaryFile, &report, &page,
                   &workbook);
  bool written = report.written;
  if (!report.written) Warn("cannot write report '" + report.path + "': " + report.error);
  if (options.html && !page.written) {
    Warn("cannot write page '" + page.path + "': " + page.error);
    written = false;
  }
  if (options.xlsx && !workbook.written) {
    Warn("cannot write workbook '" + workbook.path + "': " + workbook.error);
    written = false;
  }
  if (counts.skipped > 0 || counts.cutShort > 0) {
    Warn(std::to_string(counts.read) + " of " + std::to_string(counts.files) + " files read, " +
         std::to_string(counts.skipped) + " skipped, " + std::to_string(counts.cutShort) +
         " cut short");
  }
  if (!written) return kExitReportNotWritten;
  if (options.strict && (counts.skipped > 0 || counts.cutShort > 0)) return kExitStrictInputs;
  return kExitReportWritten;
}

int RunWusReport(const std::vector<std::string>& paths, const DriverEnv& env) {
  ReportOptions options;
  options.paths = paths;
  return RunWusReport(options, env);
}

}  // namespace wus
