// The run as the page tells it: when the report was made, the match that
// the report's name tokens name, and numbers grouped as the page's script
// groups them. Every function returns UTF-8 text, not yet escaped.
#pragma once

#include <cstdint>
#include <string>

#include "report/settings.h"

namespace wus::html {

// Returns `value` in decimal with its digits grouped by three from the
// right, the groups separated by no-break spaces (U+00A0): "2 000".
std::string GroupDigits(std::uint64_t value);

// Returns true iff `time` holds a moment (a year is set).
bool IsKnown(const LocalTime& time);
// Returns `time` as "DD.MM.YYYY HH:MM:SS", and as the machine-readable
// "YYYY-MM-DDTHH:MM:SS" of a <time> element.
std::string ShownTime(const LocalTime& time);
std::string IsoTime(const LocalTime& time);

// Returns the report's name tokens as the page names the match: "A – B",
// the one token alone if the other is empty, "" if both are.
std::string MatchName(const ReportSettings& settings);

// Returns the page's title: the match, when the report was made (minutes
// only) and "Статистика оружия", separated by " · "; the parts not known
// are left out.
std::string PageTitle(const ReportSettings& settings);

}  // namespace wus::html
