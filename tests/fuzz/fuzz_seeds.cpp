// The seed inputs of the fuzz targets, built with EncodeWusFile.
#include "tests/fuzz/fuzz_seeds.h"

#include <cmath>
#include <limits>

#include "stats/wus_file.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/run_check.h"

namespace wus::fuzz {
namespace {

WusHitRecord Hit(std::array<float, 3> from, std::array<float, 3> to, bool lethal, std::string bone,
                 std::string text = "") {
  WusHitRecord hit;
  hit.pos1 = from;
  hit.pos2 = to;
  hit.lethal = lethal ? 1 : 0;
  // Every hit gets the same code, 7.
  hit.code = 7;
  hit.boneName = std::move(bone);
  hit.text = std::move(text);
  return hit;
}

WusWeapon Weapon(std::string id, std::string displayName, std::uint32_t bought,
                 std::uint32_t kills) {
  WusWeapon weapon;
  weapon.record.id = std::move(id);
  weapon.record.displayName = std::move(displayName);
  weapon.record.numBought = bought;
  // Shots and hits scale with bought: for example, bought 3 gives 120 shots and 27 hits. bought 0
  // gives neither, yet kills can still be set.
  weapon.record.numShots = 40 * bought;
  weapon.record.numHits = 9 * bought;
  weapon.record.numKills = kills;
  // Places bought in one bucket picked from bought: bought 3 goes to [0][3], bought 5 to [2][5],
  // and bought 0 stores 0 in [0][0].
  weapon.record.buyBuckets[bought % 3][bought % 34] = bought;
  return weapon;
}

WusPlayer Player(std::string name, std::uint32_t team, std::vector<WusWeapon> weapons) {
  WusPlayer player;
  player.record.name = std::move(name);
  player.record.totalShots = 120;
  // Only the given team index gets alive time, money and respawns; the other two stay 0.
  player.record.totalAliveTime[team] = 95000;
  player.record.totalMoneyRound[team] = 3100;
  player.record.numRespawned[team] = 4;
  player.weapons = std::move(weapons);
  return player;
}

// A small match: players that fold to one name, a weapon known under two
// identifiers, items without "wpn_", hits at several ranges and bones.
WusFile Match(std::uint32_t version) {
  WusFile file;
  file.header = MakeHeader(version);
  // Team 0 holds the two team-0 players at 95000 each; team 1 holds the one team-1 player.
  file.header.totalPlayersAliveTime = {190000, 95000, 0};
  // The cast turns -400 into 4294966896, unlike the 3100 of the team-1 player.
  file.header.totalPlayersMoneyRound = {6200, static_cast<std::uint32_t>(-400), 0};
  // Twice 4 respawns for team 0, and 4 for team 1.
  file.header.totalNumRespawns = {8, 4, 0};
  WusWeapon ak = Weapon("wpn_ak47", "AK-47", 3, 2);
  // The ranges are 5, about 401.1 and 0, the last hit starting and ending at the same point.
  ak.hits = {Hit({0, 0, 0}, {3, 4, 0}, true, "bip01_head"),
             Hit({10, 10, 0}, {410, 10, 30}, false, "bip01_spine", "ricochet"),
             Hit({-5, 2, 1}, {-5, 2, 1}, false, "bip01_l_arm")};
  // The display name carries a printf conversion, "%s".
  WusWeapon m4 = Weapon("wpn_m4", "M4 5.56%s", 1, 0);
  // 1199 units apart.
  m4.hits = {Hit({1, 1, 1}, {1200, 1, 1}, true, "bip01_head")};
  WusWeapon alias = Weapon("wpn_ak47_gold", "AK-47", 1, 1);
  alias.hits = {Hit({0, 0, 0}, {0, 60, 0}, true, "bip01_neck")};
  // m4 is shared by "Bob" and "BOB", and alias has the same display name as ak under another
  // identifier.
  file.players = {
      Player("Bob", 0, {ak, m4, Weapon("grenade", "Grenade", 2, 0)}),
      Player("\xc8\xe2\xe0\xed", 1, {Weapon("medkit", "Medkit", 5, 0), alias}),
      Player("BOB", 0, {m4, Weapon("wpn_knife", "wpn_knife", 0, 1)}),
  };
  return file;
}

// Hits with every kind of float: NaN, infinities, denormals, huge, -0.
WusFile Floats() {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float denormal = std::numeric_limits<float>::denorm_min();
  const float huge = std::numeric_limits<float>::max();
  WusFile file;
  file.header = MakeHeader(2);
  WusWeapon weapon = Weapon("wpn_odd", "Odd", 1, 1);
  weapon.hits = {Hit({nan, 0, 0}, {0, 0, 0}, true, "bip01_head"),
                 Hit({0, 0, 0}, {inf, -inf, 0}, false, "bip01_head"),
                 Hit({-1e38f, 0, 0}, {1e38f, 1e38f, 1e38f}, true, "bip01_spine"),
                 Hit({huge, huge, huge}, {-huge, -huge, -huge}, false, "bip01_spine"),
                 Hit({denormal, -denormal, 0}, {-0.0f, 0, denormal}, true, ""),
                 Hit({0, 0, 0}, {0, 0, 2.5e9f}, false, "bip01_r_leg")};
  file.players = {Player("Floaty", 2, {weapon})};
  return file;
}

// The longest texts, and texts of every byte but zero.
WusFile Names() {
  std::string allBytes;
  // All 255 non-zero byte values, 1 through 255, in order.
  for (int c = 1; c < 256; ++c) allBytes.push_back(static_cast<char>(c));
  WusFile file;
  file.header = MakeHeader(2);
  // The identifier is 259 bytes long, and the display name is 1100 characters.
  WusWeapon weapon = Weapon("wpn_" + allBytes, std::string(1100, 'd'), 1, 1);
  // The hit's bone name is every non-zero byte, and its text is 1030 characters.
  weapon.hits = {Hit({0, 0, 0}, {1, 1, 1}, true, allBytes, std::string(1030, 't'))};
  // The second player has no weapons at all.
  file.players = {Player(std::string(1100, 'n'), 0, {weapon}), Player(allBytes, 1, {})};
  return file;
}

std::string Bytes(const WusFile& file) { return EncodeWusFile(file); }

}  // namespace

std::vector<Seed> LoadSeeds() {
  std::string match2 = Bytes(Match(2));
  // A version-2 header with no players is the base for a count that promises records which never
  // follow.
  std::string huge = Bytes(WusFile{MakeHeader(2), {}});
  huge.replace(44, 4, "\x00\x28\x6b\xee", 4);  // NumPlayers 4000000000, nothing behind
  std::string version3 = match2;
  // One byte of the version-2 match is changed; the rest stay as written.
  version3[4] = 3;
  return {
      {"empty.wus", Bytes(WusFile{MakeHeader(0), {}})},
      {"match-v0.wus", Bytes(Match(0))},
      {"match-v1.wus", Bytes(Match(1))},
      {"match-v2.wus", match2},
      {"floats.wus", Bytes(Floats())},
      {"names.wus", Bytes(Names())},
      {"cut-in-weapon.wus", match2.substr(0, 700)},
      {"cut-in-hit.wus", match2.substr(0, match2.size() - 5)},
      {"huge-count.wus", huge},
      {"version3.wus", version3},
      {"not-wus.wus", "WUS " + match2.substr(4, 60)},
  };
}

std::vector<Seed> MergeSeeds() {
  std::vector<Seed> load = LoadSeeds();
  // Returns an empty string for an unknown name; every name used below is one of LoadSeeds.
  auto bytes = [&load](const std::string& name) {
    for (const Seed& seed : load) {
      if (seed.name == name) return seed.bytes;
    }
    return std::string();
  };
  return {
      {"match-v2+v1.merge", JoinMergeInput({bytes("match-v2.wus"), bytes("match-v1.wus")})},
      {"three.merge",
       JoinMergeInput({bytes("match-v0.wus"), bytes("floats.wus"), bytes("names.wus")})},
      {"rejected-first.merge",
       JoinMergeInput({bytes("not-wus.wus"), bytes("match-v2.wus"), bytes("cut-in-hit.wus")})},
      {"twice.merge", JoinMergeInput({bytes("match-v2.wus"), bytes("match-v2.wus")})},
  };
}

// A crowd: enough players and weapons that a small loading budget cuts the
// file into many pieces, one player's weapons among them.
static WusFile Crowd() {
  WusFile file = Match(2);
  // A copy rather than a reference, because push_back into file.players may reallocate and leave a
  // reference dangling.
  const WusPlayer model = file.players[0];
  for (int i = 0; i < 12; ++i) {
    WusPlayer player = model;
    // i % 9 repeats "p0" to "p2" for i 9 to 11, so the 12 copies use 9 names, for 15 players in
    // all.
    player.record.name = "p" + std::to_string(i % 9);
    // Cycles through ak, m4 and grenade, adding a weapon the copy already has from the model.
    player.weapons.push_back(model.weapons[static_cast<std::size_t>(i) % model.weapons.size()]);
    file.players.push_back(player);
  }
  return file;
}

std::vector<Seed> RunSeeds() {
  std::vector<Seed> load = LoadSeeds();
  auto bytes = [&load](const std::string& name) {
    for (const Seed& seed : load) {
      if (seed.name == name) return seed.bytes;
    }
    return std::string();
  };
  // Encoded once and used twice in output.run and twice in crowd.run.
  const std::string crowd = Bytes(Crowd());
  return {
      {"three.run", JoinRunInput("a.wus b.wus c.wus", {bytes("match-v2.wus"), bytes("match-v1.wus"),
                                                       bytes("floats.wus")})},
      {"html-jobs.run",
       JoinRunInput("-j4 --html a.wus b.wus a.wus", {bytes("match-v0.wus"), bytes("names.wus")})},
      {"strict-skipped.run",
       JoinRunInput("-q --strict -j2 a.wus missing.wus b.wus c.wus",
                    {bytes("match-v2.wus"), bytes("not-wus.wus"), bytes("cut-in-hit.wus")})},
      {"output.run", JoinRunInput("-o out.txt --jobs=3 a.wus b.wus c.wus d.wus",
                                  {crowd, bytes("match-v2.wus"), crowd, bytes("huge-count.wus")})},
      {"crowd.run", JoinRunInput("-j3 --html -o report.txt a.wus a.wus b.wus", {crowd, crowd})},
      {"usage.run", JoinRunInput("-j 257 a.wus", {bytes("match-v2.wus")})},
  };
}

}  // namespace wus::fuzz
