// The calendars of French-speaking users on every continent are published in a zone that
// keeps their clock, named by the zone Windows gives their clock's zone where the table has
// it and by their own zone elsewhere; the booking rule refuses the hour their clocks skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/activities/booking.h"
#include "app/settings/calendar_expansion.h"
#include "app/settings/time_zone_names.h"
#include "app/store/terminology.h"
#include "platform/environment_of.h"

namespace {

constexpr std::time_t kNow = 1796083200;  // 01.12.2026 00:00 UTC
const runtime::FixedClock kClock{*runtime::DateTime::Parse("01.12.2026 01:00"), kNow};

struct UserZone {
  const char* system;     // the zone the user's clock keeps
  const char* windows;    // the name Windows gives it
  const char* published;  // the zone the calendars name
  const char* skipped;    // a time the clocks skip in 2027, empty where they skip none
};

const UserZone kZones[] = {
    {"Europe/Paris", "Romance Standard Time", "Europe/Paris", "28.03.2027 02:30"},
    {"America/Toronto", "Eastern Standard Time", "America/New_York", "14.03.2027 02:30"},
    {"America/Montreal", "Eastern Standard Time", "America/New_York", "14.03.2027 02:30"},
    {"Europe/Brussels", "Romance Standard Time", "Europe/Paris", "28.03.2027 02:30"},
    {"Europe/Zurich", "W. Europe Standard Time", "Europe/Berlin", "28.03.2027 02:30"},
    {"Europe/Luxembourg", "W. Europe Standard Time", "Europe/Berlin", "28.03.2027 02:30"},
    {"Europe/Monaco", "W. Europe Standard Time", "Europe/Berlin", "28.03.2027 02:30"},
    {"Europe/Andorra", "W. Europe Standard Time", "Europe/Berlin", "28.03.2027 02:30"},
    {"Africa/Dakar", "Greenwich Standard Time", "Atlantic/Reykjavik", ""},
    {"Africa/Abidjan", "Greenwich Standard Time", "Atlantic/Reykjavik", ""},
    {"America/Martinique", "SA Western Standard Time", "America/La_Paz", ""},
    {"Pacific/Tahiti", "Hawaiian Standard Time", "Pacific/Honolulu", ""},
    // Windows names the table lacks.
    {"Africa/Casablanca", "Morocco Standard Time", "Africa/Casablanca", "14.03.2027 02:30"},
    {"Africa/Algiers", "W. Central Africa Standard Time", "Africa/Algiers", ""},
    {"Africa/Tunis", "W. Central Africa Standard Time", "Africa/Tunis", ""},
    {"Africa/Kinshasa", "W. Central Africa Standard Time", "Africa/Kinshasa", ""},
    {"Indian/Reunion", "Mauritius Standard Time", "Indian/Reunion", ""},
    {"Indian/Mayotte", "E. Africa Standard Time", "Indian/Mayotte", ""},
    {"Pacific/Noumea", "Central Pacific Standard Time", "Pacific/Noumea", ""},
    {"America/Cayenne", "SA Eastern Standard Time", "America/Cayenne", ""},
    {"Asia/Beirut", "Middle East Standard Time", "Asia/Beirut", "28.03.2027 00:30"},
    {"America/Port-au-Prince", "Haiti Standard Time", "America/Port-au-Prince",
     "14.03.2027 02:30"},
    // A Windows name whose row keeps another clock: Chisinau changes an hour before Bucharest.
    {"Europe/Chisinau", "E. Europe Standard Time", "Europe/Chisinau", "28.03.2027 02:30"},
};

// The offset from UTC of every hour from 2026 to 2031 on the C library's clock in `zone`.
std::vector<long> HourlyOffsets(const char* zone) {
  const char* was = std::getenv("TZ");
  const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
  setenv("TZ", zone, 1);
  tzset();
  std::vector<long> offsets;
  for (std::time_t t = 1767225600; t < 1956528000; t += 3600) {  // 2026-01-01 to 2032-01-01
    std::tm local{};
    localtime_r(&t, &local);
    offsets.push_back(local.tm_gmtoff);
  }
  if (saved) setenv("TZ", saved->c_str(), 1); else unsetenv("TZ");
  tzset();
  return offsets;
}

store::Planner ClinicPlanner(const std::string& zone) {
  store::Planner planner;
  planner.ProjectTerms[0] = "Patients";
  planner.ActivityTerms[0] = "Rendez-vous";
  planner.ResourceTerms[0] = "Personnes";
  store::ApplyTerminology(planner);
  planner.Resources = {"Dr Roy"};
  planner.Categories = {"Vaccins¦255-1"};
  planner.IanaTimeZone = zone;
  return planner;
}

activities::SaveVerdict BookingAt(const store::Planner& planner, const std::string& start) {
  activities::ActivityDraft draft;
  draft.project = 0;
  draft.resourceRows = {0};
  draft.start = At(start);
  draft.end = draft.start.AddMinutes(15);
  return activities::CheckActivitySave(planner, draft, kClock);
}

// A vaccination at 08:00 on each spring night of the zones above, a weekly consultation
// all year and a night on call over both changes.
const std::vector<Repeating> kClinic = {
    {"14.03.2027 08:00", "14.03.2027 09:00", 0, ""},
    {"28.03.2027 08:00", "28.03.2027 09:00", 0, ""},
    {"01.03.2027 08:00", "01.03.2027 08:30", 2, "30.11.2027"},
    {"27.03.2027 22:00", "28.03.2027 06:00", 0, ""},
    {"13.03.2027 22:00", "14.03.2027 06:00", 0, ""},
    {"30.10.2027 22:00", "31.10.2027 06:00", 0, ""},
    {"06.11.2027 22:00", "07.11.2027 06:00", 0, ""},
};

TEST(FrenchSpeakingZones, CalendarsKeepTheUsersClockAndTheSkippedHourIsRefused) {
  const platform::SystemZoneFiles files;
  for (const UserZone& z : kZones) {
    const auto tz = EnvironmentOf({{"TZ", z.system}});
    const std::string windows = settings::GetWindowsTimeZoneName(tz, files, 2025);
    EXPECT_EQ(windows, z.windows) << z.system;
    const std::string published = settings::PublishedTimeZone(windows, tz, files, 2025);
    ASSERT_EQ(published, z.published) << z.system;
    EXPECT_EQ(HourlyOffsets(z.published), HourlyOffsets(z.system)) << z.system;

    // Readers that take the zone from the calendar's own time-zone block keep the clock too.
    const store::Planner planner = ClinicPlanner(published);
    const auto file = TestFolder("french") / "calendar.ics";
    std::ofstream(file, std::ios::binary) << settings::CalendarText(planner, "1", 0, kNow);
    EXPECT_EQ(IcsCheck("zone '" + file.string() + "' " + z.system + " 2026 2031"), "0\n")
        << z.system;

    // The hour the clocks skip is refused, and exists a day later; elsewhere the spring
    // nights of Europe and America are hours like any other.
    if (*z.skipped) {
      EXPECT_EQ(BookingAt(planner, z.skipped).check, activities::SaveCheck::SkippedTime)
          << z.system;
      EXPECT_TRUE(BookingAt(planner, At(z.skipped).AddDays(1).Text()).Passed()) << z.system;
    } else {
      EXPECT_TRUE(BookingAt(planner, "28.03.2027 02:30").Passed()) << z.system;
      EXPECT_TRUE(BookingAt(planner, "14.03.2027 02:30").Passed()) << z.system;
    }

    // Both readers show on the user's clock what the planner shows.
    const Found found =
        ExpandedByCalendarPrograms(kClinic, published, kNow, nullptr, 2027, 2027, z.system);
    for (size_t i = 0; i < kClinic.size(); ++i) {
      for (int reader : {0, 1}) {
        const auto occurrences = found[reader].find(static_cast<int>(i));
        ASSERT_NE(occurrences, found[reader].end()) << z.system << " activity " << i;
        EXPECT_EQ(occurrences->second, ShownByPlanner(kClinic[i], 2027, 2027))
            << z.system << " " << kClinic[i].start << " by "
            << (reader ? "the library" : "the standard");
      }
    }
  }
}

}  // namespace
