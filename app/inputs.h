// The input files of a run: the paths as given, with each folder replaced by
// the *.wus files directly in it (the extension in any letter case), in byte
// order of their names, as "LC_ALL=C" globbing would list them. Each such
// file is then read exactly as if it had been given by name. A folder that
// cannot be listed, or that holds no such file, is a skipped input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wus {

// A folder argument that gave no file to read.
struct SkippedFolder {
  std::string path;     // as given
  std::string message;  // what to tell, without the program's name
};

struct InputList {
  std::vector<std::string> files;             // in order
  std::vector<SkippedFolder> skippedFolders;  // in argument order
};

InputList ExpandInputs(const std::vector<std::string>& paths);

// Returns true iff `path` names a folder (following symbolic links).
bool IsFolder(const std::string& path);

// `folder` joined to a name in it, the way a shell's glob would give it: with
// the separator the folder ends with, or else the platform's own.
std::string JoinPath(const std::string& folder, const std::string& name);

// Returns true iff `name` ends with ".wus" in any letter case.
bool HasWusExtension(const std::string& name);

// The size in bytes of each of `files`, 0 for one that is not a regular file
// or cannot be examined (a pipe, a missing file): what reading it is
// expected to take.
std::vector<std::uint64_t> InputSizes(const std::vector<std::string>& files);

}  // namespace wus
