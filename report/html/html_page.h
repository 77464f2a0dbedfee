// The HTML page: the whole report as one self-contained UTF-8 file that a
// browser opens offline. The page's template, style and script, Chart.js
// and the data are all written inline; its Content-Security-Policy allows
// no request of any kind and only those inline scripts and that style,
// named by their hashes. The data are the tables' rows (page_table_writer.h),
// every table of the report and the page's own, written as they are
// emitted: the page is never held whole.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "report/render/render_tables.h"
#include "report/settings.h"
#include "stats/model.h"
#include "text/report_stream.h"

namespace wus {

// The page as an output of RenderTables, shown every table. Start writes
// the page up to its data, the tables fill the data, Finish writes the
// rest.
class HtmlPageOutput final : public TableOutput {
 public:
  // `out` and `settings` must outlive the output.
  HtmlPageOutput(ByteSink& out, const ReportSettings& settings) : out_(out), settings_(settings) {}

  void Start();
  void Finish();

  bool Shows(const TableInfo&) const override { return true; }
  ByteSink* orderedBytes() override { return &out_; }
  std::unique_ptr<RowSink> Open(const TableInfo& table, std::size_t index,
                                ByteSink& bytes) override;

 private:
  ByteSink& out_;
  const ReportSettings& settings_;
};

// Writes the whole page to `out`, on settings.threads threads.
void WriteHtmlPage(const StatsAggregate& aggregate, const ReportSettings& settings,
                   ReportStream& out);

namespace html {

// The page's Content-Security-Policy.
std::string ContentSecurityPolicy();

// Returns the base64 form of the bytes that `hex` (an even number of hex
// digits) spells.
std::string HexToBase64(std::string_view hex);

}  // namespace html
}  // namespace wus
