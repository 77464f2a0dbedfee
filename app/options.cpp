// Parsing wusreport's command line.
#include "app/options.h"

#include <cerrno>
#include <charconv>

#include "platform/platform.h"

namespace wus {
namespace {

// The upper bound for both -j and WUS_JOBS; both go through ParseJobs.
constexpr unsigned kMaxJobs = 256;

constexpr char kUsage[] =
    "Usage: wusreport [OPTION]... [FILE|FOLDER]...\n"
    "Merges WUS match statistics files into one tab-separated report for a\n"
    "spreadsheet (code page 1251 titles, decimal commas), written next to the first\n"
    "WUS file read, and traces what it reads on standard output. A FOLDER stands\n"
    "for the *.wus files directly in it (the extension in any letter case), in\n"
    "byte order of their names. Without FILEs the report is empty and written in\n"
    "the current folder.\n"
    "\n"
    "  -o, --output=PATH  write the report to PATH; when PATH is a folder, under\n"
    "                     the usual name in it\n"
    "  -q, --quiet        no trace on standard output; warnings still on stderr\n"
    "      --strict       exit with status 3 when an input was skipped or cut short\n"
    "      --html         also write the report as an HTML page: the report's name\n"
    "                     with .html in place of .txt\n"
    "      --xlsx         also write the report as a workbook (.xlsx): the\n"
    "                     report's name with .xlsx in place of .txt\n"
    "  -j, --jobs=N       read files with N threads (default: WUS_JOBS, else one\n"
    "                     per core)\n"
    "      --progress     show a progress line on standard error (the default with\n"
    "                     -q when standard error is a terminal)\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "Long options may be shortened to any unambiguous prefix. A file whose name\n"
    "starts with '-' can be given as ./-name or after '--'.\n"
    "Exit status: 0 report written; 1 report not written; 2 bad usage or out of\n"
    "memory; 3 with --strict, an input skipped or cut short (report written).\n";

// What a long option is.
enum class Kind { kFlag, kValue, kHelp, kVersion };

// The name is stored without its leading "--". The kind decides whether ParseCommandLine returns
// at once, sets a flag or takes a value.
struct LongOption {
  const char* name;
  Kind kind;
};

// In the order the usage lists them; an ambiguous prefix names its
// candidates in this order.
constexpr LongOption kLongOptions[] = {
    {"output", Kind::kValue},  {"quiet", Kind::kFlag}, {"strict", Kind::kFlag},
    {"html", Kind::kFlag},     {"xlsx", Kind::kFlag},  {"jobs", Kind::kValue},
    {"progress", Kind::kFlag}, {"help", Kind::kHelp},  {"version", Kind::kVersion},
};

// The hint that follows every usage error.
std::string UsageError(const std::string& message) {
  // Ends in a newline, because main writes the error to standard error as it is.
  return "wusreport: " + message + "\nTry 'wusreport --help'.\n";
}

// An unknown option `shown`, given in the argument `arg`.
std::string UnknownOption(const std::string& shown, const std::string& arg) {
  // `shown` is what is not known and `arg` the whole argument. For "-qx", shown is "-x" while the
  // advice names "./-qx".
  return "wusreport: unknown option '" + shown +
         "'\nwusreport: a file whose name starts with '-' can be given as './" + arg +
         "' or after '--'\nTry 'wusreport --help'.\n";
}

// The long option that `name` stands for: the one of that name, else the
// only one that starts with it. Returns null when there is none, or when
// several start with it (then `*candidates` lists them).
const LongOption* FindLongOption(const std::string& name, std::string* candidates) {
  // An exact name wins at once. Otherwise each option starting with `name` is counted and listed:
  // "pr" finds only "progress", while "h" finds "html" and "help", giving "'--html' '--help'". An
  // empty name (from "--=x") matches none and leaves no candidates, which the caller reports as
  // unknown.
  const LongOption* found = nullptr;
  std::size_t matches = 0;
  candidates->clear();
  for (const LongOption& option : kLongOptions) {
    const std::string_view full(option.name);
    if (full == name) return &option;
    if (!name.empty() && full.starts_with(name)) {
      found = &option;
      ++matches;
      *candidates += (matches > 1 ? " '--" : "'--") + std::string(full) + "'";
    }
  }
  return matches == 1 ? found : nullptr;
}

// from_chars takes no sign or space, and ptr != end rejects a tail such as "4x". A number too
// large for unsigned fails with result_out_of_range. "0" and "257" fail the range. On failure
// `*jobs` is not written.
bool ParseJobs(std::string_view text, unsigned* jobs) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < 1 || value > kMaxJobs) {
    return false;
  }
  *jobs = value;
  return true;
}

// Applies the option `name` ("o", "output", ...) with `value` where it
// takes one. Returns "" or the error message.
std::string Apply(const std::string& name, const std::string& shown, const std::string& value,
                  ReportOptions* options) {
  // `name` is the short letter or the full long name. Any other name changes nothing and returns
  // "".
  if (name == "o" || name == "output") {
    // Catches both "-o ''" and "--output=".
    if (value.empty()) return "option '" + shown + "' needs a non-empty PATH";
    options->output = value;
  } else if (name == "j" || name == "jobs") {
    if (!ParseJobs(value, &options->jobs)) {
      return "option '" + shown + "' needs a number of jobs from 1 to " + std::to_string(kMaxJobs) +
             ", not '" + value + "'";
    }
  }
  return "";
}

bool ShortTakesValue(char name) { return name == 'o' || name == 'j'; }

