// What the two bone tables share beyond their rows: their columns, every
// bone name hit with any weapon, and how a bone name is shown.
#pragma once

#include <string_view>
#include <vector>

#include "stats/model.h"

namespace wus {

// Returns the bone columns: every bone of every weapon's summary (ids of
// aggregate.m_BoneTexts), in order of first appearance over the players,
// then their weapons, then that weapon's bones; each once.
std::vector<NameId> BoneColumns(const StatsAggregate& aggregate);

// Returns `name` as the bone tables show it: without its first six
// characters when it contains "bip01_" anywhere, otherwise whole.
std::string_view ShownBoneName(std::string_view name);

}  // namespace wus
