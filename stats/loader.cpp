// Merging one file's records, with the console trace.
#include "stats/loader.h"

#include <algorithm>
#include <cassert>

#include "text/log.h"

namespace wus {
namespace {

template <typename T>
void AddTriple(std::array<T, kNumTeams>& sums, const RawTriple& values) {
  for (std::size_t team = 0; team < kNumTeams; ++team) AddTo(sums[team], values[team]);
}

// Logs `prefix` and the three sums, as "%d, %d, %d\n".
void LogTriple(std::string_view prefix, const TeamCounters& sums) {
  LogNumbers(prefix, AsSigned(sums[0]), AsSigned(sums[1]), AsSigned(sums[2]));
}

void LogTriple(std::string_view prefix, const TeamMoney& sums) {
  LogNumbers(prefix, sums[0], sums[1], sums[2]);
}

// Adds the records of one piece. Its bone texts are interned in the
// aggregate's pool up front: every one of them belongs to a hit the merge
// adds, and the ids only name texts (no output depends on their order).
class Merger {
 public:
  Merger(const FileRecords& records, StatsAggregate& aggregate, std::vector<NameId>& boneIds,
         BoneSlots& boneSlots)
      : records_(records), aggregate_(aggregate), boneIds_(boneIds), boneSlots_(boneSlots) {
    boneIds_.assign(records.bones.size(), NamePool::kEmpty);
    for (NameId local = 1; local < boneIds_.size(); ++local) {
      boneIds_[local] = aggregate_.m_BoneTexts.Intern(records_.bones.Get(local));
    }
  }

  void MergeHeader() {
    const WusHeader& header = records_.header;
    AddTriple(aggregate_.m_dwTotalPlayersAliveTime, header.totalPlayersAliveTime);
    LogTriple("\tm_dwTotalPlayersAliveTime - ", aggregate_.m_dwTotalPlayersAliveTime);
    AddTriple(aggregate_.m_dwTotalPlayersMoneyRound, header.totalPlayersMoneyRound);
    LogTriple("\tm_dwTotalPlayersMoneyRound - ", aggregate_.m_dwTotalPlayersMoneyRound);
    AddTriple(aggregate_.m_dwTotalNumRespawns, header.totalNumRespawns);
    LogTriple("\tm_dwTotalNumRespawns - ", aggregate_.m_dwTotalNumRespawns);
    LogNumber("\tNumPlayers - ", AsSigned(header.numPlayers));
  }

  // Merges the piece's weapons of the player `*player` (the previous
  // piece's last), then its players; sets `*player` to the last one.
  void MergeRecords(std::size_t* player) {
    std::size_t nextWeapon = 0;
    if (records_.continuedWeapons > 0) {
      assert(*player < aggregate_.m_Players.size());
      PlayerStats& p = aggregate_.m_Players[*player];
      for (; nextWeapon < records_.continuedWeapons; ++nextWeapon) {
        MergeWeapon(records_.weapons[nextWeapon], p);
      }
    }
    for (const FilePlayer& fp : records_.players) {
      PlayerStats& p = MergePlayer(fp, nextWeapon);
      *player = static_cast<std::size_t>(&p - aggregate_.m_Players.data());
      nextWeapon += fp.weaponsRead;
    }
  }

 private:
  PlayerStats& MergePlayer(const FilePlayer& player, std::size_t firstWeapon) {
    const WusPlayerRecord& record = player.record;
    LogName("\t\tPlayer : ", record.name);
    PlayerStats& p = aggregate_.FindOrAddPlayer(record.name);
    // A player seen for the first time gets room for this record's weapons
    // at once, rather than growing a few at a time (a file's repeated
    // weapon records may match one another: only so many are counted).
    constexpr std::size_t kMostWeaponsReserved = 64;
    if (p.m_Weapons.empty()) {
      p.ReserveWeapons(std::min<std::size_t>(player.weaponsRead, kMostWeaponsReserved));
    }
    AddTo(p.TotalShots, record.totalShots);
    LogNumber("\t\t\t TotalShots - ", AsSigned(p.TotalShots));
    AddTriple(p.m_dwTotalAliveTime, record.totalAliveTime);
    LogTriple("\t\t\t m_dwTotalAliveTime - ", p.m_dwTotalAliveTime);
    AddTriple(p.m_dwTotalMoneyRound, record.totalMoneyRound);
    LogTriple("\t\t\t m_dwTotalMoneyRound - ", p.m_dwTotalMoneyRound);
    AddTriple(p.m_dwNumRespawned, record.numRespawned);
    LogTriple("\t\t\t m_dwNumRespawned - ", p.m_dwNumRespawned);
    LogNumber("\t\t\t NumWeapons - ", AsSigned(record.numWeapons));
    for (std::size_t i = 0; i < player.weaponsRead; ++i) {
      MergeWeapon(records_.weapons[firstWeapon + i], p);
    }
    return p;
  }

