// Two tables of the page that read the bone names as parts of a body:
//  - boneLabels: one row per bone column of the bone tables, in their
//    order: the name as they show it, its Russian name (the shown name
//    itself for an identifier not known here) and, for a known bone, the
//    part of the body figure it belongs to;
//  - bodyParts: one row per weapon key that contains "wpn_": the hits with
//    a bone name, then the hits on each part of the figure and on the bones
//    of no part, then each of these as a percentage of the hits with a bone
//    name (absent where 0).
// Known identifiers are those of the "bip01_" skeleton as the bone tables
// show them (without the prefix), matched exactly; a finger or toe bone is
// known by its prefix ("l_finger", "r_toe", ...). Sums are 32-bit and wrap.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/tables/bone_tables.h"
#include "report/tables/row_builder.h"
#include "report/tables/table_list.h"

namespace wus {
namespace {

// The parts of the page's body figure, in the order of its elements'
// data-part attributes (page.html), then the bones of no part. Code page
// 1251.
constexpr std::array<std::string_view, 17> kPartNames = {
    "\xc3\xee\xeb\xee\xe2\xe0",                        // "Голова"
    "\xd8\xe5\xff",                                    // "Шея"
    "\xc3\xf0\xf3\xe4\xfc \xe8 \xe6\xe8\xe2\xee\xf2",  // "Грудь и живот"
    "\xd2\xe0\xe7",                                    // "Таз"
    "\xcf\xf0\xe0\xe2\xee\xe5 \xef\xeb\xe5\xf7\xee",   // "Правое плечо"
    "\xcb\xe5\xe2\xee\xe5 \xef\xeb\xe5\xf7\xee",       // "Левое плечо"
    "\xcf\xf0\xe0\xe2\xee\xe5 \xef\xf0\xe5\xe4\xef\xeb\xe5\xf7\xfc\xe5",  // "Правое предплечье"
    "\xcb\xe5\xe2\xee\xe5 \xef\xf0\xe5\xe4\xef\xeb\xe5\xf7\xfc\xe5",  // "Левое предплечье"
    "\xcf\xf0\xe0\xe2\xe0\xff \xea\xe8\xf1\xf2\xfc",                  // "Правая кисть"
    "\xcb\xe5\xe2\xe0\xff \xea\xe8\xf1\xf2\xfc",                      // "Левая кисть"
    "\xcf\xf0\xe0\xe2\xee\xe5 \xe1\xe5\xe4\xf0\xee",                  // "Правое бедро"
    "\xcb\xe5\xe2\xee\xe5 \xe1\xe5\xe4\xf0\xee",                      // "Левое бедро"
    "\xcf\xf0\xe0\xe2\xe0\xff \xe3\xee\xeb\xe5\xed\xfc",              // "Правая голень"
    "\xcb\xe5\xe2\xe0\xff \xe3\xee\xeb\xe5\xed\xfc",                  // "Левая голень"
    "\xcf\xf0\xe0\xe2\xe0\xff \xf1\xf2\xee\xef\xe0",                  // "Правая стопа"
    "\xcb\xe5\xe2\xe0\xff \xf1\xf2\xee\xef\xe0",                      // "Левая стопа"
    "\xcf\xf0\xee\xf7\xe8\xe5 \xea\xee\xf1\xf2\xe8",                  // "Прочие кости"
};
constexpr std::uint32_t kOtherPart = kPartNames.size() - 1;

enum Part : std::uint32_t {
  kHead,
  kNeck,
  kTorso,
  kPelvis,
  kRightUpperArm,
  kLeftUpperArm,
  kRightForearm,
  kLeftForearm,
  kRightHand,
  kLeftHand,
  kRightThigh,
  kLeftThigh,
  kRightCalf,
  kLeftCalf,
  kRightFoot,
  kLeftFoot,
};

struct KnownBone {
  std::string_view id;     // as the bone tables show it
  std::string_view label;  // code page 1251
  Part part;
};

constexpr KnownBone kKnownBones[] = {
    {"head", kPartNames[kHead], kHead},
    {"neck", kPartNames[kNeck], kNeck},
    {"spine", "\xc6\xe8\xe2\xee\xf2", kTorso},                     // "Живот"
    {"spine1", "\xc6\xe8\xe2\xee\xf2, \xe2\xe5\xf0\xf5", kTorso},  // "Живот, верх"
    {"spine2", "\xc3\xf0\xf3\xe4\xfc", kTorso},                    // "Грудь"
    {"spine3", "\xc3\xf0\xf3\xe4\xfc, \xe2\xe5\xf0\xf5", kTorso},  // "Грудь, верх"
    {"pelvis", kPartNames[kPelvis], kPelvis},
    {"r_clavicle", "\xcf\xf0\xe0\xe2\xe0\xff \xea\xeb\xfe\xf7\xe8\xf6\xe0",  // "Правая ключица"
     kRightUpperArm},
    {"l_clavicle", "\xcb\xe5\xe2\xe0\xff \xea\xeb\xfe\xf7\xe8\xf6\xe0",  // "Левая ключица"
     kLeftUpperArm},
    {"r_upperarm", kPartNames[kRightUpperArm], kRightUpperArm},
    {"l_upperarm", kPartNames[kLeftUpperArm], kLeftUpperArm},
    {"r_forearm", kPartNames[kRightForearm], kRightForearm},
    {"l_forearm", kPartNames[kLeftForearm], kLeftForearm},
    {"r_hand", kPartNames[kRightHand], kRightHand},
    {"l_hand", kPartNames[kLeftHand], kLeftHand},
    {"r_thigh", kPartNames[kRightThigh], kRightThigh},
    {"l_thigh", kPartNames[kLeftThigh], kLeftThigh},
    {"r_calf", kPartNames[kRightCalf], kRightCalf},
    {"l_calf", kPartNames[kLeftCalf], kLeftCalf},
    {"r_foot", kPartNames[kRightFoot], kRightFoot},
    {"l_foot", kPartNames[kLeftFoot], kLeftFoot},
};

// Fingers and toes: the prefix, then a number or nothing.
constexpr KnownBone kKnownPrefixes[] = {
    {"r_finger", kPartNames[kRightHand], kRightHand},
    {"l_finger", kPartNames[kLeftHand], kLeftHand},
    {"r_toe", kPartNames[kRightFoot], kRightFoot},
    {"l_toe", kPartNames[kLeftFoot], kLeftFoot},
};
constexpr char kDigitSuffix[] = ", \xef\xe0\xeb\xe5\xf6 ";      // ", палец "
constexpr char kDigitsSuffix[] = ", \xef\xe0\xeb\xfc\xf6\xfb";  // ", пальцы"

struct BoneDescription {
  std::string label;
  std::uint32_t part = kOtherPart;
};

// Returns the Russian name and the part of the bone the bone tables show as
// `shown`; an unknown one keeps its name and belongs to no part.
BoneDescription DescribeBone(std::string_view shown) {
  for (const KnownBone& bone : kKnownBones) {
    if (shown == bone.id) return {std::string(bone.label), bone.part};
  }
  for (const KnownBone& bone : kKnownPrefixes) {
    if (!shown.starts_with(bone.id)) continue;
    const std::string_view digit = shown.substr(bone.id.size());
    if (digit.find_first_not_of("0123456789") != std::string_view::npos) break;
    std::string label(bone.label);
    label += digit.empty() ? kDigitsSuffix : kDigitSuffix;
    label += digit;
    return {label, bone.part};
  }
  return {std::string(shown), kOtherPart};
}

// Per bone column: shown name, Russian name, part (absent: none).
void EmitBoneLabels(const TableInput& input, TableOrientation, RowSink& sink) {
  const StatsAggregate& aggregate = input.aggregate;
  RowBuilder row(sink);
  row.Text("");
  row.Text("\xcd\xe0\xe7\xe2\xe0\xed\xe8\xe5");       // "Название"
  row.Text("\xd7\xe0\xf1\xf2\xfc \xf2\xe5\xeb\xe0");  // "Часть тела"
  row.Emit(RowKind::kHeading);
  const std::vector<NameId> bones = BoneColumns(aggregate);
  for (std::uint32_t b = 0; b < bones.size(); ++b) {
    const std::string_view shown = ShownBoneName(aggregate.m_BoneTexts.Get(bones[b]));
    const BoneDescription bone = DescribeBone(shown);
    row.Text(shown);
    row.Text(bone.label);
    row.Count(bone.part, bone.part != kOtherPart);
    row.Emit(RowKind::kData, b);
  }
}

// Per weapon row: bone hits, hits per part, share of each part in percent.
void EmitBodyParts(const TableInput& input, TableOrientation, RowSink& sink) {
  const StatsAggregate& aggregate = input.aggregate;
  std::vector<std::uint8_t> partOf(aggregate.m_BoneTexts.size());
  for (NameId id = 0; id < partOf.size(); ++id) {
    partOf[id] =
        static_cast<std::uint8_t>(DescribeBone(ShownBoneName(aggregate.m_BoneTexts.Get(id))).part);
  }
  RowBuilder row(sink);
  row.Text("");
  row.Text("\xcf\xee \xea\xee\xf1\xf2\xff\xec");  // "По костям"
  for (std::string_view name : kPartNames) row.Text(name);
  std::vector<std::string> shareHeadings;
  for (std::string_view name : kPartNames) {
    shareHeadings.push_back("\xc4\xee\xeb\xff, %: " + std::string(name));  // "Доля, %: "
  }
  for (const std::string& heading : shareHeadings) row.Text(heading);
  row.Emit(RowKind::kHeading);
  ForEachWeaponRow(input.rows, RowKeys::kWeaponsOnly, [&](const WeaponRow& weapons) {
    std::array<std::uint32_t, kPartNames.size()> parts{};
    std::uint32_t boneHits = 0;
    ForEachMatchedWeapon(
        weapons, [](const WeaponStats& weapon) { return weapon.m_HitSummary.bones().data(); },
        [&](const WeaponStats& weapon) {
          weapon.m_HitSummary.bones().ForEach([&](const BoneHitCount& count) {
            AddTo(parts[partOf[count.bone]], count.hits);
            AddTo(boneHits, count.hits);
          });
        });
    row.Text(weapons.label);
    row.Count(boneHits);
    for (std::uint32_t hits : parts) row.Count(hits, hits != 0);
    for (std::uint32_t hits : parts) row.Ratio(100.0 * Ratio(hits, boneHits), hits != 0);
    row.Emit(RowKind::kData, weapons.keyIndex);
  });
}

constexpr TableInfo PageTableInfo(std::string_view id, std::string_view title) {
  return TableInfo{.id = id, .textTitle = title, .title = title, .text = {}, .inReport = false};
}

constexpr TableInfo kBoneLabelsInfo =
    PageTableInfo("boneLabels", "\xca\xee\xf1\xf2\xe8");  // "Кости"
constexpr TableInfo kBodyPartsInfo =
    PageTableInfo("bodyParts",
                  "\xcf\xee\xef\xe0\xe4\xe0\xed\xe8\xff \xef\xee \xf7\xe0\xf1\xf2\xff\xec "
                  "\xf2\xe5\xeb\xe0");  // "Попадания по частям тела"

}  // namespace

const TableEntry kBoneLabelsTable{kBoneLabelsInfo, &EmitBoneLabels};
const TableEntry kBodyPartsTable{kBodyPartsInfo, &EmitBodyParts};

}  // namespace wus
