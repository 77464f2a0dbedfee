// The workbook on top of libxlsxwriter. The library is not thread-safe (its
// formats and charts belong to the workbook), so one mutex guards every
// call; a sheet's row is made ready (decoded, escaped, rounded) before the
// lock is taken.
#include "report/xlsx/workbook_output.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <ctime>
#include <mutex>
#include <new>
#include <vector>

#include "report/xlsx/chart_plan.h"
#include "report/xlsx/scratch_file.h"
#include "report/xlsx/sheet_names.h"
#include "text/cp1251.h"

namespace wus::xlsx {

// Owns the library's workbook, written into a scratch file: one worksheet per table shown in the
// report, made up front, plus four formats. Sheet sinks write rows and finish sheets through it
// under one mutex, and Close ends the file and copies its bytes out.
class Workbook {
 public:
  // A sheet is found by its table's address; its name is what chart ranges refer to.
  struct Sheet {
    const TableInfo* table;
    std::string name;  // UTF-8
    lxw_worksheet* worksheet;
  };

  Workbook(std::span<const TableEntry> tables, const LocalTime& madeAt);
  ~Workbook() {
    // book_ is null after Close, or when the scratch file could not be made, so it is freed here
    // only if Close never ran.
    if (book_ != nullptr) lxw_workbook_free(book_);
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  bool ok(std::string* error) const {
    if (error_.empty()) return true;
    *error = error_;
    return false;
  }
  // The sheet of `table`; null if the workbook has none.
  Sheet* SheetOf(const TableInfo& table) {
    // Matches by address, so `table` must be the very object the constructor was given.
    for (Sheet& sheet : sheets_) {
      if (sheet.table == &table) return &sheet;
    }
    return nullptr;
  }
  void WriteRow(Sheet& sheet, std::uint32_t row, RowStyle style, std::span<const SheetCell> cells);
  void Finish(Sheet& sheet, const SheetSummary& summary);
  bool Close(ByteSink& out, std::string* error);

 private:
  // Remembers the first failure; running out of memory is thrown.
  void Check(lxw_error error);
  void Fail(const std::string& error) {
    // Only the first failure is kept.
    if (error_.empty()) error_ = error;
  }
  lxw_format* FormatOf(RowStyle style, SheetCell::Kind kind) const;
  void AddChart(const Sheet& sheet, const ChartPlan& plan);

  std::mutex mutex_;
  std::unique_ptr<ScratchFile> scratch_;
  lxw_workbook* book_ = nullptr;
  std::vector<Sheet> sheets_;
  lxw_format* title_ = nullptr;
  lxw_format* heading_ = nullptr;
  lxw_format* ratio_ = nullptr;
  lxw_format* totalRatio_ = nullptr;
  std::string error_;
};

namespace {

// The column width, in the spreadsheet's units (about one digit each), for
// a column whose widest text has `characters` characters.
double ColumnWidth(std::uint16_t characters) {
  // At least 3 characters' room; 10 characters give 1.15 * 10 + 2 = 13.5 units, and 0 gives 5.45.
  return 1.15 * std::max<std::uint16_t>(characters, 3) + 2;
}

// A chart of `points` bars is made tall enough for their labels.
lxw_chart_options ChartSize(ChartKind kind, std::size_t points) {
  // A bar chart grows 16 pixels per bar plus 96, against the default 288-pixel height, kept
  // between 1 and 40 times that: 30 bars give (480 + 96) / 288 = 2.0.
  lxw_chart_options options{};
  constexpr double kDefaultHeight = 288;  // pixels
  switch (kind) {
    case ChartKind::kBar:
      options.x_scale = 1.5;
      options.y_scale =
          std::clamp((16.0 * static_cast<double>(points) + 96) / kDefaultHeight, 1.0, 40.0);
      break;
    case ChartKind::kColumn:
      options.x_scale = 1.25;
      options.y_scale = 1.25;
      break;
    case ChartKind::kLine:
      options.x_scale = 2.0;
      options.y_scale = 1.5;
      break;
  }
  return options;
}

std::uint8_t LxwChartType(ChartKind kind) {
  switch (kind) {
    case ChartKind::kBar:
      return LXW_CHART_BAR;
    case ChartKind::kColumn:
      return LXW_CHART_COLUMN;
    case ChartKind::kLine:
      break;
  }
  return LXW_CHART_LINE;
}

lxw_col_t Column(std::uint32_t column) { return static_cast<lxw_col_t>(column); }

// `madeAt` (local time) as the library's creation time; 0, which stands for
// "now", if it is not known.
std::time_t CreationTime(const LocalTime& madeAt) {
  // A year of 0 marks the time as unknown.
  if (madeAt.year == 0) return 0;
  std::tm local{};
  local.tm_year = madeAt.year - 1900;
  local.tm_mon = madeAt.month - 1;
  local.tm_mday = madeAt.day;
  local.tm_hour = madeAt.hour;
  local.tm_min = madeAt.minute;
  local.tm_sec = madeAt.second;
  // -1 lets mktime decide whether daylight saving applies.
  local.tm_isdst = -1;
  const std::time_t created = std::mktime(&local);
  // If mktime fails, 0 leaves the library its own time, and the properties are then not set.
  return created == static_cast<std::time_t>(-1) ? 0 : created;
}

}  // namespace

Workbook::Workbook(std::span<const TableEntry> tables, const LocalTime& madeAt) {
  std::string error;
  scratch_ = ScratchFile::Create(&error);
  // Without a scratch file book_ stays null and sheets_ empty, so every table gets NoSheet, and
  // Close reports the error before it touches book_.
  if (!scratch_) {
    Fail(error);
    return;
  }
  lxw_workbook_options options{};
  // In constant-memory mode the library writes each row out as it comes, which is why rows must
  // reach a sheet in increasing order.
  options.constant_memory = LXW_TRUE;
  book_ = workbook_new_opt(scratch_->name().c_str(), &options);
  // The library's failures to allocate are treated as running out of memory.
  if (book_ == nullptr) throw std::bad_alloc();
  // The workbook says it was made when the report was; left to itself, the
  // library would write the moment it closes the file, and the same run
  // written a second later would give other bytes.
  lxw_doc_properties properties{};
  properties.created = CreationTime(madeAt);
  if (properties.created != 0 && workbook_set_properties(book_, &properties) != LXW_NO_ERROR) {
    throw std::bad_alloc();
  }

  title_ = workbook_add_format(book_);
  heading_ = workbook_add_format(book_);
  ratio_ = workbook_add_format(book_);
  totalRatio_ = workbook_add_format(book_);
  if (title_ == nullptr || heading_ == nullptr || ratio_ == nullptr || totalRatio_ == nullptr) {
    throw std::bad_alloc();
  }
  format_set_bold(title_);
  format_set_font_size(title_, 12);
  format_set_bold(heading_);
  format_set_num_format(ratio_, "0.00");
  format_set_bold(totalRatio_);
  format_set_num_format(totalRatio_, "0.00");

  // Only tables in the report get a sheet; names[i] belongs to shown[i].
  std::vector<const TableInfo*> shown;
  for (const TableEntry& entry : tables) {
    if (entry.info.inReport) shown.push_back(&entry.info);
  }
  const std::vector<std::string> names = SheetNames(shown);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    lxw_worksheet* worksheet = workbook_add_worksheet(book_, names[i].c_str());
    if (worksheet == nullptr) {
      // Sheets are no longer added after a failure, so later tables get NoSheet, and Close returns
      // this error.
      Fail("cannot start the sheet '" + names[i] + "' (no room for temporary files?)");
      return;
    }
    sheets_.push_back(Sheet{shown[i], names[i], worksheet});
  }
}

void Workbook::Check(lxw_error error) {
  if (error == LXW_NO_ERROR) return;
  // Running out of memory is thrown; any other error is kept for ok and Close.
  if (error == LXW_ERROR_MEMORY_MALLOC_FAILED) throw std::bad_alloc();
  Fail(std::string("libxlsxwriter: ") + lxw_strerror(error));
}

// Total rows make texts and counts bold like headings, and ratios bold with two decimals. Data
// rows give only ratios a format; null leaves a cell the library's default.
lxw_format* Workbook::FormatOf(RowStyle style, SheetCell::Kind kind) const {
  switch (style) {
    case RowStyle::kTitle:
      return title_;
    case RowStyle::kHeading:
      return heading_;
    case RowStyle::kTotal:
      return kind == SheetCell::Kind::kRatio ? totalRatio_ : heading_;
    case RowStyle::kData:
      break;
  }
  return kind == SheetCell::Kind::kRatio ? ratio_ : nullptr;
}

void Workbook::WriteRow(Sheet& sheet, std::uint32_t row, RowStyle style,
                        std::span<const SheetCell> cells) {
  // The lock covers every library call for the row, because the library's workbook is shared by
  // all sheets.
  std::lock_guard<std::mutex> lock(mutex_);
  lxw_worksheet* worksheet = sheet.worksheet;
  std::string text;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const SheetCell& cell = cells[i];
    lxw_format* format = FormatOf(style, cell.kind);
    const lxw_col_t column = static_cast<lxw_col_t>(i);
    if (cell.kind == SheetCell::Kind::kText) {
      // An empty text writes nothing, leaving the cell blank.
      if (cell.text.empty()) continue;
      text.assign(cell.text);  // the library takes zero-terminated texts
      Check(worksheet_write_string(worksheet, row, column, text.c_str(), format));
    } else {
      Check(worksheet_write_number(worksheet, row, column, cell.number, format));
    }
  }
}

