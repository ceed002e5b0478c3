#include "app/settings/time_zone_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/mainwindow/system_zone.h"
#include "platform/environment_of.h"
#include "runtime/datetime.h"

namespace {

using settings::WindowsToIanaTimeZone;

TEST(WindowsToIanaTimeZone, ComparesTrimmedWithoutRegardToCase) {
  EXPECT_EQ(WindowsToIanaTimeZone("Romance Standard Time"), "Europe/Paris");
  EXPECT_EQ(WindowsToIanaTimeZone("  w. EUROPE Standard time "), "Europe/Berlin");
  EXPECT_EQ(WindowsToIanaTimeZone("Cen. Australia Standard Time"), "UTC");
  EXPECT_EQ(WindowsToIanaTimeZone("Australian Central Standard Time"), "Australia/Adelaide");
  EXPECT_EQ(WindowsToIanaTimeZone("Central Standard Time (Mexico)"), "America/Mexico_City");
  EXPECT_EQ(WindowsToIanaTimeZone("Mexico Standard Time"), "America/Mexico_City");
  EXPECT_EQ(WindowsToIanaTimeZone("Paris, Madrid"), "UTC");
  EXPECT_EQ(WindowsToIanaTimeZone(""), "UTC");
}

TEST(WindowsToIanaTimeZone, TheTableHoldsSixtyFourDistinctZonesTheSystemKnows) {
  std::set<std::string> names;
  for (const auto& mapping : settings::TimeZoneMappings()) {
    names.insert(mapping.WindowsName);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") /
                                        mapping.IanaName))
        << mapping.IanaName;
  }
  EXPECT_EQ(settings::TimeZoneMappings().size(), 64u);
  EXPECT_EQ(names.size(), 64u);
}

// The calendars published at the end of 2026 begin in 2025.
constexpr int kFromYear = 2025;

platform::Environment Tz(const std::string& zone) { return EnvironmentOf({{"TZ", zone}}); }

TEST(GetWindowsTimeZoneName, IsTheNameWindowsGivesTheSystemZone) {
  const platform::SystemZoneFiles files;
  EXPECT_EQ(settings::GetWindowsTimeZoneName(Tz("Europe/Paris"), files, kFromYear),
            "Romance Standard Time");
  EXPECT_EQ(settings::GetWindowsTimeZoneName(Tz("America/Mexico_City"), files, kFromYear),
            "Central Standard Time (Mexico)");
  EXPECT_EQ(settings::GetWindowsTimeZoneName(Tz("America/Nuuk"), files, kFromYear),
            "Greenland Standard Time");
  EXPECT_EQ(settings::GetWindowsTimeZoneName(Tz("Asia/Calcutta"), files, kFromYear),
            "India Standard Time");
  EXPECT_EQ(settings::GetWindowsTimeZoneName(Tz("Europe/Lisbon"), files, kFromYear),
            "GMT Standard Time");
  EXPECT_EQ(settings::GetWindowsTimeZoneName(Tz("Etc/UTC"), files, kFromYear), "UTC");
  EXPECT_EQ(settings::GetWindowsTimeZoneName(Tz("Europe/Bucharest"), files, kFromYear),
            "GTB Standard Time");
  // Neither the mapping nor the zone data know it.
  EXPECT_EQ(settings::GetWindowsTimeZoneName(Tz("Mars/Olympus"), files, kFromYear), "");
}

TEST(PublishedTimeZone, IsTheTableZoneWhereItKeepsTheSystemClockElseTheSystemZone) {
  const platform::SystemZoneFiles files;
  const auto published = [&](const std::string& zone) {
    return settings::PublishedTimeZone(settings::GetWindowsTimeZoneName(Tz(zone), files, kFromYear),
                                       Tz(zone), files, kFromYear);
  };
  // Every zone of the table is published under its own name, even where Windows names it
  // otherwise (Bucharest, Jerusalem, Adelaide) or another row shares its name (Detroit).
  for (const auto& mapping : settings::TimeZoneMappings()) {
    EXPECT_EQ(published(mapping.IanaName), mapping.IanaName) << mapping.WindowsName;
  }
  // So is an old name of one, and a zone the table lacks under its main name.
  EXPECT_EQ(published("Israel"), "Asia/Jerusalem");
  EXPECT_EQ(published("US/Michigan"), "America/Detroit");
  EXPECT_EQ(published("Canada/Newfoundland"), "America/St_Johns");
  EXPECT_EQ(published("Europe/Lisbon"), "Europe/London");
  EXPECT_EQ(published("Etc/UTC"), "UTC");
  EXPECT_EQ(published(""), "UTC");
  // A zone whose Windows name's row keeps another clock is published as itself.
  EXPECT_EQ(published("Europe/Chisinau"), "Europe/Chisinau");
  // A TZ of rules is published as the first zone of the table keeping its clock; one that
  // names no zone and whose rules no zone keeps leaves the table's answer.
  EXPECT_EQ(published("CET-1CEST,M3.5.0,M10.5.0/3"), "Europe/Berlin");
  EXPECT_EQ(published("JST-9"), "Asia/Tokyo");
  EXPECT_EQ(published("CET-1CEST"), "UTC");
}

// The process's zone is found anew when the user's zone changes while the planner runs, as
// the C library's clock follows it: the calendars are never published in the zone first met.
TEST(PublishedTimeZone, FollowsTheZoneTheProcessKeepsNow) {
  const runtime::FixedClock clock{*runtime::DateTime::Parse("01.12.2026 01:00"), 1796083200};
  for (const char* zone : {"Europe/Paris", "Indian/Reunion", "Europe/Paris"}) {
    const SystemZone set(zone);
    EXPECT_EQ(settings::PublishedTimeZone(settings::GetWindowsTimeZoneName(clock), clock), zone);
  }
}

}  // namespace
