// A table of the report as data: a title, then rows of typed cells, handed
// one row at a time to whatever renders them (the text report, the page,
// the workbook). A cell knows its kind: a 32-bit counter (shown as "%d"
// shows it, so 2^31 and more read negative), a ratio or average (shown
// with two decimals), or a text (bytes as read, normally code page 1251).
//
// Rows are views: a renderer must copy what it keeps, since the cells and
// the texts they point at are valid only during the call that hands the
// row over. No table is ever held whole: a table emits its rows in order,
// building one row at a time.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace wus {

// Not a character type: a cell's store then aliases no counter or pointer.
enum class CellKind : std::uint16_t {
  kText,   // bytes
  kCount,  // a 32-bit counter
  kRatio,  // a ratio or an average, in double precision
};

class Cell {
 public:
  Cell() : Cell(CellKind::kText, true) {}

  static Cell Text(std::string_view text) {
    Cell cell(CellKind::kText, true);
    cell.text_ = text.data();
    cell.length_ = static_cast<std::uint32_t>(text.size());
    return cell;
  }
  // `present`: false when nothing stands behind the number (a player who
  // has no such weapon, a column no hit reached); it still reads 0. Outputs
  // that list only what is there may leave such cells out.
  static Cell Count(std::uint32_t value, bool present = true) {
    Cell cell(CellKind::kCount, present);
    cell.count_ = value;
    return cell;
  }
  static Cell Ratio(double value, bool present = true) {
    Cell cell(CellKind::kRatio, present);
    cell.ratio_ = value;
    return cell;
  }

  CellKind kind() const { return kind_; }
  bool present() const { return present_; }
  // The value of a cell of that kind.
  std::string_view text() const { return std::string_view(text_, length_); }
  std::uint32_t count() const { return count_; }
  double ratio() const { return ratio_; }

 private:
  Cell(CellKind kind, bool present) : kind_(kind), present_(present) {}

  union {
    const char* text_ = nullptr;
    std::uint32_t count_;
    double ratio_;
  };
  std::uint32_t length_ = 0;
  CellKind kind_;
  bool present_;
};

enum class RowKind : std::uint8_t {
  kHeading,  // the column headings; the first cell stands over the labels
  kData,     // one item: a weapon, a player, a team, a file
  kTotal,    // the sums of the data rows above it
  kBlock,    // opens a block of the table (one text cell: its name)
  kBreak,    // an empty line between blocks (no cells)
};

// What a row is about, for outputs that join the rows of several tables:
// an index into the list its table walks (m_WeaponNames for weapon rows,
// m_Players, the teams, the files used), or kNoItem.
inline constexpr std::uint32_t kNoItem = std::numeric_limits<std::uint32_t>::max();

struct Row {
  RowKind kind = RowKind::kData;
  std::uint32_t item = kNoItem;
  std::span<const Cell> cells;
};

// How the text report lays a table out beyond its cells: the report's
// format has a few irregular lines, and these say where.
struct TextLayout {
  bool headingShown = true;        // the heading row is a line of the text
  bool headingEndsWithTab = true;  // the heading line ends with a tab
  bool dataIndented = false;       // data lines start with a tab
  bool dataEndsWithTab = true;     // data and total lines end with a tab
  // A data line goes through the decimal comma whole, its label included
  // (otherwise only the ratios do).
  bool labelTakesDecimalComma = false;
  // The table ends with an empty line, unless it wrote no row at all.
  bool endsWithEmptyLine = true;
};

// Where a table's cells change meaning: the texts it was given and the
// first cell of each row that stands for a player (m_Players order), if
// its columns are players.
inline constexpr std::uint32_t kNoPlayerColumns = std::numeric_limits<std::uint32_t>::max();

struct TableInfo {
  std::string_view id;         // a short ASCII name: "kills", "bones", ...
  std::string_view textTitle;  // the bytes the text report writes before the rows
  std::string_view title;      // the title alone (code page 1251), for other outputs
  TextLayout text;
  // Data and total rows: the first player cell; kNoPlayerColumns when the
  // columns are not players.
  std::uint32_t firstPlayerColumn = kNoPlayerColumns;
  // Whether the table can also be emitted with its players as rows
  // (TableOrientation::kPlayersAsRows).
  bool transposable = false;
  // A section of the report (and a sheet of the workbook); false for the
  // tables only the page shows.
  bool inReport = true;
};

enum class TableOrientation {
  kAsReport,       // as the text report has it
  kPlayersAsRows,  // the player columns as rows: for outputs that hold few columns
};

// Takes a table's rows as they are emitted. Begin, then every row in order,
// then End.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void Begin(const TableInfo& table, TableOrientation orientation) = 0;
  virtual void Add(const Row& row) = 0;
  virtual void End() = 0;
};

}  // namespace wus