// Series refer to ranges of the sheet by its name; a failed allocation from the library is thrown.
void Workbook::AddChart(const Sheet& sheet, const ChartPlan& plan) {
  lxw_chart* chart = workbook_add_chart(book_, LxwChartType(plan.kind));
  if (chart == nullptr) throw std::bad_alloc();
  const char* name = sheet.name.c_str();
  for (const ChartSeries& series : plan.series) {
    lxw_chart_series* added = chart_add_series(chart, nullptr, nullptr);
    if (added == nullptr) throw std::bad_alloc();
    const CellRange& categories = plan.categories;
    chart_series_set_categories(added, name, categories.firstRow, Column(categories.firstColumn),
                                categories.lastRow, Column(categories.lastColumn));
    const CellRange& values = series.values;
    chart_series_set_values(added, name, values.firstRow, Column(values.firstColumn),
                            values.lastRow, Column(values.lastColumn));
    if (series.name) {
      // A series' name is read from one cell.
      chart_series_set_name_range(added, name, series.name->firstRow,
                                  Column(series.name->firstColumn));
    }
  }
  const std::string title = Cp1251ToUtf8(plan.title);
  chart_title_set_name(chart, title.c_str());
  // A single series needs no legend.
  if (plan.series.size() == 1) chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
  // A bar chart's value axis is its x axis, its categories run along y.
  const bool bars = plan.kind == ChartKind::kBar;
  if (plan.fromZero) chart_axis_set_min(bars ? chart->x_axis : chart->y_axis, 0);
  // Bars run down the page in the table's order, the first at the top.
  if (bars) {
    chart_axis_set_reverse(chart->y_axis);
    chart_axis_set_crossing_max(chart->y_axis);  // the values' labels stay at the bottom
  }
  const CellRange& categories = plan.categories;
  // Categories lie in one row or one column, so the larger span plus one counts the points: rows 2
  // to 31 of one column give 30.
  const std::size_t points = std::max(categories.lastRow - categories.firstRow,
                                      categories.lastColumn - categories.firstColumn) +
                             std::size_t{1};
  lxw_chart_options options = ChartSize(plan.kind, points);
  Check(worksheet_insert_chart_opt(sheet.worksheet, plan.anchorRow, Column(plan.anchorColumn),
                                   chart, &options));
}

