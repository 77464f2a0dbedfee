// The shape shared by the tables with one column per player (the weapon
// tables, the per-team averages): a heading row with an empty cell over
// the labels, the caption of the overall column, then every player's name
// in m_Players order. Such a table can also be emitted with its players as
// rows: a heading row of the report's row labels, a row of the overall
// figures under the caption, then one row per player.
#pragma once

#include <string_view>

#include "report/tables/row_builder.h"
#include "stats/model.h"

namespace wus {

// Emits the heading row "", `caption`, each player's name.
void EmitPlayerHeading(const StatsAggregate& aggregate, std::string_view caption, RowBuilder& row);

}  // namespace wus
