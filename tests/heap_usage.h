// How many bytes of heap the process has in use, where the allocator says:
// glibc's malloc, or the sanitizers' allocator in a sanitizer build. Lets a
// test check that loading a file costs memory in proportion to its size.
// Also the peak of what the test program's operator new holds, on every
// thread, where the C library can tell a block's size (glibc).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace wus::test {

// Returns the bytes of heap in use now, or nothing where that is unknown.
std::optional<std::size_t> HeapBytesInUse();

// Starts a new peak at the bytes operator new holds now.
void ResetHeapPeak();
// Returns the most bytes operator new held at once since ResetHeapPeak,
// minus what it held at that call; nothing where that is unknown.
std::optional<std::size_t> HeapPeakGrowth();

// Makes the `n`-th call of operator new from now (counting from 1, on any
// thread) throw std::bad_alloc, as when memory runs out; 0 for none.
// Returns false where operator new is not counted.
bool FailAllocation(std::uint64_t n);
// The calls of operator new so far.
std::uint64_t AllocationCount();

}  // namespace wus::test