// Runs of equal widths are set with one call each: widths 5, 5, 8 set columns 0 to 1, then column
// 2.
void Workbook::Finish(Sheet& sheet, const SheetSummary& summary) {
  std::lock_guard<std::mutex> lock(mutex_);
  lxw_worksheet* worksheet = sheet.worksheet;
  const std::vector<std::uint16_t>& widths = summary.widths;
  for (std::size_t first = 0; first < widths.size();) {
    std::size_t last = first;
    while (last + 1 < widths.size() && widths[last + 1] == widths[first]) ++last;
    Check(worksheet_set_column(worksheet, Column(static_cast<std::uint32_t>(first)),
                               Column(static_cast<std::uint32_t>(last)), ColumnWidth(widths[first]),
                               nullptr));
    first = last + 1;
  }
  // With more than one column, the first column, the rows' labels, stays in view.
  const lxw_col_t labels = summary.columns > 1 ? 1 : 0;
  if (summary.heading != SheetSummary::kNone) {
    // The rows up to and including the heading stay in view as the sheet scrolls.
    worksheet_freeze_panes(worksheet, summary.heading + 1, labels);
    // A filter is added only when rows follow the heading; it spans the heading row to the last
    // row used, over every column.
    if (summary.rows > summary.heading + 1) {
      Check(worksheet_autofilter(worksheet, summary.heading, 0, summary.rows - 1,
                                 Column(summary.columns - 1)));
    }
  } else if (summary.rows > 1) {
    // With no heading, only the title row is frozen, and only if rows follow it.
    worksheet_freeze_panes(worksheet, 1, labels);
  }
  // PlanChart decides from the summary whether the sheet gets a chart.
  if (const std::optional<ChartPlan> plan = PlanChart(summary)) AddChart(sheet, *plan);
}

