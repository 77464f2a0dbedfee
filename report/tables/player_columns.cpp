// The heading row of the tables with a column per player.
#include "report/tables/player_columns.h"

namespace wus {

void EmitPlayerHeading(const StatsAggregate& aggregate, std::string_view caption, RowBuilder& row) {
  row.Reserve(aggregate.m_Players.size() + 2);
  row.Text("");
  row.Text(caption);
  for (const PlayerStats& player : aggregate.m_Players) row.Text(player.m_Name);
  row.Emit(RowKind::kHeading);
}

}  // namespace wus
