// Running a few jobs at once: the report's tables and its row matching are
// split over as many threads as the jobs asked for, for the length of one
// call.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace wus {

// Starts `work` on a new thread; throws std::system_error when the system
// has no thread to give.
using StartThread = std::jthread (*)(std::function<void()> work);

inline std::jthread StartSystemThread(std::function<void()> work) {
  return std::jthread(std::move(work));
}

// Runs job(i) for every i in [0, count) at once, job 0 on the calling
// thread and every other on a thread of its own, and returns when all have
// returned. A job whose thread cannot be started runs on the calling
// thread after job 0, so the jobs must not wait for one another. If jobs
// throw, rethrows the exception of the lowest i among them once all have
// finished.
template <typename Job>
void RunSideBySide(std::size_t count, Job&& job, StartThread start = &StartSystemThread) {
  std::vector<std::exception_ptr> errors(count);
  auto run = [&job, &errors](std::size_t i) {
    try {
      job(i);
    } catch (...) {
      errors[i] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> helpers;  // joined on the way out, whatever happens
    helpers.reserve(count > 0 ? count - 1 : 0);
    std::size_t started = 1;
    try {
      for (; started < count; ++started)
        helpers.push_back(start([&run, started] { run(started); }));
    } catch (const std::system_error&) {
      // No more threads: the calling thread runs the rest below.
    }
    if (count > 0) run(0);
    for (std::size_t i = started; i < count; ++i) run(i);
  }
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

}  // namespace wus
