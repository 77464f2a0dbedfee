// Every output shows the tables' rows. The text report is the rows rendered
// as text, byte for byte, however many threads emit the tables and however
// little may wait for its turn; the page's data hold every row with the
// report's numbers. Checked on the golden corpus and generated ones.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "report/html/html_page.h"
#include "report/text/sections.h"
#include "report/text/text_table_writer.h"
#include "tests/golden_inputs.h"
#include "tests/report/render/table_capture.h"
#include "tests/test_util.h"
#include "text/cp1251.h"
#include "text/format.h"
#include "tools/sample.h"

namespace wus::test {
namespace {

// Each corpus keeps its aggregate behind a unique_ptr. Its address then stays the same when the
// vector of corpora reallocates, and `Capture` and the writers can hold references to it while the
// vector grows.
struct Corpus {
  std::string name;
  std::unique_ptr<StatsAggregate> aggregate = std::make_unique<StatsAggregate>();
};

// Builds the golden corpus and three generated ones. Every input goes through `LoadBytes` in one
// temporary directory, so each aggregate is filled the way files are read.
std::vector<Corpus> Corpora() {
  std::vector<Corpus> corpora;
  TempDir dir;
  // This reference is used only before the next emplace_back, which may reallocate the vector and
  // leave it dangling.
  Corpus& golden = corpora.emplace_back(Corpus{"golden"});
  for (const auto& [name, bytes] : GoldenInputs()) LoadBytes(dir, name, bytes, *golden.aggregate);
  // Generated matches: many players with weapons and hits, hits without
  // bone names (version 1), a crowd of players seen once or twice.
  const struct {
    const char* name;
    tool::SampleOptions options;
  } samples[] = {
      {"sample", {.seed = 3, .files = 24, .players = 8, .weapons = 6, .hits = 12}},
      {"version 1", {.seed = 4, .files = 8, .players = 6, .weapons = 5, .hits = 8, .version = 1}},
      {"crowd",
       {.seed = 5, .files = 30, .players = 10, .weapons = 4, .hits = 4, .distinctPlayers = 250}},
  };
  for (const auto& sample : samples) {
    // Valid for this iteration only, for the same reason as `golden` above.
    Corpus& corpus = corpora.emplace_back(Corpus{sample.name});
    // `Next` fills `file` and `name` in place and returns false once the corpus has given its
    // configured number of files. The two variables are reused for every file.
    tool::SampleCorpus files(sample.options);
    WusFile file;
    std::string name;
    while (files.Next(&file, &name)) LoadBytes(dir, name, EncodeWusFile(file), *corpus.aggregate);
  }
  return corpora;
}

// Emits each table whole, in report orientation and with default settings, into one CaptureSink.
// The captured tables come back in the order of `tables`. One WeaponRowIndex is built and shared
// by all tables.
std::vector<CapturedTable> Capture(const StatsAggregate& aggregate,
                                   std::span<const TableEntry> tables) {
  const ReportSettings settings;
  const WeaponRowIndex rows(aggregate);
  CaptureSink sink;
  for (const TableEntry& table : tables) {
    EmitWholeTable(table, TableInput{aggregate, rows, settings}, TableOrientation::kAsReport, sink);
  }
  return std::move(sink.tables);
}

// Appends every write, so `text` ends up holding the whole rendered output.
class StringSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// The expected bytes are the captured rows replayed through a TextTableWriter, one writer per
// table over one sink. WriteReportText must reproduce those bytes for each thread count and
// waiting limit, 12 combinations per corpus.
TEST(OutputsAgreeTest, TheTextIsTheRowsWhateverTheThreads) {
  for (const Corpus& corpus : Corpora()) {
    SCOPED_TRACE(corpus.name);
    StringSink rendered;
    for (const CapturedTable& table : Capture(*corpus.aggregate, ReportTables())) {
      TextTableWriter text(rendered);
      Replay(table, text);
    }
    for (unsigned threads : {1u, 2u, 3u, 11u}) {
      // Waiting limits of 0, 100 and 1 << 20 = 1048576 bytes.
      for (std::size_t waiting : {std::size_t{0}, std::size_t{100}, std::size_t{1} << 20}) {
        SCOPED_TRACE(StringPrintf("%u threads, %zu bytes waiting", threads, waiting));
        ReportSettings settings;
        settings.threads = threads;
        settings.waitingBytes = waiting;
        EXPECT_EQ(WriteOnce([&](ReportStream& stream) {
                    WriteReportText(*corpus.aggregate, settings, stream);
                  }),
                  rendered.text);
      }
    }
  }
}

// The page's data: {"tables": [...]} between the data element's tags.
nlohmann::json PageData(const std::string& page) {
  const std::string open = "<script type=\"application/json\" id=\"page-data\">";
  // The closing tag is searched from `start`. If the opening tag is absent, find from npos also
  // gives npos, so the null return covers both cases. The caller's is_object check then fails
  // rather than parse throwing.
  const std::size_t start = page.find(open);
  const std::size_t end = page.find("</script>", start);
  if (start == std::string::npos || end == std::string::npos) return nullptr;
  // The JSON text runs from just past the opening tag up to, not including, "</script>".
  return nlohmann::json::parse(page.substr(start + open.size(), end - start - open.size()));
}

// Maps a row kind to the page's one-letter code. kBreak, and any value outside the switch, give
// "-".
const char* KindLetter(RowKind kind) {
  switch (kind) {
    case RowKind::kHeading:
      return "h";
    case RowKind::kData:
      return "d";
    case RowKind::kTotal:
      return "t";
    case RowKind::kBlock:
      return "b";
    case RowKind::kBreak:
      break;
  }
  return "-";
}

// Checks one row of the page against the emitted row.
void ExpectSameRow(const nlohmann::json& page, const CapturedRow& row, const TableInfo& table) {
  // A page row is [kind letter, item or null for kNoItem, leading texts, skip/value pairs].
  ASSERT_EQ(page.size(), 4u);
  EXPECT_EQ(page[0], KindLetter(row.kind));
  if (row.item == kNoItem) {
    EXPECT_TRUE(page[1].is_null());
  } else {
    EXPECT_EQ(page[1], row.item);
  }
  // Leading texts; a heading's player cells (the names) are left out.
  std::size_t end = row.cells.size();
  if (row.kind == RowKind::kHeading) end = std::min<std::size_t>(end, table.firstPlayerColumn);
  std::size_t i = 0;
  // The leading run of text cells, stopping at the first non-text cell or at `end`, must equal
  // page[2] in order after CP1251 to UTF-8 conversion.
  for (; i < end && row.cells[i].kind == CellKind::kText; ++i) {
    ASSERT_LT(i, page[2].size());
    EXPECT_EQ(page[2][i], Cp1251ToUtf8(row.cells[i].text)) << i;
  }
  EXPECT_EQ(page[2].size(), i);
  // The present cells from the first number on, each after its skip.
  std::map<std::size_t, nlohmann::json> values;
  std::size_t index = 0;
  // Decodes the pairs in page[3]. The first value sits at its skip, and each later value sits at
  // the previous index plus its skip plus one. For example, [0, a, 2, b] places a at 0 and b at 3.
  // An odd trailing element is ignored.
  for (std::size_t k = 0; k + 1 < page[3].size(); k += 2) {
    index += page[3][k].get<std::size_t>() + (values.empty() ? 0 : 1);
    values[index] = page[3][k + 1];
  }
  // Indexes in `values` count from the first cell after the leading texts.
  const std::size_t first = i;
  std::size_t present = 0;
  for (; i < end; ++i) {
    const CapturedCell& cell = row.cells[i];
    // Absent cells have no entry on the page. Every present cell must find its value at its
    // relative index.
    if (!cell.present) continue;
    ++present;
    const auto found = values.find(i - first);
    ASSERT_NE(found, values.end()) << "cell " << i;
    switch (cell.kind) {
      case CellKind::kText:
        EXPECT_EQ(found->second, Cp1251ToUtf8(cell.text));
        break;
      case CellKind::kCount:
        EXPECT_EQ(found->second, cell.count) << "cell " << i;
        break;
      case CellKind::kRatio:
        // The page shows what "%.2f" shows.
        EXPECT_EQ(StringPrintf("%.2f", found->second.get<double>()),
                  StringPrintf("%.2f", cell.ratio))
            << "cell " << i;
        break;
    }
  }
  // Every present cell matched a distinct index. Equal sizes therefore mean the page holds no
  // value beyond them.
  EXPECT_EQ(values.size(), present);
}

// Compares every table, by position, against the page written on two threads: id, UTF-8 title, row
// count, then each row.
TEST(OutputsAgreeTest, ThePageHoldsEveryRowWithTheReportsNumbers) {
  for (const Corpus& corpus : Corpora()) {
    SCOPED_TRACE(corpus.name);
    const std::vector<CapturedTable> tables = Capture(*corpus.aggregate, AllTables());
    ReportSettings settings;
    settings.threads = 2;
    const nlohmann::json data = PageData(
        WriteOnce([&](ReportStream& out) { WriteHtmlPage(*corpus.aggregate, settings, out); }));
    ASSERT_TRUE(data.is_object());
    ASSERT_EQ(data["tables"].size(), tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t) {
      const TableInfo& info = *tables[t].info;
      const nlohmann::json& page = data["tables"][t];
      SCOPED_TRACE(info.id);
      EXPECT_EQ(page["id"], info.id);
      EXPECT_EQ(page["title"], Cp1251ToUtf8(info.title));
      ASSERT_EQ(page["rows"].size(), tables[t].rows.size());
      for (std::size_t r = 0; r < tables[t].rows.size(); ++r) {
        SCOPED_TRACE(r);
        ExpectSameRow(page["rows"][r], tables[t].rows[r], info);
      }
    }
  }
}

}  // namespace
}  // namespace wus::test