  void MergeWeapon(const FileWeapon& weapon, PlayerStats& p) {
    const WusWeaponRecord& record = weapon.record;
    LogName("\t\t\t\t Weapon : ", record.id);
    const std::size_t weaponsBefore = p.m_Weapons.size();
    WeaponStats& w = p.FindOrAddWeapon(record.id, record.displayName);
    // The identifier of every weapon enters the names once, when the weapon
    // is first added to a player.
    if (p.m_Weapons.size() != weaponsBefore) w.nameIndex = aggregate_.AddWeaponName(w.m_Name);
    AddTo(w.m_dwNumBought, record.numBought);
    AddTo(w.m_dwAuxCount, record.auxCount);
    AddTo(w.m_dwNumShots, record.numShots);
    AddTo(w.m_dwNumHits, record.numHits);
    AddTo(w.m_dwNumKills, record.numKills);
    w.m_dwBuyBuckets.AddSorted(weapon.buys);
    LogNumber("\t\t\t\t\t dwNumHits : ", AsSigned(record.numHitRecords));
    w.m_HitSummary.Add(
        weapon.hits, [this](NameId local) { return boneIds_[local]; }, boneSlots_);
  }

  const FileRecords& records_;
  StatsAggregate& aggregate_;
  std::vector<NameId>& boneIds_;  // the aggregate's id of each of the piece's bone ids
  BoneSlots& boneSlots_;          // scratch for adding hit summaries
};

}  // namespace

FileMerge::FileMerge(const std::string& path, StatsAggregate& aggregate)
    : path_(path), aggregate_(aggregate) {}

void FileMerge::Add(const FileRecords& piece) {
  if (piece.first) {
    LogMessage("Processing '%s'\n", path_.c_str());
    result_.status = piece.status;
    result_.version = piece.version;
    switch (piece.status) {
      case LoadStatus::kCannotOpen:
        result_.error = piece.error;
        LogMessage("Cannot open file: %s - Skipping!\n", piece.error.c_str());
        return;
      case LoadStatus::kReadError:
        result_.error = piece.readError;
        LogMessage("Cannot read file: %s - Skipping!\n", piece.readError.c_str());
        return;
      case LoadStatus::kNotWus:
        LogMessage("Not a proper WUS file.\n");
        return;
      case LoadStatus::kUnknownVersion:
        LogMessage("Strange file version - Skipping!\n");
        return;
      case LoadStatus::kAccepted:
        break;
    }
    result_.fullPath = piece.fullPath;
    result_.fileNamePos = piece.fileNamePos;
    aggregate_.AddUsedFile(std::string_view(piece.fullPath).substr(piece.fileNamePos));
  }
  if (result_.status != LoadStatus::kAccepted) return;
  Merger merger(piece, aggregate_, boneIds_, boneSlots_);
  if (piece.first) merger.MergeHeader();
  merger.MergeRecords(&player_);
  if (!piece.last) return;
  result_.cutShort = piece.cutShort;
  result_.readError = piece.readError;
  if (piece.cutShort) LogMessage("Unexpected end of file - counted what was read.\n");
  if (!piece.readError.empty()) {
    LogMessage("Cannot read file: %s - counted what was read before.\n", piece.readError.c_str());
  }
}

LoadResult SkipUnreadFile(const std::string& path, const std::string& error) {
  LogMessage("Processing '%s'\n", path.c_str());
  LogMessage("Cannot read file: %s - Skipping!\n", error.c_str());
  LoadResult result;
  result.status = LoadStatus::kReadError;
  result.error = error;
  return result;
}

LoadResult MergeFileRecords(const std::string& path, const FileRecords& records,
                            StatsAggregate& aggregate) {
  if (records.status == LoadStatus::kAccepted && !records.readError.empty()) {
    return SkipUnreadFile(path, records.readError);
  }
  FileMerge merge(path, aggregate);
  merge.Add(records);
  return merge.result();
}

LoadResult LoadStatsFile(const std::string& path, StatsAggregate& aggregate,
                         FileSystem& fileSystem) {
  FileRecords records;
  ReadFileRecords(path, fileSystem, &records);
  return MergeFileRecords(path, records, aggregate);
}

}  // namespace wus
