// A private file for a library that writes its output by file name (the
// workbook's library), read back afterwards. Nobody else can plant anything
// under that name, nor read the file:
//   - Linux: an anonymous temporary file (tmpfile), named by its descriptor,
//     /proc/self/fd/N; opening that name opens this very file, and no folder
//     holds it.
//   - Windows: a file created new (CREATE_NEW) under a random name in the
//     user's own temporary folder, which only that user may write; its name
//     is UTF-8, as the library takes it. It is deleted when done with.
//   - Other systems: an anonymous temporary file named /dev/fd/N.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "report/render/byte_sink.h"

namespace wus::xlsx {

class ScratchFile {
 public:
  // Returns a new, empty scratch file, or null with `*error`.
  static std::unique_ptr<ScratchFile> Create(std::string* error);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // The name under which the file can be opened for writing.
  const std::string& name() const { return name_; }
  // Writes the file's bytes, as the library left them, to `out`. Returns
  // true iff they could all be read; otherwise `*error` says why.
  bool CopyTo(ByteSink& out, std::string* error);

 private:
  ScratchFile() = default;

  std::string name_;
  std::FILE* file_ = nullptr;  // open while the file is anonymous
#ifdef _WIN32
  std::wstring wideName_;
#endif
};

}  // namespace wus::xlsx
