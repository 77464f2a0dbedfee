// The readers' wake-up: a pipe that Cancel writes one byte into.
#include "platform/read_cancel.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace wus {

ReadCancel::ReadCancel() {
#ifndef _WIN32
  if (pipe(fds_) != 0) {
    fds_[0] = fds_[1] = -1;
    return;
  }
  for (int fd : fds_) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
#endif
}

ReadCancel::~ReadCancel() {
#ifndef _WIN32
  for (int fd : fds_) {
    if (fd >= 0) close(fd);
  }
#endif
}

void ReadCancel::Cancel() {
  if (cancelled_.exchange(true, std::memory_order_acq_rel)) return;
#ifndef _WIN32
  // The byte is never read: the pipe stays readable, so every poll wakes.
  if (fds_[1] >= 0) {
    const char wake = 1;
    [[maybe_unused]] ssize_t written = write(fds_[1], &wake, 1);
  }
#endif
}

}  // namespace wus
