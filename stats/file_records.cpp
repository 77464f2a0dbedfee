// Reading one WUS file into its records, folding each hit as it is read.
#include "stats/file_records.h"

#include <algorithm>

#include "platform/platform.h"
#include "stats/byte_reader.h"

namespace wus {
namespace {

// The heap bytes of a text beyond its string object (none while it fits
// the string's own room).
std::size_t TextBytes(const std::string& text) {
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

// Reads the body after the magic and the version into pieces. Read()
// returns false iff a record was skipped because it would begin at or past
// the end.
class BodyReader {
 public:
  BodyReader(ByteReader& in, FileRecords* piece, std::size_t pieceBytes,
             const PieceHandOff& handOff)
      : in_(in), piece_(piece), pieceBytes_(pieceBytes), handOff_(handOff) {}

  bool Read() {
    WusHeader& header = piece_->header;
    header.totalPlayersAliveTime = ReadTriple(in_);
    header.totalPlayersMoneyRound = ReadTriple(in_);
    header.totalNumRespawns = ReadTriple(in_);
    header.numPlayers = in_.ReadU32();
    // The first piece, and so `header`, is gone once handed over.
    const std::uint32_t numPlayers = header.numPlayers;
    for (std::uint32_t i = 0; i < numPlayers; ++i) {
      if (in_.AtEnd()) return false;
      HandOffWhenFull();
      if (!ReadPlayer()) return false;
    }
    return true;
  }

  // The piece being filled.
  FileRecords* piece() const { return piece_; }

 private:
  // Hands the piece over once it holds its share; the next one goes on
  // with the same file.
  void HandOffWhenFull() {
    if (piece_->bytes < pieceBytes_) return;
    piece_->last = false;
    const std::uint32_t version = piece_->version;
    piece_ = handOff_(piece_);
    piece_->Clear();
    piece_->first = false;
    piece_->status = LoadStatus::kAccepted;
    piece_->version = version;
  }

  bool ReadPlayer() {
    FilePlayer& player = piece_->players.emplace_back();
    ReadPlayerRecord(in_, &player.record);
    piece_->bytes += sizeof(FilePlayer) + TextBytes(player.record.name);
    const std::uint32_t numWeapons = player.record.numWeapons;
    // Counts the weapons read into the piece that holds them.
    std::uint32_t* weaponsRead = &player.weaponsRead;
    for (std::uint32_t i = 0; i < numWeapons; ++i) {
      if (in_.AtEnd()) return false;
      if (piece_->bytes >= pieceBytes_) {
        HandOffWhenFull();
        weaponsRead = &piece_->continuedWeapons;
      }
      ++*weaponsRead;
      if (!ReadWeapon()) return false;
    }
    return true;
  }

  bool ReadWeapon() {
    FileRecords& records = *piece_;
    if (records.weaponCount == records.weapons.size()) records.weapons.emplace_back();
    FileWeapon& weapon = records.weapons[records.weaponCount++];
    // The buckets go straight from the bytes to the list of nonzero ones.
    std::array<unsigned char, kWeaponFixedBytes> raw;
    ReadWeaponRecord(in_, &weapon.record, raw);
    BuyBucketCounts::ListNonzero(
        std::span(raw).subspan<kWeaponBucketsOffset, kWeaponBucketsBytes>(), &weapon.buys);
    const bool withBones = records.version >= kFirstVersionWithBoneNames;
    HitFolder& folder = records.folder;
    const std::size_t boneBytesBefore = records.bones.textBytes();
    bool complete = true;
    const std::uint32_t hits = weapon.record.numHitRecords;
    for (std::uint32_t i = 0; i < hits; ++i) {
      // The hits that lie whole in the buffer, folded in place; then the
      // read position moves past them all at once.
      const std::string_view buffered = in_.Buffered();
      const char* p = buffered.data();
      {
        const char* const end = p + buffered.size();
        HitFolder::Batch batch(folder);
        while (i < hits) {
          const char* next = withBones ? FoldBufferedHit<true>(p, end, batch)
                                       : FoldBufferedHit<false>(p, end, batch);
          if (next == nullptr) break;
          p = next;
          ++i;
        }
      }
      in_.Consume(static_cast<std::size_t>(p - buffered.data()));
      if (i == hits) break;
      // The record reaches past the buffer (or the input): piece by piece.
      if (in_.AtEnd()) {
        complete = false;
        break;
      }
      HitFixedPart fixed = ReadHitFixedPart(in_);
      in_.SkipText();  // the hit's text: the report has no use for it
      NameId bone =
          withBones ? records.boneCache.Intern(records.bones, in_.ReadText()) : NamePool::kEmpty;
      folder.AddHit(RangeColumn(fixed.pos1, fixed.pos2), bone, fixed.lethal != 0);
    }
    folder.Finish(&weapon.hits);
    records.bytes += sizeof(FileWeapon) + TextBytes(weapon.record.id) +
                     TextBytes(weapon.record.displayName) +
                     weapon.buys.size() * sizeof(BuyBucketCounts::Entry) +
                     weapon.hits.columns.size() * sizeof(ColumnCount) +
                     weapon.hits.bones.size() * sizeof(BoneHitCount) +
                     (records.bones.textBytes() - boneBytesBefore) * 2;
    return complete;
  }

  // Folds the hit record at `hit` if the whole of it lies before `end`, and
  // returns where the next one begins; returns null, folding nothing, if it
  // does not.
  template <bool kWithBones>
  const char* FoldBufferedHit(const char* hit, const char* end, HitFolder::Batch& folder) {
    if (end - hit <= static_cast<std::ptrdiff_t>(kHitFixedBytes)) return nullptr;
    // The hit's text, which the report has no use for, is empty as a rule.
    const char* next = hit + kHitFixedBytes;
    if (*next != 0) next = FindZero(next, end);
    if (next == nullptr) return nullptr;
    ++next;
    NameId bone = NamePool::kEmpty;
    if constexpr (kWithBones) {
      const char* boneEnd = FindZero(next, end);
      if (boneEnd == nullptr) return nullptr;
      const auto length = static_cast<std::size_t>(boneEnd - next);
      bone = piece_->boneCache.Intern(piece_->bones,
                                      std::string_view(next, std::min(length, kMaxNameLength)));
      next = boneEnd + 1;
    }
    const HitFixedPart fixed = DecodeHitFixedPart(reinterpret_cast<const unsigned char*>(hit));
    folder.AddHit(RangeColumn(fixed.pos1, fixed.pos2), bone, fixed.lethal != 0);
    return next;
  }

  ByteReader& in_;
  FileRecords* piece_;
  const std::size_t pieceBytes_;
  const PieceHandOff& handOff_;
};

}  // namespace

void FileRecords::Clear() {
  first = last = true;
  status = LoadStatus::kCannotOpen;
  error.clear();
  empty = false;
  version = 0;
  fullPath.clear();
  fileNamePos = 0;
  header = WusHeader();
  continuedWeapons = 0;
  players.clear();
  weaponCount = 0;
  bones.Clear();
  boneCache.Clear();
  folder.Clear();
  bytes = 0;
  cutShort = false;
  readError.clear();
}

FileRecords* ReadFilePieces(const std::string& path, FileSystem& fileSystem,
                            const ReadCancel* cancel, std::size_t pieceBytes, FileRecords* piece,
                            const PieceHandOff& handOff) {
  piece->Clear();
  std::unique_ptr<SequentialFile> file = cancel != nullptr
                                             ? fileSystem.OpenInput(path, *cancel, &piece->error)
                                             : fileSystem.OpenForRead(path, &piece->error);
  if (!file) {
    piece->status = LoadStatus::kCannotOpen;
    return piece;
  }
  ByteReader in(file.get());
  // A read error before the version is told as such, not as a file that
  // is not WUS.
  auto failed = [&](FileRecords* last) {
    if (!in.readFailed()) return false;
    last->status = LoadStatus::kReadError;
    last->readError = in.readError();
    return true;
  };
  piece->header.magic = in.ReadU32();
  piece->header.version = in.ReadU32();
  if (failed(piece)) return piece;
  piece->empty = in.offset() == 0;
  if (piece->header.magic != kWusMagic) {
    piece->status = LoadStatus::kNotWus;
    return piece;
  }
  piece->version = piece->header.version;
  if (!IsSupportedVersion(piece->version)) {
    piece->status = LoadStatus::kUnknownVersion;
    return piece;
  }
  piece->status = LoadStatus::kAccepted;
  FullPath full = GetFullPath(path);
  piece->fullPath = std::move(full.path);
  piece->fileNamePos = full.fileNamePos;
  BodyReader body(in, piece, pieceBytes, handOff);
  const bool complete = body.Read();
  FileRecords* last = body.piece();
  // Closed before the last piece goes: a reader of the same stream may
  // open it then.
  file.reset();
  if (in.readFailed()) {
    last->readError = in.readError();
  } else {
    last->cutShort = !complete || in.ranPastEnd();
  }
  return last;
}

void ReadFileRecords(const std::string& path, FileSystem& fileSystem, FileRecords* records) {
  ReadFilePieces(path, fileSystem, nullptr, kWholeFile, records,
                 [](FileRecords* full) { return full; });
}

}  // namespace wus
