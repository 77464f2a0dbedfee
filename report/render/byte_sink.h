// Where an output's bytes go: a file's stream, or a section of an output
// whose sections are produced side by side (section_pipeline.h).
#pragma once

#include <string_view>

#include "text/report_stream.h"

namespace wus {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// Writes into a report stream.
class StreamByteSink final : public ByteSink {
 public:
  explicit StreamByteSink(ReportStream& stream) : stream_(stream) {}
  void Write(std::string_view bytes) override { stream_.Write(bytes); }

 private:
  ReportStream& stream_;
};

}  // namespace wus
