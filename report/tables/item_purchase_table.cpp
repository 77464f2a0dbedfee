// The item purchase table: a block for each team, holding every item bought
// in that team with its purchase counters summed over all players, one
// column per purchase bucket up to the highest bucket any weapon of any
// player used in that team (500 for the first, then 1000, 2000, ...). Every
// entry of m_WeaponNames is a candidate row; an item with no purchase in a
// team has no row in its block.
//
// The page's leading items table (itemsTop) has the same blocks, columns
// and counts, but in each block only the items with the most purchases in
// the team (most first, ties in key order) and then one row, without an
// item, for all the others together, labelled with their number.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "report/tables/row_builder.h"
#include "report/tables/table_list.h"
#include "report/tables/titles.h"

namespace wus {
namespace {

using ColumnCounts = std::array<std::size_t, kNumTeams>;

// Returns, per team, one more than the highest bucket index whose counter
// is non-zero for some weapon of some player; 0 if there is none.
ColumnCounts CountBucketColumns(const StatsAggregate& aggregate) {
  ColumnCounts columns{};
  for (const PlayerStats& player : aggregate.m_Players) {
    for (const WeaponStats& weapon : player.m_Weapons) {
      for (const BuyBucketCounts::Entry& entry : weapon.m_dwBuyBuckets.entries()) {
        if (entry.count == 0) continue;
        std::size_t& count = columns[BuyBucketCounts::TeamOf(entry)];
        count = std::max(count, BuyBucketCounts::BucketOf(entry) + 1);
      }
    }
  }
  return columns;
}

// One item's purchase counters summed over all players, for every team:
// the room of a few hundred bytes per weapon key. Buckets past a team's
// column count are 0 in every weapon, so summing all of them gives the
// same totals as summing the shown columns.
struct ItemSums {
  std::uint32_t key = 0;
  std::string_view label;
  BuyBuckets sums{};
  TeamCounters totals{};  // 32-bit wrapping sum of each team's buckets
};

std::vector<ItemSums> SumItems(const WeaponRowIndex& rows) {
  std::vector<ItemSums> items;
  items.reserve(rows.aggregate().m_WeaponNames.size());
  ForEachWeaponRow(rows, RowKeys::kAll, [&](const WeaponRow& row) {
    ItemSums item;
    item.key = row.keyIndex;
    item.label = row.label;
    ForEachMatchedWeapon(
        row, [](const WeaponStats& weapon) { return weapon.m_dwBuyBuckets.entries().data(); },
        [&](const WeaponStats& weapon) {
          for (const BuyBucketCounts::Entry& entry : weapon.m_dwBuyBuckets.entries()) {
            const std::size_t team = BuyBucketCounts::TeamOf(entry);
            AddTo(item.sums[team][BuyBucketCounts::BucketOf(entry)], entry.count);
            AddTo(item.totals[team], entry.count);
          }
        });
    // An item bought in no team has a row in no block.
    if (item.totals != TeamCounters{}) items.push_back(item);
  });
  return items;
}

// Emits an item table's blocks: per team a block row and the heading of
// its price columns, then the rows that emitRows(team, items, emitRow)
// hands to emitRow(label, buckets, item), each with the team's columns of
// `buckets`.
template <typename EmitRows>
void EmitTeamBlocks(const TableInput& input, RowSink& sink, EmitRows&& emitRows) {
  const ColumnCounts columns = CountBucketColumns(input.aggregate);
  const std::vector<ItemSums> items = SumItems(input.rows);
  std::array<std::string, kNumBuyBuckets> headings;
  for (std::size_t k = 0; k < kNumBuyBuckets; ++k)
    headings[k] = std::to_string(k == 0 ? 500 : k * 1000);
  RowBuilder row(sink);
  for (std::uint32_t team = 0; team < kNumTeams; ++team) {
    if (team != 0) row.Emit(RowKind::kBreak);
    row.Text(kTeamLabels[team]);
    row.Emit(RowKind::kBlock, team);
    row.Text("");
    for (std::size_t k = 0; k < columns[team]; ++k) row.Text(headings[k]);
    row.Emit(RowKind::kHeading);
    emitRows(team, items, [&](std::string_view label, const auto& buckets, std::uint32_t item) {
      row.Text(label);
      for (std::size_t k = 0; k < columns[team]; ++k) row.Count(buckets[k], buckets[k] != 0);
      row.Emit(RowKind::kData, item);
    });
  }
}

void EmitItems(const TableInput& input, TableOrientation, RowSink& sink) {
  EmitTeamBlocks(input, sink,
                 [](std::uint32_t team, const std::vector<ItemSums>& items, auto&& emitRow) {
                   for (const ItemSums& item : items) {
                     if (item.totals[team] != 0) emitRow(item.label, item.sums[team], item.key);
                   }
                 });
}

// The items a block of the leading items table shows by name.
constexpr std::size_t kLeadingItems = 8;

void EmitLeadingItems(const TableInput& input, TableOrientation, RowSink& sink) {
  std::vector<std::uint32_t> order;
  EmitTeamBlocks(
      input, sink, [&](std::uint32_t team, const std::vector<ItemSums>& items, auto&& emitRow) {
        order.clear();
        for (std::uint32_t i = 0; i < items.size(); ++i) {
          if (items[i].totals[team] != 0) order.push_back(i);
        }
        const std::size_t shown = std::min(order.size(), kLeadingItems);
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown),
                          order.end(), [&](std::uint32_t a, std::uint32_t b) {
                            const std::uint32_t x = items[a].totals[team];
                            const std::uint32_t y = items[b].totals[team];
                            return x != y ? x > y : a < b;
                          });
        for (std::size_t i = 0; i < shown; ++i) {
          const ItemSums& item = items[order[i]];
          emitRow(item.label, item.sums[team], item.key);
        }
        if (shown == order.size()) return;
        std::array<std::uint32_t, kNumBuyBuckets> others{};
        for (std::size_t i = shown; i < order.size(); ++i) {
          for (std::size_t k = 0; k < kNumBuyBuckets; ++k)
            AddTo(others[k], items[order[i]].sums[team][k]);
        }
        // "Прочие предметы (N)"
        const std::string label = "\xcf\xf0\xee\xf7\xe8\xe5 \xef\xf0\xe5\xe4\xec\xe5\xf2\xfb (" +
                                  std::to_string(order.size() - shown) + ")";
        emitRow(label, others, kNoItem);
      });
}

constexpr TableInfo kItemPurchaseInfo{.id = "items",
                                      .textTitle = kItemPurchaseTitle,
                                      .title = PlainTitle(kItemPurchaseTitle),
                                      .text = {.headingEndsWithTab = false}};

// "Покупаемость предметов: ведущие"
constexpr char kLeadingItemsTitle[] =
    "\xcf\xee\xea\xf3\xef\xe0\xe5\xec\xee\xf1\xf2\xfc "
    "\xef\xf0\xe5\xe4\xec\xe5\xf2\xee\xe2: \xe2\xe5\xe4\xf3\xf9\xe8\xe5";
constexpr TableInfo kLeadingItemsInfo{.id = "itemsTop",
                                      .textTitle = kLeadingItemsTitle,
                                      .title = kLeadingItemsTitle,
                                      .text = {},
                                      .inReport = false};

}  // namespace

const TableEntry kItemPurchaseTable{kItemPurchaseInfo, &EmitItems};
const TableEntry kLeadingItemsTable{kLeadingItemsInfo, &EmitLeadingItems};

}  // namespace wus
