// The run as the page tells it.
#include "report/html/page_period.h"

#include "text/cp1251.h"
#include "text/format.h"

namespace wus::html {

// Goes over the decimal digits and puts a no-break space before each digit that starts a group of
// three counted from the right: for 1234567 (seven digits) that is at i = 1 and i = 4, giving "1
// 234 567"; 0 stays "0".
std::string GroupDigits(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // "\xc2\xa0" is the UTF-8 form of U+00A0.
    if (i != 0 && (digits.size() - i) % 3 == 0) out += "\xc2\xa0";
    out.push_back(digits[i]);
  }
  return out;
}

// A zero year marks a moment that was never set.
bool IsKnown(const LocalTime& time) { return time.year != 0; }

std::string ShownTime(const LocalTime& time) {
  std::string out;
  AppendFormat(&out, "%02d.%02d.%04d %02d:%02d:%02d", time.day, time.month, time.year, time.hour,
               time.minute, time.second);
  return out;
}

std::string IsoTime(const LocalTime& time) {
  std::string out;
  AppendFormat(&out, "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day, time.hour,
               time.minute, time.second);
  return out;
}

std::string MatchName(const ReportSettings& settings) {
  const std::string first = Cp1251ToUtf8(settings.nameToken1);
  const std::string second = Cp1251ToUtf8(settings.nameToken2);
  // With one token empty, joining the two gives the other alone, or "" when both are empty.
  if (first.empty() || second.empty()) return first + second;
  return first + " \xe2\x80\x93 " + second;  // an en dash
}

std::string PageTitle(const ReportSettings& settings) {
  constexpr char kSeparator[] = " \xc2\xb7 ";  // a middle dot
  std::string title = MatchName(settings);
  if (IsKnown(settings.madeAt)) {
    if (!title.empty()) title += kSeparator;
    // The first 16 characters of "DD.MM.YYYY HH:MM:SS" are "DD.MM.YYYY HH:MM", so the seconds are
    // dropped.
    title += ShownTime(settings.madeAt).substr(0, 16);
  }
  // The fixed words always come last, with a separator only when a part comes before them.
  if (!title.empty()) title += kSeparator;
  title += "Статистика оружия";
  return title;
}

}  // namespace wus::html
