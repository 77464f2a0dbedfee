// Filling the page's template: each "{{NAME}}" marker of page.html is
// replaced by its part, escaped for where it stands (the run's files, when
// it was made, the match it names), the data marker by the tables' rows as
// they are emitted.
#include "report/html/html_page.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "report/html/embedded.h"
#include "report/html/page_period.h"
#include "report/html/page_table_writer.h"
#include "report/html/text_escape.h"

namespace wus {
namespace html {
namespace {

constexpr std::string_view kDataMarker = "{{DATA}}";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

std::string HashSource(const EmbeddedFile& file) {
  return "'sha256-" + HexToBase64(file.sha256Hex) + "'";
}

// Writes the <li> items of a file list, names decoded and escaped as HTML
// text.
void WriteFileItems(const std::vector<std::string>& names, ByteSink& out) {
  std::string item;
  for (const std::string& name : names) {
    item = "<li>";
    AppendHtmlText(&item, Cp1251ToUtf8(name));
    item += "</li>\n";
    out.Write(item);
  }
}

// Writes UTF-8 `text` escaped as HTML text.
void WriteText(std::string_view text, ByteSink& out) {
  std::string escaped;
  AppendHtmlText(&escaped, text);
  out.Write(escaped);
}

// Writes a file name (code page 1251) as HTML text, or a dash for none.
void WriteFileName(const std::vector<std::string>& names, bool last, ByteSink& out) {
  if (names.empty()) {
    out.Write("\xe2\x80\x93");
  } else {
    WriteText(Cp1251ToUtf8(last ? names.back() : names.front()), out);
  }
}

// Writes when the report was made as a <time> element, or a dash.
void WriteMadeAt(const LocalTime& time, ByteSink& out) {
  if (!IsKnown(time)) {
    out.Write("\xe2\x80\x93");
    return;
  }
  out.Write("<time datetime=\"" + IsoTime(time) + "\">" + ShownTime(time) + "</time>");
}

// Writes `part` of the template with its markers filled.
void WriteFilled(std::string_view part, const ReportSettings& settings, ByteSink& out) {
  std::size_t pos = 0;
  while (pos < part.size()) {
    const std::size_t open = part.find("{{", pos);
    const std::size_t close = open == std::string_view::npos ? open : part.find("}}", open);
    if (close == std::string_view::npos) {
      out.Write(part.substr(pos));
      break;
    }
    out.Write(part.substr(pos, open - pos));
    const std::string_view name = part.substr(open + 2, close - open - 2);
    if (name == "CSP") {
      std::string csp;
      AppendHtmlText(&csp, ContentSecurityPolicy());
      out.Write(csp);
    } else if (name == "STYLE") {
      out.Write(PageStyleFile().bytes);
    } else if (name == "CHART_JS") {
      out.Write(ChartJsFile().bytes);
    } else if (name == "SCRIPT") {
      out.Write(PageScriptFile().bytes);
    } else if (name == "FILES_READ") {
      WriteFileItems(settings.filesRead, out);
    } else if (name == "FILES_SKIPPED") {
      WriteFileItems(settings.filesSkipped, out);
    } else if (name == "FILES_READ_COUNT") {
      out.Write(GroupDigits(settings.filesRead.size()));
    } else if (name == "FILES_SKIPPED_COUNT") {
      out.Write(GroupDigits(settings.filesSkipped.size()));
    } else if (name == "TITLE") {
      WriteText(PageTitle(settings), out);
    } else if (name == "MATCH") {
      WriteText(MatchName(settings), out);
    } else if (name == "MADE_AT") {
      WriteMadeAt(settings.madeAt, out);
    } else if (name == "FIRST_FILE") {
      WriteFileName(settings.filesRead, false, out);
    } else if (name == "LAST_FILE") {
      WriteFileName(settings.filesRead, true, out);
    }
    pos = close + 2;
  }
}

// The template before and after the data marker.
std::string_view TemplateBeforeData() {
  const std::string_view page = PageTemplateFile().bytes;
  return page.substr(0, page.find(kDataMarker));
}
std::string_view TemplateAfterData() {
  const std::string_view page = PageTemplateFile().bytes;
  const std::size_t at = page.find(kDataMarker);
  return at == std::string_view::npos ? std::string_view() : page.substr(at + kDataMarker.size());
}

}  // namespace

std::string HexToBase64(std::string_view hex) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])));
  }
  auto byteAt = [&](std::size_t i) -> std::uint32_t {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
  };
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
    out.push_back(kDigits[(group >> 18) & 63]);
    out.push_back(kDigits[(group >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kDigits[group & 63] : '=');
  }
  return out;
}

std::string ContentSecurityPolicy() {
  return "default-src 'none'; script-src " + HashSource(ChartJsFile()) + " " +
         HashSource(PageScriptFile()) + "; style-src " + HashSource(PageStyleFile()) +
         "; base-uri 'none'; form-action 'none'";
}

}  // namespace html

void HtmlPageOutput::Start() {
  html::WriteFilled(html::TemplateBeforeData(), settings_, out_);
  out_.Write("{\"tables\":[");
}

void HtmlPageOutput::Finish() {
  out_.Write("\n]}");
  html::WriteFilled(html::TemplateAfterData(), settings_, out_);
}

std::unique_ptr<RowSink> HtmlPageOutput::Open(const TableInfo&, std::size_t index,
                                              ByteSink& bytes) {
  return std::make_unique<html::PageTableWriter>(bytes, index == 0);
}

void WriteHtmlPage(const StatsAggregate& aggregate, const ReportSettings& settings,
                   ReportStream& out) {
  const WeaponRowIndex rows(aggregate, ThreadsForJobs(settings.threads));
  StreamByteSink bytes(out);
  HtmlPageOutput page(bytes, settings);
  page.Start();
  TableOutput* outputs[] = {&page};
  RenderTables(TableInput{aggregate, rows, settings}, AllTables(), outputs);
  page.Finish();
}

}  // namespace wus
