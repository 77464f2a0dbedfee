// wus_workbook_inputs golden|hostile DIR: writes the WUS files of the
// workbook checks (check_workbook.py) into DIR.
//   golden   the golden corpus of the end-to-end report;
//   hostile  a match whose player, weapon and bone names are formula-like
//            (=1+1, +7, -3, @A1), XML's own characters, control bytes,
//            0x98, a look-alike of the workbook's escape (_x0041_), numbers
//            that are names, and 1023 bytes long; it prints the bytes of
//            each such name in hex, one a line, for the check to find in
//            every output.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/golden_inputs.h"
#include "tests/test_util.h"

namespace {

// Names no output may change. None holds a tab or a line feed, which the
// text report cannot hold inside a cell.
std::vector<std::string> HostileNames() {
  std::string longName;
  while (longName.size() < 1023) longName += "\xC4\xEB\xE8\xED\xED\xEE\xE5 ";  // "Длинное "
  longName.resize(1023);
  return {
      "=1+1",
      "+7",
      "-3",
      "@A1",
      "=HYPERLINK(\"http://example.invalid\",\"x\")",
      "<b>&amp;\"'</b>",
      std::string("ctl\x01\x07\x0b\x0c\x1f\rend"),
      "a\x98z",
      "_x0041_",
      "007",
      "1e5",
      "Mr.Dot",
      " padded ",
      longName,
  };
}

wus::WusFile HostileMatch(const std::vector<std::string>& names) {
  wus::WusFile file;
  file.header = wus::MakeHeader(2);
  file.header.totalPlayersAliveTime = {9000, 0, 0};
  file.header.totalPlayersMoneyRound = {700, 0, 0};
  file.header.totalNumRespawns = {3, 0, 0};
  for (std::size_t i = 0; i < names.size(); ++i) {
    wus::WusPlayer player;
    player.record.name = names[i];
    player.record.totalShots = static_cast<std::uint32_t>(10 + i);
    player.record.totalAliveTime = {static_cast<std::uint32_t>(1000 * (i + 1)), 0, 0};
    player.record.totalMoneyRound = {static_cast<std::uint32_t>(100 + i), 0, 0};
    player.record.numRespawned = {3, 0, 0};
    // Each player's weapon is named after the player too, and hits a bone
    // of that name, so every name is also a row label and a bone column.
    wus::WusWeapon weapon = wus::test::MakeWeapon("wpn_" + std::to_string(i), names[i]);
    weapon.record.numBought = 1;
    weapon.record.numShots = 8;
    weapon.record.numHits = static_cast<std::uint32_t>(1 + i % 3);
    weapon.record.numKills = 1;
    weapon.record.buyBuckets[0][i % 4] = 1;
    weapon.hits = {
        wus::test::MakeHit({0, 0, 0}, {static_cast<float>(i), 0, 0}, true, names[i]),
        wus::test::MakeHit({0, 0, 0}, {2.5f, 0, 0}, false, "bip01_head"),
    };
    player.weapons = {weapon};
    file.players.push_back(player);
  }
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc == 3 ? argv[1] : "";
  if (kind != "golden" && kind != "hostile") {
    std::fprintf(stderr, "usage: wus_workbook_inputs golden|hostile DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[2];
  std::filesystem::create_directories(dir);
  bool ok = true;
  if (kind == "golden") {
    ok = wus::test::WriteGoldenInputs(dir);
  } else {
    const std::vector<std::string> names = HostileNames();
    ok = wus::test::WriteFileBytes(dir / "(Hostile)_(Names)_1.wus",
                                   wus::EncodeWusFile(HostileMatch(names)));
    for (const std::string& name : names) {
      for (char c : name) std::printf("%02x", static_cast<unsigned char>(c));
      std::printf("\n");
    }
  }
  if (!ok) std::fprintf(stderr, "cannot write the inputs into %s\n", argv[2]);
  return ok ? 0 : 1;
}
