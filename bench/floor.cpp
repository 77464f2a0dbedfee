// The floor of a run's work per byte: a bare walk over WUS files on one
// thread. It reads each file whole, walks every player, weapon and hit
// record, bins every hit by its distance in double precision (as the range
// table does) and hashes every hit's bone text; it keeps no model, merges
// nothing and writes no trace. Its time on a corpus is what one core must
// spend on those bytes: bench/run.sh measures it in the same run as
// wusreport, so that the two compare on the same machine and cache.
//
//   wus_floor FILES...   prints the hit count and a checksum of the work
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Byte = unsigned char;

std::uint32_t U32(const Byte* p) {
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
         (static_cast<std::uint32_t>(p[3]) << 24);
}

float F32(const Byte* p) {
  const std::uint32_t bits = U32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The byte after the text that starts at `p` (its zero byte included), or
// `end`.
const Byte* SkipText(const Byte* p, const Byte* end) {
  const void* zero = p < end ? std::memchr(p, 0, static_cast<std::size_t>(end - p)) : nullptr;
  return zero != nullptr ? static_cast<const Byte*>(zero) + 1 : end;
}

struct Work {
  std::uint64_t hits = 0;
  std::uint64_t boneHashes = 0;
  std::array<std::uint32_t, 1024> columns{};
};

// Walks one file's bytes, which end in 64 zero bytes past `end`.
void Walk(const Byte* p, const Byte* end, Work& work) {
  if (end - p < 48) return;
  const std::uint32_t version = U32(p + 4);
  const std::uint32_t players = U32(p + 44);
  p += 48;
  for (std::uint32_t i = 0; i < players && p < end; ++i) {
    p = SkipText(p, end) + 40;  // name, shots and the team figures
    const std::uint32_t weapons = U32(p);
    p += 4;
    for (std::uint32_t w = 0; w < weapons && p < end; ++w) {
      p = SkipText(SkipText(p, end), end) + 428;  // names, counters and buckets
      const std::uint32_t hits = U32(p);
      p += 4;
      for (std::uint32_t h = 0; h < hits && p < end; ++h) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
          const double d = static_cast<double>(F32(p + 12 + 4 * k)) - static_cast<double>(F32(p + 4 * k));
          sum += d * d;
        }
        const double distance = std::sqrt(sum);
        ++work.columns[distance >= 1023 ? 1023 : static_cast<std::size_t>(distance)];
        p = SkipText(p + 27, end);  // the hit's text
        if (version >= 2) {
          const Byte* bone = p;
          p = SkipText(p, end);
          std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
          for (const Byte* c = bone; c + 1 < p; ++c) hash = (hash ^ *c) * 1099511628211ULL;
          work.boneHashes += hash;
        }
        ++work.hits;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Work work;
  std::vector<Byte> bytes;
  for (int i = 1; i < argc; ++i) {
    std::FILE* file = std::fopen(argv[i], "rb");
    if (file == nullptr) continue;
    // The whole file, read in one go into a buffer reused from file to file.
    std::size_t size = 0;
    for (std::size_t got = 1; got != 0; size += got) {
      if (bytes.size() < size + (1 << 20) + 64) bytes.resize(2 * bytes.size() + (1 << 20) + 64);
      got = std::fread(bytes.data() + size, 1, bytes.size() - 64 - size, file);
    }
    std::fclose(file);
    std::memset(bytes.data() + size, 0, 64);
    Walk(bytes.data(), bytes.data() + size, work);
  }
  std::printf("%llu hits, checksum %llu %u\n", static_cast<unsigned long long>(work.hits),
              static_cast<unsigned long long>(work.boneHashes), work.columns[10]);
  return 0;
}
