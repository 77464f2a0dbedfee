// What one WUS file holds, read by a loading thread before it is merged into
// the aggregate: whether it was accepted, and its records in file order,
// each weapon record with the summary of its hits (the hits themselves are
// folded as they are read and dropped). A file is read in pieces: each
// FileRecords holds a run of the file's records, handed to the merge once
// it holds about a given number of bytes, so that a huge file or an endless
// pipe never holds more than that at a time. Pieces are cut between player
// and weapon records only; a weapon record with its folded hits is never
// cut. Reading writes nothing to the console; the merge (stats/loader.h)
// writes the trace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "stats/hit_folder.h"
#include "stats/intern_cache.h"
#include "stats/name_pool.h"
#include "stats/wus_records.h"

namespace wus {

// What became of one input file.
enum class LoadStatus { kAccepted, kCannotOpen, kNotWus, kUnknownVersion, kReadError };

struct FileWeapon {
  // numHitRecords: the count the file gives; buyBuckets are not filled (see
  // `buys`).
  WusWeaponRecord record;
  FileHitSummary hits;  // bone ids into FileRecords::bones
  // The nonzero purchase counters of `record`, in key order.
  std::vector<BuyBucketCounts::Entry> buys;
};

struct FilePlayer {
  WusPlayerRecord record;         // numWeapons: the count the file gives
  std::uint32_t weaponsRead = 0;  // the records that follow it in `weapons`
};

// One piece of a file: its first piece carries what the file is (status,
// version, path, header), its last one how it ended.
struct FileRecords {
  bool first = true;  // the piece starts the file
  bool last = true;   // the piece ends the file
  // The first piece: what the file is. A file that is not accepted has
  // one piece and no records.
  LoadStatus status = LoadStatus::kCannotOpen;
  std::string error;          // kCannotOpen: the system's reason text
  bool empty = false;         // the input held no byte at all
  std::uint32_t version = 0;  // kUnknownVersion and kAccepted
  std::string fullPath;
  std::size_t fileNamePos = 0;  // where the file name begins in fullPath
  WusHeader header;             // the totals and NumPlayers
  // Weapon records at the start of `weapons` that belong to the last player
  // of the previous piece.
  std::uint32_t continuedWeapons = 0;
  std::vector<FilePlayer> players;
  // Every player's weapon records, in file order: the first weaponCount of
  // `weapons`. The others are kept from earlier pieces, so that the lists
  // of their summaries are reused rather than allocated anew.
  std::vector<FileWeapon> weapons;
  std::size_t weaponCount = 0;
  NamePool bones;         // the piece's bone names
  InternCache boneCache;  // in front of `bones`
  HitFolder folder;       // scratch for folding one weapon's hits
  // The memory the records take, about: what a piece is cut by.
  std::size_t bytes = 0;
  // The last piece: the file ended before its last record (or inside one),
  // or a read failed (then `readError` says why and the rest is unread).
  bool cutShort = false;
  std::string readError;

  // Empties everything; keeps the lists' room for the next piece.
  void Clear();
};

// Takes a full piece of the file being read and returns the emptied piece
// to read on into (the same one, or another); throws to end the reading.
using PieceHandOff = std::function<FileRecords*(FileRecords* full)>;

inline constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// Opens the file at `path` (waits on a stream end when `cancel` is
// signalled) and reads it into `*piece` and the pieces that `handOff`
// gives, handing each one over once it holds `pieceBytes` or more and
// another record follows. Returns the last piece, which the caller keeps.
// A file that cannot be opened, lacks the magic or has a version above 2
// gets its status and nothing else; an accepted one keeps every record that
// begins before its end (a record cut by the end keeps zeros and empty
// texts past it); a read error ends the reading with `readError` set.
FileRecords* ReadFilePieces(const std::string& path, FileSystem& fileSystem,
                            const ReadCancel* cancel, std::size_t pieceBytes, FileRecords* piece,
                            const PieceHandOff& handOff);

// Reads the whole file at `path` into `*records`, one piece.
void ReadFileRecords(const std::string& path, FileSystem& fileSystem, FileRecords* records);

}  // namespace wus
