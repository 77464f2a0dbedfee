// The POSIX side of the real file system: inputs read through file
// descriptors (streams waited on with poll, so that a ReadCancel ends the
// wait), output targets found by following symbolic links, streams written
// into as they are, and folders synced after a rename.
#pragma once

#ifndef _WIN32

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/read_cancel.h"

namespace wus::posix {

// Opens `path` for reading without blocking on a FIFO or a device. Null with
// `*error` if it cannot be opened or is a folder. A stream's reads wait for
// bytes, or for its writer, until `cancel` (if any) is signalled.
std::unique_ptr<SequentialFile> OpenForRead(const std::string& path, const ReadCancel* cancel,
                                            std::string* error);

// Reads the open descriptor `fd` (which it then owns) as OpenForRead reads
// a file: a stream waited on with poll, until `cancel` (if any).
std::unique_ptr<SequentialFile> ReadDescriptor(int fd, const ReadCancel* cancel,
                                               std::string* error);

// See FileSystem::IdentifyStream.
std::optional<StreamIdentity> IdentifyStream(const std::string& path);

// See FileSystem::ResolveOutput: standard output when `path` names the same
// file as descriptor 1; a stream for any other file that is neither regular
// nor a folder; else the end of the chain of symbolic links, to replace.
bool ResolveOutput(const std::string& path, OutputTarget* target, std::string* error);

// See FileSystem::OpenStream.
std::unique_ptr<WritableFile> OpenStream(const OutputTarget& target, std::string* error);

// See FileSystem::SyncFolder.
bool SyncFolder(const std::string& folder, std::string* error);

}  // namespace wus::posix

#endif  // _WIN32
