// Record-level reads of the WUS format.
#include "stats/wus_records.h"

namespace wus {

RawTriple ReadTriple(ByteReader& in) {
  RawTriple triple;
  for (auto& value : triple) value = in.ReadU32();
  return triple;
}

void ReadPlayerRecord(ByteReader& in, WusPlayerRecord* player, std::size_t maxTextLength) {
  player->name.assign(in.ReadText(maxTextLength));
  player->totalShots = in.ReadU32();
  player->totalAliveTime = ReadTriple(in);
  player->totalMoneyRound = ReadTriple(in);
  player->numRespawned = ReadTriple(in);
  player->numWeapons = in.ReadU32();
}

void ReadWeaponRecord(ByteReader& in, WusWeaponRecord* weapon,
                      std::span<unsigned char, kWeaponFixedBytes> raw, std::size_t maxTextLength) {
  weapon->id.assign(in.ReadText(maxTextLength));
  weapon->displayName.assign(in.ReadText(maxTextLength));
  // The counters, the purchase buckets and the hit count: 108 numbers read
  // at once.
  in.ReadBytes(raw.data(), raw.size());
  const unsigned char* p = raw.data();
  // The five counters lie at byte offsets 0, 4, 8, 12 and 16 of the fixed part.
  weapon->numBought = DecodeU32(p);
  weapon->auxCount = DecodeU32(p + 4);
  weapon->numShots = DecodeU32(p + 8);
  weapon->numHits = DecodeU32(p + 12);
  weapon->numKills = DecodeU32(p + 16);
  // The hit count follows the 408 bucket bytes: offset 20 + 408 = 428, the last 4 of the 432 fixed
  // bytes.
  weapon->numHitRecords = DecodeU32(p + kWeaponBucketsOffset + kWeaponBucketsBytes);
}

void ReadWeaponRecord(ByteReader& in, WusWeaponRecord* weapon, std::size_t maxTextLength) {
  std::array<unsigned char, kWeaponFixedBytes> raw;
  // The shared overload fills everything but buyBuckets; they are decoded here from the bytes it
  // left in raw.
  ReadWeaponRecord(in, weapon, raw, maxTextLength);
  // Buckets start at byte 20, all 34 of team 0 first, so [t][b] lies at 20 + 4 * (34t + b); [1][0]
  // is at 156.
  const unsigned char* p = raw.data() + kWeaponBucketsOffset;
  for (auto& team : weapon->buyBuckets) {
    for (auto& bucket : team) {
      bucket = DecodeU32(p);
      p += 4;
    }
  }
}

void ReadHitRecord(ByteReader& in, std::uint32_t version, WusHitRecord* hit,
                   std::size_t maxTextLength) {
  HitFixedPart fixed = ReadHitFixedPart(in);
  hit->pos1 = fixed.pos1;
  hit->pos2 = fixed.pos2;
  hit->code = fixed.code;
  hit->lethal = fixed.lethal;
  hit->text.assign(in.ReadText(maxTextLength));
  // Older versions carry no bone name; clearing it keeps a record passed in again from holding one
  // from an earlier read.
  if (version >= kFirstVersionWithBoneNames) {
    hit->boneName.assign(in.ReadText(maxTextLength));
  } else {
    hit->boneName.clear();
  }
}

}  // namespace wus
