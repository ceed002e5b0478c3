// Activities published and expanded by calendar programs, against what the planner shows.
#pragma once

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/activities/occurrence.h"
#include "app/settings/calendar_export.h"
#include "app/settings/calendar_test_support.h"
#include "runtime/text.h"

using Occurrence = std::pair<std::string, std::string>;

struct Repeating {
  std::string start;
  std::string end;
  int code;
  std::string until;  // empty: no last date
};

inline runtime::DateTime At(const std::string& text) { return *runtime::DateTime::Parse(text); }

// The occurrences calendar programs find in the calendar published in `zone` at `now`,
// from the first of the years to the end of the last, by activity index, in order of start:
// [0] with their ends as the standard places them, [1] as recurring-ical-events does,
// counting a duration as elapsed time; shown on the wall clock of `viewZone` (the event's
// own zone when empty).  `ownEvents`, when given, gets the number of occurrences given as
// events of their own.
using Found = std::array<std::map<int, std::vector<Occurrence>>, 2>;
inline Found ExpandedByCalendarPrograms(const std::vector<Repeating>& activities,
                                        const std::string& zone, std::time_t now,
                                        int* ownEvents, int firstYear = 2023,
                                        int lastYear = 2033, const std::string& viewZone = "") {
  store::Planner planner;
  planner.IanaTimeZone = zone;
  planner.Categories = {"Chantier¦255-1"};
  for (const Repeating& a : activities) {
    std::string colour = "255-1-" + std::to_string(a.code);
    if (!a.until.empty()) colour += "-" + a.until;
    planner.Activities.push_back(a.start + "¦" + a.end + "¦Pose¦0¦" + colour);
  }
  const auto file = TestFolder("occurrence") / "repeating.ics";
  const std::string text = settings::CalendarText(planner, "123", 0, now);
  std::ofstream(file, std::ios::binary) << text;
  if (ownEvents) *ownEvents = static_cast<int>(runtime::Split(text, "\nRECURRENCE-ID").size()) - 1;

  const std::string output =
      IcsCheck("expand '" + file.string() + "' " + std::to_string(firstYear) + "-01-01 " +
               std::to_string(lastYear + 1) + "-01-01 " + viewZone);
  EXPECT_EQ(output.rfind("failed", 0), std::string::npos) << output;
  Found found;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    // event-0003_123|start|end by the standard|end by the library, each as
    // dd.mm.yyyy HH:MM, a second event of one activity being event-0003-2_123
    const size_t bar = line.find('|');
    for (int reader : {0, 1})
      found[reader][std::stoi(line.substr(6, 4))].emplace_back(
          line.substr(bar + 1, 16), line.substr(bar + 18 + 17 * reader, 16));
  }
  for (auto& byReader : found) {
    for (auto& [index, occurrences] : byReader) {
      std::sort(occurrences.begin(), occurrences.end(), [](const auto& a, const auto& b) {
        return At(a.first) < At(b.first);
      });
    }
  }
  return found;
}

// The occurrences the planner shows day by day from the first of the years to the end of
// the last, up to the last date.
inline std::vector<Occurrence> ShownByPlanner(const Repeating& a, int firstYear = 2023,
                                              int lastYear = 2033) {
  const auto first = *runtime::DateTime::FromParts(firstYear, 1, 1);
  std::vector<Occurrence> shown;
  const auto keep = [&](const Occurrence& o) {
    if (At(o.second) > first) shown.push_back(o);
  };
  keep({a.start, a.end});
  auto last = *runtime::DateTime::FromParts(lastYear, 12, 31);
  if (!a.until.empty()) last = std::min(last, At(a.until));
  for (auto day = std::max(At(a.start).Date(), first.AddDays(-1)); day <= last;
       day = day.AddDays(1)) {
    auto occurrence = activities::OccurrenceOnDate(a.start, a.end, a.code, day);
    if (!occurrence.first.empty()) keep(occurrence);
  }
  return shown;
}
