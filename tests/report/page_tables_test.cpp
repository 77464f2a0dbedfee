// The page's tables that read the data beyond the report: the bones' names
// and parts of the body, the hits per part with their shares, the leading
// items of each team with the rest as one row, and the total of the hit
// records. Rows are compared as lines: kind, item, then each cell (a count
// or ratio "-" where it is left out, ratios with two decimals, texts in
// UTF-8).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/tables/table_list.h"
#include "tests/hit_aggregate.h"
#include "tests/report/render/table_capture.h"
#include "tests/report/table_test_util.h"
#include "text/cp1251.h"
#include "text/format.h"

namespace wus::test {
namespace {

std::vector<std::string> Lines(const TableEntry& table, const StatsAggregate& aggregate) {
  const ReportSettings settings;
  const WeaponRowIndex rows(aggregate);
  CaptureSink sink;
  EmitWholeTable(table, TableInput{aggregate, rows, settings}, TableOrientation::kAsReport, sink);
  std::vector<std::string> lines;
  for (const CapturedRow& row : sink.tables.at(0).rows) {
    std::string line;
    switch (row.kind) {
      case RowKind::kHeading:
        line = "h";
        break;
      case RowKind::kData:
        line = "d";
        break;
      case RowKind::kTotal:
        line = "t";
        break;
      case RowKind::kBlock:
        line = "b";
        break;
      case RowKind::kBreak:
        line = "-";
        break;
    }
    line += row.item == kNoItem ? " ." : " " + std::to_string(row.item);
    for (const CapturedCell& cell : row.cells) {
      line += "|";
      if (cell.kind == CellKind::kText) {
        line += Cp1251ToUtf8(cell.text);
      } else if (!cell.present) {
        line += "-";
      } else if (cell.kind == CellKind::kCount) {
        line += std::to_string(cell.count);
      } else {
        line += StringPrintf("%.2f", cell.ratio);
      }
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(BoneLabelsTableTest, NamesKnownBonesInRussianAndPlacesThemOnTheFigure) {
  const struct {
    const char* bone;
    const char* line;  // the bone's row after its column
  } cases[] = {
      {"bip01_head", "|head|Голова|0"},
      {"neck", "|neck|Шея|1"},  // known without the prefix too
      {"bip01_spine", "|spine|Живот|2"},
      {"bip01_spine3", "|spine3|Грудь, верх|2"},
      {"bip01_pelvis", "|pelvis|Таз|3"},
      {"bip01_r_clavicle", "|r_clavicle|Правая ключица|4"},
      {"bip01_l_upperarm", "|l_upperarm|Левое плечо|5"},
      {"bip01_r_forearm", "|r_forearm|Правое предплечье|6"},
      {"bip01_l_hand", "|l_hand|Левая кисть|9"},
      {"bip01_l_finger12", "|l_finger12|Левая кисть, палец 12|9"},
      {"bip01_r_finger", "|r_finger|Правая кисть, пальцы|8"},
      {"bip01_l_thigh", "|l_thigh|Левое бедро|11"},
      {"bip01_r_calf", "|r_calf|Правая голень|12"},
      {"bip01_r_toe0", "|r_toe0|Правая стопа, палец 0|14"},
      {"bip01_l_foot", "|l_foot|Левая стопа|15"},
      // Unknown: shown as the bone tables show them, on no part.
      {"bip01_Head", "|Head|Head|-"},
      {"xbip01_foot", "|_foot|_foot|-"},
      {"bip01_l_fingerX", "|l_fingerX|l_fingerX|-"},
      {"bip01_tail", "|tail|tail|-"},
      {"<b>\xc3\xee\xeb\xee\xe2\xe0", "|<b>Голова|<b>Голова|-"},
  };
  StatsAggregate aggregate;
  std::vector<TestHit> hits;
  std::vector<std::string> expected = {"h .||Название|Часть тела"};
  for (std::size_t b = 0; b < std::size(cases); ++b) {
    hits.push_back(BoneHit(cases[b].bone));
    expected.push_back("d " + std::to_string(b) + cases[b].line);
  }
  // A weapon that makes no row still gives its bones.
  AddWeapons(aggregate, {{"P", "knife", "Knife", hits}});
  EXPECT_EQ(Lines(kBoneLabelsTable, aggregate), expected);
}

// The part columns of a bodyParts row: 16 parts of the figure, then the
// bones of no part; `counts` gives the present ones as {part, hits}.
std::string PartCells(std::uint32_t boneHits,
                      std::vector<std::pair<std::size_t, std::uint32_t>> counts) {
  std::vector<std::string> hits(17, "-");
  std::vector<std::string> shares(17, "-");
  for (const auto& [part, count] : counts) {
    hits[part] = std::to_string(count);
    shares[part] = StringPrintf("%.2f", 100.0 * count / boneHits);
  }
  std::string cells = "|" + std::to_string(boneHits);
  for (const std::string& cell : hits) cells += "|" + cell;
  for (const std::string& cell : shares) cells += "|" + cell;
  return cells;
}

TEST(BodyPartsTableTest, CountsEachWeaponRowsHitsPerPartWithTheirShares) {
  StatsAggregate aggregate;
  AddWeapons(aggregate,
             {
                 {"P1", "wpn_a", "A", {BoneHit("bip01_head", true), BoneHit("bip01_spine2")}},
                 // A second player's weapon adds to the row; a hit without
                 // a bone name is no bone hit.
                 {"P2",
                  "wpn_a",
                  "A",
                  {BoneHit("bip01_head"), BoneHit("bip01_spine"), BoneHit("bip01_tail"), HitAt(3)}},
                 {"P2", "knife", "Knife", {BoneHit("bip01_l_foot")}},
                 {"P1", "wpn_b", "B", {HitAt(1)}},
                 {"P1", "wpn_c", "C", {BoneHit("bip01_r_toe1"), BoneHit("bip01_r_foot")}},
             });
  const std::vector<std::string> lines = Lines(kBodyPartsTable, aggregate);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("h .||По костям|Голова|Шея|Грудь и живот|", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("|Прочие кости|Доля, %: Голова|"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "d 0|A" + PartCells(5, {{0, 2}, {2, 2}, {16, 1}}));
  EXPECT_EQ(lines[2], "d 2|B" + PartCells(0, {}));
  EXPECT_EQ(lines[3], "d 3|C" + PartCells(2, {{14, 2}}));
}

struct Purchase {
  const char* id;
  std::size_t team;
  std::size_t bucket;
  std::uint32_t count;
};

TEST(LeadingItemsTableTest, ShowsTheMostBoughtItemsAndTheRestAsOneRow) {
  const struct {
    const char* name;
    std::vector<Purchase> purchases;
    std::vector<std::string> lines;
  } cases[] = {
      {"nothing bought",
       {},
       {"b 0|DM Team", "h .|", "- .", "b 1|Green Team", "h .|", "- .", "b 2|Blue Team", "h .|"}},
      // Most purchases first, ties in key order; eight by name, then the
      // others summed per column, their number in the label.
      {"more items than the chart names",
       {{"i0", 0, 0, 1},
        {"i1", 0, 1, 5},
        {"i2", 0, 0, 2},
        {"i3", 0, 0, 9},
        {"i4", 0, 0, 2},
        {"i5", 0, 0, 7},
        {"i6", 0, 1, 3},
        {"i7", 0, 0, 4},
        {"i8", 0, 0, 8},
        {"i9", 0, 1, 1},
        {"i9", 0, 0, 1},
        {"i10", 0, 0, 6},
        {"i1", 2, 0, 1}},
       {"b 0|DM Team", "h .||500|1000", "d 3|i3|9|-", "d 8|i8|8|-", "d 5|i5|7|-", "d 10|i10|6|-",
        "d 1|i1|-|5", "d 7|i7|4|-", "d 6|i6|-|3", "d 2|i2|2|-", "d .|Прочие предметы (3)|4|1",
        "- .", "b 1|Green Team", "h .|", "- .", "b 2|Blue Team", "h .||500", "d 1|i1|1"}},
      {"eight items need no other row",
       {{"a", 1, 0, 1},
        {"b", 1, 0, 1},
        {"c", 1, 0, 1},
        {"d", 1, 0, 1},
        {"e", 1, 0, 1},
        {"f", 1, 0, 1},
        {"g", 1, 0, 1},
        {"h", 1, 2, 1}},
       {"b 0|DM Team", "h .|", "- .", "b 1|Green Team", "h .||500|1000|2000", "d 0|a|1|-|-",
        "d 1|b|1|-|-", "d 2|c|1|-|-", "d 3|d|1|-|-", "d 4|e|1|-|-", "d 5|f|1|-|-", "d 6|g|1|-|-",
        "d 7|h|-|-|1", "- .", "b 2|Blue Team", "h .|"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatsAggregate aggregate;
    for (const Purchase& p : c.purchases) {
      AddWeapon(aggregate, "P", p.id, p.id).m_dwBuyBuckets.Set(p.team, p.bucket, p.count);
    }
    EXPECT_EQ(Lines(kLeadingItemsTable, aggregate), c.lines);
  }
}

TEST(HitRecordsTableTest, EndsWithTheTotalOfItsRows) {
  StatsAggregate aggregate;
  AddWeapons(aggregate, {{"P1", "wpn_a", "A", {HitAt(1), HitAt(2)}},
                         {"P2", "wpn_a", "A", {HitAt(3)}},
                         {"P2", "knife", "Knife", {HitAt(1)}},
                         {"P2", "wpn_b", "B", {HitAt(4)}}});
  EXPECT_EQ(
      Lines(kHitRecordsTable, aggregate),
      (std::vector<std::string>{"h .||Записи попаданий", "d 0|A|3", "d 2|B|1", "t .|Total|4"}));
}

}  // namespace
}  // namespace wus::test
