// Room for one output line, reused from line to line: the renderers work out
// a bound on a row's bytes, write the row in place, and hand the bytes on,
// with no allocation per row once the longest row so far fits.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace wus {

class LineBuffer {
 public:
  // Returns room for at least `bytes` bytes; what it held is then lost.
  char* Room(std::size_t bytes) {
    if (room_ < bytes) {
      room_ = std::max(bytes, 2 * room_);
      line_ = std::make_unique_for_overwrite<char[]>(room_);
    }
    return line_.get();
  }

 private:
  std::unique_ptr<char[]> line_;
  std::size_t room_ = 0;
};

}  // namespace wus
