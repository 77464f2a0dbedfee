// The one value that carries a run's options to the tables and to every
// output: how many threads emit the tables, how many bytes may wait for
// their turn, and what the outputs tell about the run beyond the tables
// (its files, when it was made, the tokens of the report's name).
// An option that reaches the tables or an output is a field here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace wus {

struct ReportSettings {
  // Threads that emit the tables side by side, the calling one included;
  // 0 for one per core. The outputs' bytes do not depend on it.
  unsigned threads = 1;
  // The most bytes of the ordered outputs (the text report, the page) held
  // in memory for tables that wait for the one being written.
  std::size_t waitingBytes = std::size_t{8} << 20;
  // The files of the run, for the outputs that list them: the file names
  // of the accepted files and the paths as given of the skipped ones, in
  // order.
  std::vector<std::string> filesRead;
  std::vector<std::string> filesSkipped;
  // When the run made its outputs, local time (all 0: not known), and the
  // two tokens of the report's name (code page 1251 bytes, "" if none).
  LocalTime madeAt{};
  std::string nameToken1;
  std::string nameToken2;
};

}  // namespace wus
