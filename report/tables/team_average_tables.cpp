// The per-team average tables: for each team, a figure per respawn, once
// for all players together (from the aggregate's team totals, not from the
// players) and once for each player. Money is averaged as a signed number,
// alive time as unsigned milliseconds shown in seconds; a zero respawn
// count gives 0.
#include <cstdint>
#include <string_view>

#include "report/tables/player_columns.h"
#include "report/tables/table_list.h"
#include "report/tables/titles.h"

namespace wus {
namespace {

// Milliseconds to seconds as the report has always done it: times 0.001
// held as a single-precision float.
constexpr double kSecondsPerMillisecond = static_cast<double>(0.001f);

// The average of `figure` over `respawns`, times `scale`, as a cell: 0 and
// not present without a respawn. `Figure` decides whether the figure is
// read as signed (money) or unsigned.
template <typename Figure>
Cell Average(Figure figure, std::uint32_t respawns, double scale) {
  return Cell::Ratio(Ratio(figure, respawns) * scale, respawns != 0);
}

// `Team` is TeamMoney or TeamCounters.
template <typename Team>
void EmitAverages(const TableInput& input, TableOrientation orientation,
                  Team StatsAggregate::*total, Team PlayerStats::*perPlayer, double scale,
                  RowSink& sink) {
  const StatsAggregate& aggregate = input.aggregate;
  RowBuilder row(sink);
  if (orientation == TableOrientation::kAsReport) {
    EmitPlayerHeading(aggregate, kOverallNeuter, row);
    for (std::uint32_t team = 0; team < kNumTeams; ++team) {
      row.Text(kTeamLabels[team]);
      row.Add(Average((aggregate.*total)[team], aggregate.m_dwTotalNumRespawns[team], scale));
      Cell* cell = row.Extend(aggregate.m_Players.size());
      for (const PlayerStats& player : aggregate.m_Players) {
        *cell++ = Average((player.*perPlayer)[team], player.m_dwNumRespawned[team], scale);
      }
      row.Emit(RowKind::kData, team);
    }
    return;
  }
  row.Text("");
  for (const char* label : kTeamLabels) row.Text(label);
  row.Emit(RowKind::kHeading);
  row.Text(kOverallNeuter);
  for (std::uint32_t team = 0; team < kNumTeams; ++team) {
    row.Add(Average((aggregate.*total)[team], aggregate.m_dwTotalNumRespawns[team], scale));
  }
  row.Emit(RowKind::kTotal);
  for (std::uint32_t p = 0; p < aggregate.m_Players.size(); ++p) {
    const PlayerStats& player = aggregate.m_Players[p];
    row.Text(player.m_Name);
    for (std::size_t team = 0; team < kNumTeams; ++team) {
      row.Add(Average((player.*perPlayer)[team], player.m_dwNumRespawned[team], scale));
    }
    row.Emit(RowKind::kData, p);
  }
}

constexpr TableInfo AverageTableInfo(std::string_view id, std::string_view textTitle,
                                     bool endsWithEmptyLine) {
  return TableInfo{.id = id,
                   .textTitle = textTitle,
                   .title = PlainTitle(textTitle),
                   .text = {.endsWithEmptyLine = endsWithEmptyLine},
                   .firstPlayerColumn = 2,
                   .transposable = true};
}

constexpr TableInfo kMoneyInfo = AverageTableInfo("money", kAverageMoneyTitle, true);
// The report's last table: the report ends with its last line.
constexpr TableInfo kLifetimeInfo = AverageTableInfo("lifetime", kAverageLifetimeTitle, false);

}  // namespace

// Money earned per respawn in each team.
const TableEntry kAverageMoneyTable{
    kMoneyInfo, [](const TableInput& input, TableOrientation orientation, RowSink& sink) {
      EmitAverages(input, orientation, &StatsAggregate::m_dwTotalPlayersMoneyRound,
                   &PlayerStats::m_dwTotalMoneyRound, 1.0, sink);
    }};

// Seconds alive per respawn in each team.
const TableEntry kAverageLifetimeTable{
    kLifetimeInfo, [](const TableInput& input, TableOrientation orientation, RowSink& sink) {
      EmitAverages(input, orientation, &StatsAggregate::m_dwTotalPlayersAliveTime,
                   &PlayerStats::m_dwTotalAliveTime, kSecondsPerMillisecond, sink);
    }};

}  // namespace wus
