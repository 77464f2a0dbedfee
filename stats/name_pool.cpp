// Interned byte strings with an open-addressing index.
#include "stats/name_pool.h"

namespace wus {

NamePool::NamePool() { Clear(); }

void NamePool::Clear() {
  storage_.clear();
  names_.clear();
  // Id 0 is the empty text again, so kEmpty stays valid.
  names_.emplace_back();
  index_.Clear();
  textBytes_ = 0;
}

NameId NamePool::Add(std::string_view text, std::uint32_t hash) {
  // The next id is the count held; right after Clear that is 1.
  NameId id = static_cast<NameId>(names_.size());
  names_.push_back(storage_.emplace_back(text));
  index_.Insert(hash, id);
  textBytes_ += text.size();
  return id;
}

}  // namespace wus
