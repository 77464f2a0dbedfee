// The two bone tables, hits by bone and lethal hits by bone: one column per
// bone name hit with any weapon (lethally or not, a row or not), one row
// per weapon key that contains "wpn_", a Total column that counts every hit
// of the row (hits without a bone name too) and a Total row that sums the
// rows cell by cell. Without any bone name the table is its title alone.
// Each table counts its rows one at a time from the weapons' hit summaries.
#include "report/tables/bone_tables.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "report/tables/row_builder.h"
#include "report/tables/table_list.h"
#include "report/tables/titles.h"

namespace wus {
namespace {

constexpr std::uint32_t kNoColumn = std::numeric_limits<std::uint32_t>::max();

// The columns, and the column of every id of m_BoneTexts.
struct Columns {
  std::vector<NameId> bones;
  std::vector<std::uint32_t> columnOf;
};

Columns CollectColumns(const StatsAggregate& aggregate) {
  Columns columns;
  columns.columnOf.assign(aggregate.m_BoneTexts.size(), kNoColumn);
  // The pool holds the bones of the summaries (and the empty text): once
  // that many columns are found, the rest of the walk adds none. A pool
  // with other texts is simply walked to the end.
  const std::size_t texts = aggregate.m_BoneTexts.size() - 1;
  for (const PlayerStats& player : aggregate.m_Players) {
    const auto& weapons = player.m_Weapons;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
      if (columns.bones.size() == texts) return columns;
      // Each weapon's bone list lies elsewhere on the heap: ask for the
      // next ones while this one is read.
      if (i + 2 < weapons.size()) Prefetch(weapons[i + 2].m_HitSummary.bones().data());
      weapons[i].m_HitSummary.bones().ForEach([&columns](const BoneHitCount& count) {
        if (columns.columnOf[count.bone] != kNoColumn) return;
        columns.columnOf[count.bone] = static_cast<std::uint32_t>(columns.bones.size());
        columns.bones.push_back(count.bone);
      });
    }
  }
  return columns;
}

// Which hits a table counts.
enum class BoneHits { kAll, kLethalOnly };

void EmitBones(const TableInput& input, BoneHits hits, RowSink& sink) {
  const StatsAggregate& aggregate = input.aggregate;
  const Columns columns = CollectColumns(aggregate);
  const std::size_t width = columns.bones.size();
  if (width == 0) return;
  const bool lethal = hits == BoneHits::kLethalOnly;
  RowBuilder row(sink);
  row.Reserve(width + 2);
  row.Text("");
  row.Text("Total");
  for (NameId bone : columns.bones) row.Text(ShownBoneName(aggregate.m_BoneTexts.Get(bone)));
  row.Emit(RowKind::kHeading);

  std::vector<std::uint32_t> counts(width);
  std::vector<std::uint32_t> columnTotals(width);
  std::uint32_t grandTotal = 0;
  ForEachWeaponRow(input.rows, RowKeys::kWeaponsOnly, [&](const WeaponRow& weapons) {
    std::fill(counts.begin(), counts.end(), 0u);
    std::uint32_t rowTotal = 0;
    ForEachMatchedWeapon(
        weapons, [](const WeaponStats& weapon) { return weapon.m_HitSummary.bones().data(); },
        [&](const WeaponStats& weapon) {
          const HitSummary& summary = weapon.m_HitSummary;
          AddTo(rowTotal, lethal ? summary.lethalHitCount() : summary.hitCount());
          summary.bones().ForEach([&](const BoneHitCount& count) {
            AddTo(counts[columns.columnOf[count.bone]], lethal ? count.lethalHits : count.hits);
          });
        });
    AddTo(grandTotal, rowTotal);
    row.Text(weapons.label);
    row.Count(rowTotal);
    Cell* cell = row.Extend(width);
    for (std::size_t b = 0; b < width; ++b) {
      AddTo(columnTotals[b], counts[b]);
      *cell++ = Cell::Count(counts[b], counts[b] != 0);
    }
    row.Emit(RowKind::kData, weapons.keyIndex);
  });
  row.Text("Total");
  row.Count(grandTotal);
  for (std::uint32_t total : columnTotals) row.Count(total, total != 0);
  row.Emit(RowKind::kTotal);
}

constexpr TableInfo BoneTableInfo(std::string_view id, std::string_view textTitle) {
  return TableInfo{.id = id,
                   .textTitle = textTitle,
                   .title = PlainTitle(textTitle),
                   .text = {.headingEndsWithTab = false}};
}

constexpr TableInfo kHitsByBoneInfo = BoneTableInfo("bones", kHitsByBoneTitle);
constexpr TableInfo kLethalHitsByBoneInfo = BoneTableInfo("lethalBones", kLethalHitsByBoneTitle);

}  // namespace

std::vector<NameId> BoneColumns(const StatsAggregate& aggregate) {
  return CollectColumns(aggregate).bones;
}

std::string_view ShownBoneName(std::string_view name) {
  return name.find("bip01_") == std::string_view::npos ? name : name.substr(6);
}

// Every hit of each weapon row by the bone it hit.
const TableEntry kHitsByBoneTable{kHitsByBoneInfo,
                                  [](const TableInput& input, TableOrientation, RowSink& sink) {
                                    EmitBones(input, BoneHits::kAll, sink);
                                  }};

// The lethal hits of each weapon row by bone.
const TableEntry kLethalHitsByBoneTable{
    kLethalHitsByBoneInfo, [](const TableInput& input, TableOrientation, RowSink& sink) {
      EmitBones(input, BoneHits::kLethalOnly, sink);
    }};

}  // namespace wus
