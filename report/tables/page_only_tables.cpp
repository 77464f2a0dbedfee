// The figures the page shows beyond the report's tables, as tables of
// their own so that they too are computed once: the hit records of every
// weapon row and their total, the players' own figures and the teams'
// totals. Sums are 32-bit and wrap; money is signed and shows so, as "%d"
// shows it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/tables/row_builder.h"
#include "report/tables/table_list.h"
#include "report/tables/titles.h"

namespace wus {
namespace {

// Column headings, code page 1251.
constexpr char kHitRecords[] =
    "\xc7\xe0\xef\xe8\xf1\xe8 \xef\xee\xef\xe0\xe4\xe0\xed\xe8\xe9";  // "Записи попаданий"
constexpr char kTotalShots[] =
    "\xc2\xf1\xe5\xe3\xee \xe2\xfb\xf1\xf2\xf0\xe5\xeb\xee\xe2";  // "Всего выстрелов"
constexpr char kShots[] = "\xc2\xfb\xf1\xf2\xf0\xe5\xeb\xfb";     // "Выстрелы"
constexpr char kKills[] = "\xd3\xe1\xe8\xe9\xf1\xf2\xe2\xe0";     // "Убийства"
constexpr char kHits[] = "\xcf\xee\xef\xe0\xe4\xe0\xed\xe8\xff";  // "Попадания"
constexpr char kEfficiency[] =
    "\xdd\xf4\xf4\xe5\xea\xf2\xe8\xe2\xed\xee\xf1\xf2\xfc";       // "Эффективность"
constexpr char kAccuracy[] = "\xd2\xee\xf7\xed\xee\xf1\xf2\xfc";  // "Точность"
constexpr char kAliveSeconds[] =
    "\xc2\xf0\xe5\xec\xff \xe6\xe8\xe7\xed\xe8, \xf1\xe5\xea.";  // "Время жизни, сек."
constexpr char kAlive[] =
    "\xc2\xf0\xe5\xec\xff \xe6\xe8\xe7\xed\xe8, \xec\xf1";        // "Время жизни, мс"
constexpr char kMoney[] = "\xc4\xe5\xed\xfc\xe3\xe8";             // "Деньги"
constexpr char kRespawns[] = "\xd0\xe5\xf1\xef\xe0\xe2\xed\xfb";  // "Респавны"

// Milliseconds to seconds as the lifetime table does it.
constexpr double kSecondsPerMillisecond = static_cast<double>(0.001f);

// Per weapon row that contains "wpn_": the hit records of its weapons;
// then a Total row of them all.
void EmitHitRecords(const TableInput& input, TableOrientation, RowSink& sink) {
  RowBuilder row(sink);
  row.Text("");
  row.Text(kHitRecords);
  row.Emit(RowKind::kHeading);
  std::uint32_t total = 0;
  ForEachWeaponRow(input.rows, RowKeys::kWeaponsOnly, [&](const WeaponRow& weapons) {
    std::uint32_t records = 0;
    for (const WeaponStats* weapon : weapons.matched)
      AddTo(records, weapon->m_HitSummary.hitCount());
    AddTo(total, records);
    row.Text(weapons.label);
    row.Count(records);
    row.Emit(RowKind::kData, weapons.keyIndex);
  });
  row.Text("Total");
  row.Count(total);
  row.Emit(RowKind::kTotal);
}

// The headings of the per-team figures: "Деньги: DM Team", ...
void AddTeamHeadings(const char* figure, std::vector<std::string>* headings) {
  for (const char* team : kTeamLabels) headings->push_back(std::string(figure) + ": " + team);
}

// A player's kills, shots and hits summed over the weapon rows (keys that
// contain "wpn_"), each row's matched weapon once, with 32-bit wrap.
struct WeaponSums {
  std::uint32_t kills = 0;
  std::uint32_t shots = 0;
  std::uint32_t hits = 0;
};

std::vector<WeaponSums> SumPlayersWeapons(const TableInput& input) {
  std::vector<WeaponSums> sums(input.aggregate.m_Players.size());
  ForEachWeaponRow(input.rows, RowKeys::kWeaponsOnly, [&](const WeaponRow& row) {
    for (std::size_t i = 0; i < row.matched.size(); ++i) {
      WeaponSums& sum = sums[row.players[i]];
      AddTo(sum.kills, row.matched[i]->m_dwNumKills);
      AddTo(sum.shots, row.matched[i]->m_dwNumShots);
      AddTo(sum.hits, row.matched[i]->m_dwNumHits);
    }
  });
  return sums;
}

template <typename Team>
std::uint32_t SumOfTeams(const Team& values) {
  std::uint32_t sum = 0;
  for (auto value : values) AddTo(sum, static_cast<std::uint32_t>(value));
  return sum;
}

// Per player: name, the shots of its record, its weapons' shots, kills and
// hits with their ratios, its alive time in seconds, money and respawns
// over all teams, then alive time in seconds, money and respawns per team.
void EmitPlayers(const TableInput& input, TableOrientation, RowSink& sink) {
  std::vector<std::string> headings = {"",          kTotalShots, kShots,        kKills, kHits,
                                       kEfficiency, kAccuracy,   kAliveSeconds, kMoney, kRespawns};
  AddTeamHeadings(kAliveSeconds, &headings);
  AddTeamHeadings(kMoney, &headings);
  AddTeamHeadings(kRespawns, &headings);
  RowBuilder row(sink);
  for (const std::string& heading : headings) row.Text(heading);
  row.Emit(RowKind::kHeading);
  const std::vector<WeaponSums> sums = SumPlayersWeapons(input);
  const auto& players = input.aggregate.m_Players;
  for (std::uint32_t p = 0; p < players.size(); ++p) {
    const PlayerStats& player = players[p];
    const WeaponSums& sum = sums[p];
    row.Text(player.m_Name);
    row.Count(player.TotalShots);
    row.Count(sum.shots);
    row.Count(sum.kills);
    row.Count(sum.hits);
    row.Ratio(Ratio(sum.kills, sum.hits));
    row.Ratio(Ratio(sum.hits, sum.shots));
    row.Ratio(SumOfTeams(player.m_dwTotalAliveTime) * kSecondsPerMillisecond);
    row.Count(SumOfTeams(player.m_dwTotalMoneyRound));
    row.Count(SumOfTeams(player.m_dwNumRespawned));
    for (std::uint32_t alive : player.m_dwTotalAliveTime) row.Ratio(alive * kSecondsPerMillisecond);
    for (std::int32_t money : player.m_dwTotalMoneyRound)
      row.Count(static_cast<std::uint32_t>(money));
    for (std::uint32_t respawns : player.m_dwNumRespawned) row.Count(respawns);
    row.Emit(RowKind::kData, p);
  }
}

// Per team: the aggregate's totals of alive time, money and respawns.
void EmitTeams(const TableInput& input, TableOrientation, RowSink& sink) {
  const StatsAggregate& aggregate = input.aggregate;
  RowBuilder row(sink);
  for (std::string_view heading : {std::string_view(""), std::string_view(kAlive),
                                   std::string_view(kMoney), std::string_view(kRespawns)}) {
    row.Text(heading);
  }
  row.Emit(RowKind::kHeading);
  for (std::uint32_t team = 0; team < kNumTeams; ++team) {
    row.Text(kTeamLabels[team]);
    row.Count(aggregate.m_dwTotalPlayersAliveTime[team]);
    row.Count(static_cast<std::uint32_t>(aggregate.m_dwTotalPlayersMoneyRound[team]));
    row.Count(aggregate.m_dwTotalNumRespawns[team]);
    row.Emit(RowKind::kData, team);
  }
}

constexpr TableInfo PageTableInfo(std::string_view id, std::string_view title) {
  return TableInfo{.id = id, .textTitle = title, .title = title, .text = {}, .inReport = false};
}

constexpr TableInfo kHitRecordsInfo = PageTableInfo("hitRecords", kHitRecords);
constexpr TableInfo kPlayersInfo =
    PageTableInfo("players", "\xc8\xe3\xf0\xee\xea\xe8");  // "Игроки"
constexpr TableInfo kTeamsInfo =
    PageTableInfo("teams", "\xca\xee\xec\xe0\xed\xe4\xfb");  // "Команды"

}  // namespace

const TableEntry kHitRecordsTable{kHitRecordsInfo, &EmitHitRecords};
const TableEntry kPlayersTable{kPlayersInfo, &EmitPlayers};
const TableEntry kTeamsTable{kTeamsInfo, &EmitTeams};

}  // namespace wus
