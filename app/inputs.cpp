// Expanding folder arguments into their WUS files.
#include "app/inputs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace wus {

namespace fs = std::filesystem;

// Uses the error_code overload, so a path that is missing or cannot be examined gives false rather
// than throwing. ExpandInputs then passes such a path on as a file.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::path(path), ec);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // An empty folder gives '\0', which is no separator, so the platform's separator is put in. For
  // example, "runs/" and "a.wus" give "runs/a.wus", and so do "runs" and "a.wus" on POSIX.
  const char last = folder.empty() ? '\0' : folder.back();
  if (last == '/' || (fs::path::preferred_separator == '\\' && last == '\\')) return folder + name;
  return folder + static_cast<char>(fs::path::preferred_separator) + name;
}

// Only ASCII 'A' to 'Z' are lowered in the last four chars. So "X.WuS" and ".wus" itself match,
// and any name shorter than four chars does not.
bool HasWusExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return tail == ".wus";
}

InputList ExpandInputs(const std::vector<std::string>& paths) {
  InputList list;
  for (const std::string& path : paths) {
    if (!IsFolder(path)) {
      list.files.push_back(path);
      continue;
    }
    std::vector<std::string> names;
    std::error_code ec;
    // Listing stops at the first error. A folder with an error is then skipped whole, even if some
    // names were already collected.
    for (fs::directory_iterator it(fs::path(path), ec), end; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      std::error_code typeError;
      // typeError is not looked at: an entry whose type cannot be found is not a directory to
      // is_directory, so it is kept.
      if (HasWusExtension(name) && !it->is_directory(typeError)) names.push_back(name);
    }
    if (ec) {
      list.skippedFolders.push_back({path, "skipped '" + path + "': " + ec.message()});
      continue;
    }
    if (names.empty()) {
      list.skippedFolders.push_back({path, "no WUS files in '" + path + "'"});
      continue;
    }
    // Byte order: std::string compares its chars as unsigned bytes.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) list.files.push_back(JoinPath(path, name));
  }
  return list;
}

// One size per file, in the same order, so that the index a progress line gets from the loader
// picks its size.
std::vector<std::uint64_t> InputSizes(const std::vector<std::string>& files) {
  std::vector<std::uint64_t> sizes;
  sizes.reserve(files.size());
  for (const std::string& file : files) {
    std::error_code ec;
    const fs::path path(file);
    const bool regular = fs::is_regular_file(path, ec);
    // file_size is asked only of regular files, so a pipe or device counts 0 and is never opened
    // here.
    const std::uintmax_t size = regular && !ec ? fs::file_size(path, ec) : 0;
    sizes.push_back(ec ? 0 : static_cast<std::uint64_t>(size));
  }
  return sizes;
}

}  // namespace wus