bool Workbook::Close(ByteSink& out, std::string* error) {
  // Checking ok first means book_ is never null here.
  if (!ok(error)) return false;
  const lxw_error closed = workbook_close(book_);  // frees the workbook
  book_ = nullptr;
  // Out of memory is thrown, as elsewhere; other errors are returned.
  if (closed == LXW_ERROR_MEMORY_MALLOC_FAILED) throw std::bad_alloc();
  if (closed != LXW_NO_ERROR) {
    *error = std::string("libxlsxwriter: ") + lxw_strerror(closed);
    return false;
  }
  // The file is complete only once the library has closed it, so its bytes are copied out after
  // that.
  return scratch_->CopyTo(out, error);
}

namespace {

// One table's sheet: its rows laid out by a SheetWriter into the workbook.
class SheetSink final : public RowSink, private SheetTarget {
 public:
  // The sink is its own writer's target, so each row the writer prepares goes to this table's
  // sheet.
  SheetSink(Workbook& book, Workbook::Sheet& sheet, SheetLimits limits)
      : book_(book), sheet_(sheet), writer_(*this, limits) {}

  void Begin(const TableInfo& table, TableOrientation orientation) override {
    writer_.Begin(table, orientation);
  }
  void Add(const Row& row) override { writer_.Add(row); }
  void End() override { writer_.End(); }

 private:
  void WriteRow(std::uint32_t row, RowStyle style, std::span<const SheetCell> cells) override {
    book_.WriteRow(sheet_, row, style, cells);
  }
  void Finish(const SheetSummary& summary) override { book_.Finish(sheet_, summary); }

  Workbook& book_;
  Workbook::Sheet& sheet_;
  SheetWriter writer_;
};

// A table the workbook has no sheet for: its rows go nowhere.
class NoSheet final : public RowSink {
 public:
  void Begin(const TableInfo&, TableOrientation) override {}
  void Add(const Row&) override {}
  void End() override {}
};

}  // namespace

// The workbook is built at once; a failure shows through ok and Finish, not as an exception.
XlsxOutput::XlsxOutput(std::span<const TableEntry> tables, std::size_t players, SheetLimits limits,
                       const LocalTime& madeAt)
    : players_(players), limits_(limits), workbook_(std::make_unique<Workbook>(tables, madeAt)) {}

XlsxOutput::~XlsxOutput() = default;

bool XlsxOutput::ok(std::string* error) const { return workbook_->ok(error); }

// Players fit when the columns from the first player column to the last can hold them: with 16,384
// columns and the first player column at 2, up to 16,382 players fit. min keeps the subtraction
// from wrapping when that column lies past the limit.
TableOrientation XlsxOutput::OrientationOf(const TableInfo& table) const {
  const bool fits =
      table.firstPlayerColumn == kNoPlayerColumns ||
      players_ <= limits_.columns - std::min<std::size_t>(table.firstPlayerColumn, limits_.columns);
  // Only a table marked transposable is turned; one that does not fit otherwise keeps the report's
  // layout and loses its cells past the last column.
  return table.transposable && !fits ? TableOrientation::kPlayersAsRows
                                     : TableOrientation::kAsReport;
}

// The row count and byte sink are not used: every sheet's bytes go into the one workbook.
std::unique_ptr<RowSink> XlsxOutput::Open(const TableInfo& table, std::size_t, ByteSink&) {
  Workbook::Sheet* sheet = workbook_->SheetOf(table);
  if (sheet == nullptr) return std::make_unique<NoSheet>();
  return std::make_unique<SheetSink>(*workbook_, *sheet, limits_);
}

// Every table's sink must have ended before this call, since Close ends the file.
bool XlsxOutput::Finish(ByteSink& out, std::string* error) { return workbook_->Close(out, error); }

}  // namespace wus::xlsx
