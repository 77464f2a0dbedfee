// The two bone tables (all hits by bone, lethal hits by bone): their
// columns, rows, Total column and Total row, and the bone list they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/tables/bone_tables.h"
#include "report/tables/titles.h"
#include "report/text/sections.h"
#include "tests/hit_aggregate.h"
#include "tests/test_util.h"

namespace wus::test {
namespace {

// One table-driven case: the weapons fed to the aggregate and the exact text each writer must emit
// after its title; an empty string means the writer puts out the title alone, as the first two
// cases show.
struct BoneCase {
  const char* name;
  std::vector<TestWeapon> weapons;
  std::string hitsTable;    // the hits table after its title
  std::string lethalTable;  // the lethal table after its title
};

// Trace of the last case: wpn_a from P1 and P2 merge into one row labelled A2 with b 2, a 1, d 1,
// total 4; the knife adds column c but no row, so the Total row is 4 + 1 (B) + 0 (C) = 5 and
// column c stays 0.
TEST(BoneTablesTest, CountHitsPerBoneColumn) {
  const std::vector<BoneCase> cases = {
      {"no hits at all", {{"P", "wpn_a", "A", {}}}, "", ""},
      {"no hit has a bone name",
       {{"P", "wpn_a", "A", {HitAt(1, true), HitAt(2)}}, {"Q", "knife", "K", {HitAt(1, true)}}},
       "",
       ""},
      // Case-sensitive; the label and the names keep "." and "%".
      {"bip01_ anywhere in the name cuts its first six characters",
       {{"P",
         "wpn_a",
         "A.1%d",
         {BoneHit("xbip01_foot"), BoneHit("Head"), BoneHit("bip01_"), BoneHit("Bip01_Arm"),
          BoneHit("bip01_arm"), BoneHit("bip01_bip01_hand"), BoneHit("bip01_l.arm%s", true)}}},
       "\tTotal\t_foot\tHead\t\tBip01_Arm\tarm\tbip01_hand\tl.arm%s\n"
       "A.1%d\t7\t1\t1\t1\t1\t1\t1\t1\t\nTotal\t7\t1\t1\t1\t1\t1\t1\t1\t\n\n",
       "\tTotal\t_foot\tHead\t\tBip01_Arm\tarm\tbip01_hand\tl.arm%s\n"
       "A.1%d\t1\t0\t0\t0\t0\t0\t0\t1\t\nTotal\t1\t0\t0\t0\t0\t0\t0\t1\t\n\n"},
      {"no key contains wpn_",
       {{"P", "knife", "Knife", {BoneHit("bip01_head", true)}}},
       "\tTotal\thead\nTotal\t0\t0\t\n\n",
       "\tTotal\thead\nTotal\t0\t0\t\n\n"},
      {"columns by first appearance over players, weapons and hits; rows sum the players",
       {{"P1", "knife", "Knife", {BoneHit("c")}},
        {"P1", "wpn_a", "A1", {BoneHit("b", true), BoneHit("a")}},
        {"P2", "wpn_a", "A2", {BoneHit("d"), BoneHit("b")}},
        {"P2", "wpn_b", "B", {BoneHit("a", true)}},
        {"P3", "wpn_c", "C", {}}},
       "\tTotal\tc\tb\ta\td\nA2\t4\t0\t2\t1\t1\t\nB\t1\t0\t0\t1\t0\t\nC\t0\t0\t0\t0\t0\t\n"
       "Total\t5\t0\t2\t2\t1\t\n\n",
       "\tTotal\tc\tb\ta\td\nA2\t1\t0\t1\t0\t0\t\nB\t1\t0\t0\t1\t0\t\nC\t0\t0\t0\t0\t0\t\n"
       "Total\t2\t0\t1\t1\t0\t\n\n"},
  };
  for (const BoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    StatsAggregate aggregate;
    AddWeapons(aggregate, c.weapons);
    // Each writer's output is compared whole, title included, so a stray cell or a missing
    // trailing tab on any row fails the case.
    EXPECT_EQ(WriteToString(WriteHitsByBoneTable, aggregate), kHitsByBoneTitle + c.hitsTable);
    EXPECT_EQ(WriteToString(WriteLethalHitsByBoneTable, aggregate),
              kLethalHitsByBoneTitle + c.lethalTable);
  }
}

// The column count is not capped: 1100 distinct bones must give 1100 columns in first-appearance
// order.
TEST(BoneTablesTest, HasNoLimitOnTheNumberOfBones) {
  constexpr int kBones = 1100;
  TestWeapon weapon{"P", "wpn_a", "A", {}};
  std::string heading = "\tTotal";
  std::string hitCells;
  std::string lethalCells;
  for (int bone = 0; bone < kBones; ++bone) {
    weapon.hits.push_back(BoneHit(std::to_string(bone)));
    heading += "\t" + std::to_string(bone);
    hitCells += bone == kBones - 1 ? "2\t" : "1\t";
    lethalCells += bone == kBones - 1 ? "1\t" : "0\t";
  }
  // A second, lethal hit on the last bone adds no column, so that cell reads 2, the row total is
  // 1101, and the lethal row holds a single 1 in the last column.
  weapon.hits.push_back(BoneHit(std::to_string(kBones - 1), true));
  StatsAggregate aggregate;
  AddWeapons(aggregate, {weapon});
  const std::string hits = std::to_string(kBones + 1) + "\t" + hitCells;
  EXPECT_EQ(WriteToString(WriteHitsByBoneTable, aggregate),
            kHitsByBoneTitle + heading + "\nA\t" + hits + "\nTotal\t" + hits + "\n\n");
  EXPECT_EQ(WriteToString(WriteLethalHitsByBoneTable, aggregate),
            kLethalHitsByBoneTitle + heading + "\nA\t1\t" + lethalCells + "\nTotal\t1\t" +
                lethalCells + "\n\n");
  // BoneColumns counts distinct bones, 1100, not the 1101 hits.
  EXPECT_EQ(BoneColumns(aggregate).size(), static_cast<std::size_t>(kBones));
}

// The columns are the bones in first-appearance order, whatever else the
// bone pool holds, and writing a table leaves nothing behind for the next.
TEST(BoneTablesTest, BothTablesCollectTheSameColumnsAfreshEachTime) {
  StatsAggregate aggregate;
  // Interned before any hit and never hit, so it must stay out of the columns even though the pool
  // holds it.
  const NameId spine = aggregate.m_BoneTexts.Intern("bip01_spine");  // hit by nobody
  AddWeapons(aggregate, {{"P", "wpn_a", "A", {BoneHit("bip01_head", true), BoneHit("arm")}}});
  // Interning a text already in the pool must return its existing id, which lets the test fetch
  // the ids AddWeapons created and compare them with the columns.
  const NameId head = aggregate.m_BoneTexts.Intern("bip01_head");
  const NameId arm = aggregate.m_BoneTexts.Intern("arm");
  EXPECT_NE(spine, head);
  EXPECT_EQ(BoneColumns(aggregate), (std::vector<NameId>{head, arm}));

  const std::string hits =
      kHitsByBoneTitle + std::string("\tTotal\thead\tarm\nA\t2\t1\t1\t\nTotal\t2\t1\t1\t\n\n");
  const std::string lethal = kLethalHitsByBoneTitle +
                             std::string("\tTotal\thead\tarm\nA\t1\t1\t0\t\nTotal\t1\t1\t0\t\n\n");
  // Writing each table twice must give the same text; the second round fails if writing leaves
  // columns or counts behind in the aggregate.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(WriteToString(WriteHitsByBoneTable, aggregate), hits);
    EXPECT_EQ(WriteToString(WriteLethalHitsByBoneTable, aggregate), lethal);
  }
}

}  // namespace
}  // namespace wus::test
