// The scratch file of each platform.
#include "report/xlsx/scratch_file.h"

#include <cerrno>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/platform.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace wus::xlsx {
namespace {

// Reads `file` from its start to its end into `out`.
bool CopyStream(std::FILE* file, ByteSink& out, std::string* error) {
  // Reads in 64 KiB pieces from the file's start, wherever the writer left the position. A short
  // read ends the loop, and ferror then tells a read error from end of file.
  std::vector<char> buffer(std::size_t{1} << 16);
  // Cleared so that a read error that sets no errno is reported as "read error" and not as a stale
  // code.
  errno = 0;
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    *error = ErrorText(errno);
    return false;
  }
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    if (got > 0) out.Write(std::string_view(buffer.data(), got));
    if (got < buffer.size()) break;
  }
  if (std::ferror(file)) {
    *error = errno != 0 ? ErrorText(errno) : "read error";
    return false;
  }
  return true;
}

#ifdef _WIN32
std::string Utf8Of(const std::wstring& wide) {
  // The first call only measures the UTF-8 length. A failure or an empty name gives an empty
  // string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
  }
  return utf8;
}
#endif

}  // namespace

std::unique_ptr<ScratchFile> ScratchFile::Create(std::string* error) {
  std::unique_ptr<ScratchFile> scratch(new ScratchFile());
#ifdef _WIN32
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // A result over MAX_PATH is the size the folder path would need, so it did not fit the buffer.
  if (length == 0 || length > MAX_PATH) {
    *error = "no temporary folder";
    return nullptr;
  }
  // CREATE_NEW fails when the name exists, so each try either claims a new file or moves on to
  // another random suffix. After 64 taken names it gives up.
  for (int attempt = 0; attempt < 64; ++attempt) {
    const std::string suffix = RandomSuffix();
    std::wstring name = folder;
    name += L"wusreport-";
    name += std::wstring(suffix.begin(), suffix.end());
    name += L".xlsx";
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      *error = "cannot create a temporary file in the temporary folder";
      return nullptr;
    }
    // Only the empty file's name is kept. The handle is closed so the file can be opened again by
    // name, and the destructor deletes it.
    CloseHandle(handle);
    scratch->wideName_ = name;
    scratch->name_ = Utf8Of(name);
    return scratch;
  }
  *error = "every temporary name tried was taken";
  return nullptr;
#else
  errno = 0;
  // A tmpfile has no lasting name, so the name given out is its open descriptor in the per-process
  // fd directory. The file goes away when file_ is closed.
  scratch->file_ = std::tmpfile();
  if (scratch->file_ == nullptr) {
    *error = "cannot create a temporary file: " + ErrorText(errno);
    return nullptr;
  }
#ifdef __linux__
  scratch->name_ = "/proc/self/fd/" + std::to_string(fileno(scratch->file_));
#else
  scratch->name_ = "/dev/fd/" + std::to_string(fileno(scratch->file_));
#endif
  return scratch;
#endif
}

// On Windows, Create never sets file_, and the named file is deleted here; elsewhere, closing the
// tmpfile removes it.
ScratchFile::~ScratchFile() {
  if (file_ != nullptr) std::fclose(file_);
#ifdef _WIN32
  if (!wideName_.empty()) DeleteFileW(wideName_.c_str());
#endif
}

bool ScratchFile::CopyTo(ByteSink& out, std::string* error) {
#ifdef _WIN32
  // Reopened by name in binary mode, because Create closed its handle; elsewhere the same FILE is
  // read from its start.
  std::FILE* file = _wfopen(wideName_.c_str(), L"rb");
  if (file == nullptr) {
    *error = "cannot read the temporary file back: " + ErrorText(errno);
    return false;
  }
  const bool copied = CopyStream(file, out, error);
  std::fclose(file);
  return copied;
#else
  return CopyStream(file_, out, error);
#endif
}

}  // namespace wus::xlsx
