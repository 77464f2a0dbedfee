// The per-player weapon tables: one row per weapon key, one column per
// player. A count table shows a 32-bit counter of each player's matched
// weapon (0 where the player has none) and their wrapping sum; a ratio
// table each player's ratio of two counters and the ratio of the sums.
// The report has four: purchases (every key), kills, kills per hit and hits
// per shot (keys that contain "wpn_"); the page adds shots and hits.
#include <cstdint>
#include <string_view>
#include <vector>

#include "report/tables/player_columns.h"
#include "report/tables/table_list.h"
#include "report/tables/titles.h"

namespace wus {
namespace {

// A 32-bit counter of a weapon, for example &WeaponStats::m_dwNumKills.
using WeaponCounter = std::uint32_t WeaponStats::*;

// A player's counter, and its wrapping sum over the players.
struct CountCells {
  WeaponCounter counter;
  struct Sum {
    std::uint32_t total = 0;
  };
  Cell Of(const WeaponStats* weapon, Sum& sum) const {
    const std::uint32_t value = weapon != nullptr ? weapon->*counter : 0;
    AddTo(sum.total, value);
    return Cell::Count(value, weapon != nullptr);
  }
  Cell Total(const Sum& sum) const { return Cell::Count(sum.total); }
};

// A player's ratio of two counters (0 over 0 is 0), and the ratio of their
// wrapping sums.
struct RatioCells {
  WeaponCounter numerator;
  WeaponCounter denominator;
  struct Sum {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 0;
  };
  Cell Of(const WeaponStats* weapon, Sum& sum) const {
    const std::uint32_t top = weapon != nullptr ? weapon->*numerator : 0;
    const std::uint32_t bottom = weapon != nullptr ? weapon->*denominator : 0;
    AddTo(sum.numerator, top);
    AddTo(sum.denominator, bottom);
    return Cell::Ratio(Ratio(top, bottom), weapon != nullptr);
  }
  Cell Total(const Sum& sum) const { return Cell::Ratio(Ratio(sum.numerator, sum.denominator)); }
};

// Rows are weapon keys: label, overall, one cell per player.
template <typename Cells>
void EmitByWeapon(const TableInput& input, RowKeys keys, std::string_view caption,
                  const Cells& cells, RowSink& sink) {
  RowBuilder row(sink);
  EmitPlayerHeading(input.aggregate, caption, row);
  const std::size_t players = input.aggregate.m_Players.size();
  ForEachWeaponRow(input.rows, keys, [&](const WeaponRow& weapons) {
    typename Cells::Sum sum;
    row.Text(weapons.label);
    row.Count(0);  // the overall cell, once the players' are summed
    Cell* cell = row.Extend(players);
    ForEachPlayerCell(weapons, players,
                      [&](const WeaponStats* weapon) { *cell++ = cells.Of(weapon, sum); });
    row[1] = cells.Total(sum);
    row.Emit(RowKind::kData, weapons.keyIndex);
  });
}

// Rows are players: a heading of the weapon rows' labels, the overall row,
// then one row per player with its cell of every weapon row. Each weapon
// row's matches are in player order, so one cursor per row finds every
// player's weapon in turn.
template <typename Cells>
void EmitByPlayer(const TableInput& input, RowKeys keys, std::string_view caption,
                  const Cells& cells, RowSink& sink) {
  std::vector<WeaponRow> weaponRows;
  ForEachWeaponRow(input.rows, keys, [&](const WeaponRow& row) { weaponRows.push_back(row); });
  RowBuilder row(sink);
  row.Reserve(weaponRows.size() + 1);
  row.Text("");
  for (const WeaponRow& weapons : weaponRows) row.Text(weapons.label);
  row.Emit(RowKind::kHeading);
  row.Text(caption);
  for (const WeaponRow& weapons : weaponRows) {
    typename Cells::Sum sum;
    for (const WeaponStats* weapon : weapons.matched) cells.Of(weapon, sum);
    row.Add(cells.Total(sum));
  }
  row.Emit(RowKind::kTotal);
  std::vector<std::size_t> next(weaponRows.size(), 0);
  const auto& players = input.aggregate.m_Players;
  for (std::uint32_t p = 0; p < players.size(); ++p) {
    row.Text(players[p].m_Name);
    Cell* cell = row.Extend(weaponRows.size());
    for (std::size_t r = 0; r < weaponRows.size(); ++r) {
      const WeaponRow& weapons = weaponRows[r];
      const WeaponStats* weapon = nullptr;
      if (next[r] < weapons.players.size() && weapons.players[next[r]] == p) {
        weapon = weapons.matched[next[r]++];
      }
      typename Cells::Sum unused;
      *cell++ = cells.Of(weapon, unused);
    }
    row.Emit(RowKind::kData, p);
  }
}

template <typename Cells>
void Emit(const TableInput& input, TableOrientation orientation, RowKeys keys,
          std::string_view caption, const Cells& cells, RowSink& sink) {
  if (orientation == TableOrientation::kPlayersAsRows) {
    EmitByPlayer(input, keys, caption, cells, sink);
  } else {
    EmitByWeapon(input, keys, caption, cells, sink);
  }
}

// The emitters of the count tables and the ratio tables (every ratio
// table covers the keys that contain "wpn_", under "Общая").
template <RowKeys kKeys, const char* kCaption, WeaponCounter kCounter>
void EmitCounts(const TableInput& input, TableOrientation orientation, RowSink& sink) {
  Emit(input, orientation, kKeys, kCaption, CountCells{kCounter}, sink);
}
template <WeaponCounter kNumerator, WeaponCounter kDenominator>
void EmitRatios(const TableInput& input, TableOrientation orientation, RowSink& sink) {
  Emit(input, orientation, RowKeys::kWeaponsOnly, kOverallFeminine,
       RatioCells{kNumerator, kDenominator}, sink);
}

constexpr TableInfo CountTableInfo(std::string_view id, std::string_view textTitle) {
  return TableInfo{.id = id,
                   .textTitle = textTitle,
                   .title = PlainTitle(textTitle),
                   .text = {},
                   .firstPlayerColumn = 2,
                   .transposable = true};
}

constexpr TableInfo RatioTableInfo(std::string_view id, std::string_view textTitle) {
  TableInfo info = CountTableInfo(id, textTitle);
  info.text.labelTakesDecimalComma = true;
  return info;
}

constexpr TableInfo kPurchaseInfo = CountTableInfo("bought", kWeaponPurchaseTitle);
constexpr TableInfo kKillInfo = CountTableInfo("kills", kWeaponKillTitle);
constexpr TableInfo kEfficiencyInfo = RatioTableInfo("efficiency", kWeaponEfficiencyTitle);
constexpr TableInfo kAccuracyInfo = RatioTableInfo("accuracy", kWeaponAccuracyTitle);
constexpr TableInfo PageTableInfo(std::string_view id, std::string_view title) {
  TableInfo info = CountTableInfo(id, title);
  info.inReport = false;
  return info;
}

// "Выстрелы" and "Попадания": tables of the page only.
constexpr TableInfo kShotsInfo = PageTableInfo("shots", "\xc2\xfb\xf1\xf2\xf0\xe5\xeb\xfb");
constexpr TableInfo kHitsInfo = PageTableInfo("hits", "\xcf\xee\xef\xe0\xe4\xe0\xed\xe8\xff");

}  // namespace

// Purchases of every item, weapons or not; kills per weapon.
const TableEntry kWeaponPurchaseTable{
    kPurchaseInfo, &EmitCounts<RowKeys::kAll, kOverallFeminine, &WeaponStats::m_dwNumBought>};
const TableEntry kWeaponKillTable{
    kKillInfo, &EmitCounts<RowKeys::kWeaponsOnly, kOverallNeuter, &WeaponStats::m_dwNumKills>};

// Kills per hit, hits per shot.
const TableEntry kWeaponEfficiencyTable{
    kEfficiencyInfo, &EmitRatios<&WeaponStats::m_dwNumKills, &WeaponStats::m_dwNumHits>};
const TableEntry kWeaponAccuracyTable{
    kAccuracyInfo, &EmitRatios<&WeaponStats::m_dwNumHits, &WeaponStats::m_dwNumShots>};

// Shots and hits per weapon, for the page.
const TableEntry kWeaponShotsTable{
    kShotsInfo, &EmitCounts<RowKeys::kWeaponsOnly, kOverallNeuter, &WeaponStats::m_dwNumShots>};
const TableEntry kWeaponHitsTable{
    kHitsInfo, &EmitCounts<RowKeys::kWeaponsOnly, kOverallNeuter, &WeaponStats::m_dwNumHits>};

}  // namespace wus
