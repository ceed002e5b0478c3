// The published calendar read by a calendar library: every repetition it expands falls on
// the day and at the time the planner shows, no more and no fewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/activities/occurrence.h"
#include "app/settings/calendar_export.h"
#include "app/settings/calendar_expansion.h"
#include "runtime/text.h"

namespace {

constexpr std::time_t kNow = 1704067200;  // 01.01.2024 00:00 UTC, a year after the first

// Month steps from the last days of a month and from 29 February, with and without a last
// date, beside the common cases.
std::vector<Repeating> Activities() {
  std::vector<Repeating> activities = {
      {"05.01.2026 10:00", "05.01.2026 11:30", 1, ""},
      {"28.01.2026 09:00", "28.01.2026 17:00", 1, "15.03.2026"},
      {"10.01.2026 23:30", "10.01.2026 23:45", 1, "15.01.2026"},
      {"13.02.2026 08:00", "13.02.2026 09:00", 2, ""},
      {"02.03.2026 14:00", "02.03.2026 15:00", 2, "01.11.2026"},
      {"20.10.2025 07:30", "21.10.2025 18:00", 3, ""},
      {"28.12.2025 10:00", "28.12.2025 12:00", 3, "01.06.2026"},
      {"31.01.2024 23:30", "01.02.2024 00:30", 4, ""},  // over midnight
      // Over the changes of offset: over several days, and over the night of the change.
      {"08.01.2027 18:00", "11.01.2027 06:00", 2, ""},
      {"09.01.2027 22:00", "10.01.2027 06:00", 2, ""},
      {"20.03.2027 23:00", "21.03.2027 03:30", 1, "30.11.2027"},
      {"10.10.2026 16:00", "10.10.2026 16:45", 1, "15.04.2026"},  // last day before the start
      // A night begun long ago: its occurrences from a year back on end as shown.
      {"04.01.1000 22:00", "05.01.1000 06:00", 2, ""},
      // Ten years from Friday evening to Monday morning, over every change on a Sunday
      // night; in the hour the spring night skips in Paris, New York and Sydney.
      {"29.03.2024 18:00", "01.04.2024 06:00", 2, "31.12.2033"},
      {"28.03.2027 02:30", "28.03.2027 03:30", 0, ""},
      {"14.03.2027 02:30", "14.03.2027 03:30", 0, ""},
      {"03.10.2027 02:30", "03.10.2027 03:30", 0, ""},
  };
  // Each month code from a month whose steps reach February.
  const struct {
    int code;
    const char* month;
  } codes[] = {{4, "01.2024"}, {5, "11.2023"}, {6, "08.2024"}, {7, "02.2024"}};
  for (const auto& c : codes) {
    for (int day = 28; day <= 31; ++day) {
      const std::string start = std::to_string(day) + "." + c.month;
      if (!runtime::DateTime::Parse(start)) continue;  // no 30 or 31 February
      const std::string until = day % 2 ? "15.06.2029" : "";
      activities.push_back({start + " 10:00", start + " 11:30", c.code, until});
    }
    activities.push_back({"29.02.2024 08:00", "29.02.2024 09:00", c.code, ""});
    activities.push_back({"29.02.2024 08:00", "29.02.2024 09:00", c.code, "28.02.2031"});
  }
  return activities;
}

// Both readers, the standard's and recurring-ical-events, find what the planner shows; an
// occurrence in the hour the spring night skips an hour long from the time after the
// change, as the planner counts it.
TEST(PublishedCalendar, ACalendarLibraryExpandsTheOccurrencesThePlannerShows) {
  const std::vector<Repeating> activities = Activities();
  // Each zone with the booking of an hour in the hour its clocks skip, and what readers show.
  const struct {
    const char* zone;
    std::string skipped;
    Occurrence shown;
  } zones[] = {{"Europe/Paris", "28.03.2027 02:30", {"28.03.2027 03:30", "28.03.2027 04:30"}},
               {"America/New_York", "14.03.2027 02:30", {"14.03.2027 03:30", "14.03.2027 04:30"}},
               {"Australia/Sydney", "03.10.2027 02:30", {"03.10.2027 03:30", "03.10.2027 04:30"}}};
  for (const auto& z : zones) {
    int ownEvents = 0;
    const Found found = ExpandedByCalendarPrograms(activities, z.zone, kNow, &ownEvents);
    // The nights crossed by a change from a year back to ten years on: not one per change
    // since the year 1000, which made over two thousand.
    EXPECT_LT(ownEvents, 150) << z.zone;
    for (size_t i = 0; i < activities.size(); ++i) {
      std::vector<Occurrence> shown = ShownByPlanner(activities[i]);
      if (activities[i].start == z.skipped) shown = {z.shown};
      for (int reader : {0, 1}) {
        const auto occurrences = found[reader].find(static_cast<int>(i));
        ASSERT_NE(occurrences, found[reader].end()) << z.zone << " activity " << i;
        EXPECT_EQ(occurrences->second, shown) << z.zone << " " << activities[i].start
                                              << " code " << activities[i].code << " by "
                                              << (reader ? "the library" : "the standard");
      }
    }
  }
}

}  // namespace