// Takes the value of the option `name` (shown as `shown`): the one given in
// the same argument, or else the next argument (moving `*i` on). Returns
// false with `*error` when there is none or it is not valid.
bool TakeValue(const std::vector<std::string>& args, std::size_t* i, const std::string& given,
               bool inlineValue, const std::string& name, const std::string& shown,
               ReportOptions* options, std::string* error) {
  // The next argument is taken whatever it looks like, so "-o -q" makes "-q" the output path.
  // Advancing `*i` keeps the outer loop from reading that argument again.
  std::string value = given;
  if (!inlineValue) {
    if (*i + 1 >= args.size()) {
      *error = UsageError("option '" + shown + "' needs a value");
      return false;
    }
    value = args[++*i];
  }
  std::string message = Apply(name, shown, value, options);
  if (!message.empty()) *error = UsageError(message);
  return message.empty();
}

// Sets the flag `name` of `*options`.
void SetFlag(std::string_view name, ReportOptions* options) {
  // `name` is always a full long name, because only the kFlag case calls this.
  if (name == "quiet") options->quiet = true;
  if (name == "strict") options->strict = true;
  if (name == "html") options->html = true;
  if (name == "xlsx") options->xlsx = true;
  if (name == "progress") options->progress = true;
}

}  // namespace

const char* UsageText() { return kUsage; }

bool WriteAndFlush(std::FILE* out, std::string_view text, std::string* error) {
  // errno is cleared first, so that a value left from an earlier call is not given as the reason.
  // When no call set it, the reason is "write error".
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (written && std::fflush(out) == 0 && !std::ferror(out)) return true;
  *error = errno != 0 ? ErrorText(errno) : "write error";
  return false;
}

int PrintUsageOrVersion(CommandLine what) {
  // Anything other than kHelp prints the version; WUS_VERSION is joined to the literal when
  // compiling.
  const std::string text =
      what == CommandLine::kHelp ? std::string(UsageText()) : "wusreport " WUS_VERSION "\n";
  std::string error;
  if (WriteAndFlush(stdout, text, &error)) return kExitReportWritten;
  std::fprintf(stderr, "wusreport: cannot write the %s: %s\n",
               what == CommandLine::kHelp ? "usage" : "version", error.c_str());
  return kExitReportNotWritten;
}

unsigned JobsFromEnvironment(const char* value, std::string* warning) {
  unsigned jobs = 0;
  // An unset or empty value returns 0 without a warning. A valid one returns the parsed count.
  if (value == nullptr || *value == '\0' || ParseJobs(value, &jobs)) return jobs;
  *warning = "WUS_JOBS='" + std::string(value) + "' is not a number of jobs from 1 to " +
             std::to_string(kMaxJobs) + "; using the default";
  return 0;
}

// Options are reset first, so nothing carries over from an earlier parse. The first error, help or
// version ends the parse, and later arguments are not looked at: "-h --bogus" gives kHelp.
CommandLine ParseCommandLine(const std::vector<std::string>& args, ReportOptions* options,
                             std::string* error) {
  *options = ReportOptions();
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "-" alone is a path, because of size < 2, as is anything not starting with '-'. After "--"
    // every argument is a path.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      options->paths.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      const bool inlineValue = equals != std::string::npos;
      // The name ends at the first '=', so "--output=a=b" gives the name "output" and the value
      // "a=b".
      const std::string given = arg.substr(2, inlineValue ? equals - 2 : std::string::npos);
      std::string candidates;
      const LongOption* option = FindLongOption(given, &candidates);
      if (option == nullptr && !candidates.empty()) {
        *error = UsageError("option '--" + given + "' is ambiguous; possibilities: " + candidates);
        return CommandLine::kError;
      }
      if (option == nullptr) {
        *error = UnknownOption(arg, arg);
        return CommandLine::kError;
      }
      const std::string name = option->name;
      const std::string shown = "--" + name;
      // Help and version return at once, even after other options have already been set.
      switch (option->kind) {
        case Kind::kHelp:
          return CommandLine::kHelp;
        case Kind::kVersion:
          return CommandLine::kVersion;
        case Kind::kFlag:
          // A flag given a value, as in "--quiet=1", is an error rather than being ignored.
          if (inlineValue) {
            *error = UsageError("option '" + shown + "' takes no value");
            return CommandLine::kError;
          }
          SetFlag(name, options);
          break;
        case Kind::kValue:
          if (!TakeValue(args, &i, inlineValue ? arg.substr(equals + 1) : "", inlineValue, name,
                         shown, options, error)) {
            return CommandLine::kError;
          }
          break;
      }
      continue;
    }
    // Short options, bundled as in "-qo PATH" or "-oPATH".
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const std::string name(1, arg[k]);
      const std::string shown = "-" + name;
      if (name == "h") return CommandLine::kHelp;
      if (name == "q") {
        options->quiet = true;
        continue;
      }
      if (!ShortTakesValue(arg[k])) {
        *error = UnknownOption(shown, arg);
        return CommandLine::kError;
      }
      // A value option uses the rest of the argument when chars follow its letter. The break below
      // is needed because that rest is then used up.
      const bool inlineValue = k + 1 < arg.size();
      if (!TakeValue(args, &i, inlineValue ? arg.substr(k + 1) : "", inlineValue, name, shown,
                     options, error)) {
        return CommandLine::kError;
      }
      break;
    }
  }
  return CommandLine::kRun;
}

}  // namespace wus
