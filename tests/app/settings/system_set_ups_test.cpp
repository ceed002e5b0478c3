// Workstations set up as users set them up: the zone the calendars are published in keeps, at
// every hour, the offset the C library's own localtime gives in the same set-up, and the hour
// that clock skips is refused.  Each set-up runs in a process of its own, with an /etc of its
// own mounted over the system's.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/activities/booking.h"
#include "app/settings/calendar_test_support.h"
#include "app/settings/time_zone_names.h"
#include "app/store/terminology.h"
#include "platform/environment.h"
#include "platform/own_namespaces.h"
#include "platform/version_one_zone_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFromYear = 2025;
const runtime::FixedClock kClock{*runtime::DateTime::Parse("01.12.2026 12:00"), 1796126400};

struct Workstation {
  const char* tz;         // TZ; nullptr leaves it unset
  const char* localtime;  // "link:", "chain:", "relative:", "copy:" or "version1:" and a zone;
                          // "" absent
  const char* timezone;   // the text of /etc/timezone; nullptr absent
  const char* windows;    // the name Windows gives the zone
  const char* published;
};

const Workstation kWorkstations[] = {
    {"Europe/Paris", "link:Etc/UTC", nullptr, "Romance Standard Time", "Europe/Paris"},
    {":America/Montreal", "link:Etc/UTC", nullptr, "Eastern Standard Time", "America/New_York"},
    {":/usr/share/zoneinfo/Europe/Brussels", "", nullptr, "Romance Standard Time", "Europe/Paris"},
    {"/usr/share/zoneinfo/Africa/Kinshasa", "", nullptr, "W. Central Africa Standard Time",
     "Africa/Kinshasa"},
    {"Pacific/Tahiti", "link:Europe/Paris", nullptr, "Hawaiian Standard Time", "Pacific/Honolulu"},
    // Paths to a zone file outside the zone folder.
    {":/etc/localtime", "chain:Europe/Luxembourg", nullptr, "W. Europe Standard Time",
     "Europe/Berlin"},
    {"/etc/localtime", "copy:America/Miquelon", nullptr, "Saint Pierre Standard Time",
     "America/Miquelon"},
    // Rules of the zone data that no zone of the table keeps, and some that one does.
    {"WAT-1", "", nullptr, "W. Central Africa Standard Time", "Africa/Lagos"},
    {"CET-1", "", nullptr, "W. Central Africa Standard Time", "Africa/Algiers"},
    {"<+01>-1", "", nullptr, "W. Central Africa Standard Time", "Etc/GMT-1"},
    {"<-03>3<-02>,M3.2.0,M11.1.0", "", nullptr, "Saint Pierre Standard Time", "America/Miquelon"},
    {"EET-2EEST,M3.5.0/0,M10.5.0/0", "", nullptr, "Middle East Standard Time", "Asia/Beirut"},
    {"EET-2EEST,M3.5.0,M10.5.0/3", "", nullptr, "E. Europe Standard Time", "Europe/Chisinau"},
    {"CET-1CEST,M3.5.0,M10.5.0/3", "", nullptr, "W. Europe Standard Time", "Europe/Berlin"},
    {"JST-9", "", nullptr, "Tokyo Standard Time", "Asia/Tokyo"},
    // The zone whose own rules they are, rather than one of the table with the same offset.
    {"MSK-3", "", nullptr, "Russian Standard Time", "Europe/Moscow"},
    {"UTC0", "", nullptr, "UTC", "UTC"},
    {"<-01>1<+00>,M3.5.0/0,M10.5.0/1", "", nullptr, "Azores Standard Time", "Atlantic/Azores"},
    // What the C library reads as UTC.
    {"", "link:Europe/Paris", nullptr, "UTC", "UTC"},
    {":", "link:Europe/Paris", nullptr, "UTC", "UTC"},
    {"Mars/Olympus", "link:Europe/Paris", nullptr, "", "UTC"},
    {nullptr, "", "Europe/Paris", "", "UTC"},
    {nullptr, "", nullptr, "", "UTC"},
    // TZ unset: /etc/localtime a link, a chain of links, a copy.
    {nullptr, "link:Europe/Paris", nullptr, "Romance Standard Time", "Europe/Paris"},
    {nullptr, "relative:Indian/Reunion", nullptr, "Mauritius Standard Time", "Indian/Reunion"},
    {nullptr, "chain:Europe/Paris", nullptr, "Romance Standard Time", "Europe/Paris"},
    {nullptr, "chain:Europe/Brussels", "Europe/Brussels", "Romance Standard Time", "Europe/Paris"},
    {nullptr, "chain:America/Port-au-Prince", nullptr, "Haiti Standard Time",
     "America/Port-au-Prince"},
    {nullptr, "copy:Europe/Brussels", nullptr, "Romance Standard Time", "Europe/Paris"},
    {nullptr, "copy:Europe/Paris", "America/New_York", "Romance Standard Time", "Europe/Paris"},
    {nullptr, "copy:Africa/Casablanca", "Africa/Casablanca", "Morocco Standard Time",
     "Africa/Casablanca"},
    {nullptr, "copy:Asia/Beirut", nullptr, "Middle East Standard Time", "Asia/Beirut"},
    // "localtime" of the zone folder leads back to /etc/localtime: no reader knows the name.
    {nullptr, "copy:Europe/Brussels", "localtime", "Romance Standard Time", "Europe/Paris"},
    {"localtime", "copy:Indian/Reunion", nullptr, "Mauritius Standard Time", "Indian/Reunion"},
    {nullptr, "other-version:Europe/Paris", "localtime", "W. Europe Standard Time", "Europe/Berlin"},
    // Files of version 1, their changes up to 2037 and no rule text: named by the zones of the
    // table that keep their clocks.
    {nullptr, "version1:Europe/Brussels", nullptr, "W. Europe Standard Time", "Europe/Berlin"},
    {nullptr, "version1:Asia/Tokyo", nullptr, "Tokyo Standard Time", "Asia/Tokyo"},
    {":/etc/localtime", "version1:America/Port-au-Prince", nullptr, "Eastern Standard Time",
     "America/New_York"},
};

// An /etc under `root` as the set-up has it; the links of a chain pass through `root`.
void MakeEtc(const Workstation& setUp, const fs::path& root) {
  fs::create_directories(root / "etc");
  fs::create_directories(root / "var/lib/timezone");
  const std::string given = setUp.localtime;
  const std::string kind = given.substr(0, given.find(':'));
  const std::string zone = given.substr(given.find(':') + 1);
  const fs::path localtime = root / "etc/localtime";
  const fs::path file = fs::path("/usr/share/zoneinfo") / zone;
  if (kind == "link") fs::create_symlink(file, localtime);
  if (kind == "relative") fs::create_symlink(fs::path("../usr/share/zoneinfo") / zone, localtime);
  if (kind == "chain") {
    fs::create_symlink(file, root / "var/lib/timezone/localtime");
    fs::create_symlink(root / "var/lib/timezone/localtime", localtime);
  }
  if (kind == "copy") fs::copy_file(file, localtime);
  if (kind == "other-version") {
    // The zone's file as another version of the data writes it: the same clock, other bytes.
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bytes[4] = '3';
    std::ofstream(localtime, std::ios::binary) << bytes;
  }
  if (kind == "version1") std::ofstream(localtime, std::ios::binary) << VersionOneZoneFile(file);
  if (setUp.timezone) std::ofstream(root / "etc/timezone") << setUp.timezone << "\n";
}

// The C library's offset at every hour of 2025 to 2031, with TZ as it is now.
std::vector<long> HourlyOffsets() {
  tzset();
  std::vector<long> offsets;
  for (std::time_t t = 1735689600; t < 1956528000; t += 3600) {
    std::tm local{};
    localtime_r(&t, &local);
    offsets.push_back(local.tm_gmtoff);
  }
  return offsets;
}

// In this process alone, /etc is the one under `root`.
bool MountEtc(const fs::path& root) {
  return EnterOwnNamespaces(CLONE_NEWNS) == 0 &&
         ::mount((root / "etc").c_str(), "/etc", nullptr, MS_BIND, nullptr) == 0;
}

struct Seen {
  std::string published, windows;
  int hoursOff = -1;          // hours at which the published zone keeps another offset
  std::int64_t skipped = -1;  // a time its clock skips in 2027, in minutes; -1 when none
};

// What a planner started in the set-up publishes, and how its clock keeps time, as a
// process of its own sees them; nothing where no /etc of its own can be mounted.
std::optional<Seen> SeenIn(const Workstation& setUp, const fs::path& root) {
  MakeEtc(setUp, root);
  const fs::path answer = root / "answer";
  if (const pid_t child = ::fork(); child != 0) {
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream in(answer);
    Seen seen;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::getline(in, seen.published) ||
        !std::getline(in, seen.windows) || !(in >> seen.hoursOff)) {
      return std::nullopt;
    }
    in >> seen.skipped;
    return seen;
  }
  if (!MountEtc(root)) ::_exit(1);
  // The C library reads its zone again only where TZ changed since the parent's last reading.
  ::setenv("TZ", "UTC0", 1);
  ::tzset();
  if (setUp.tz)
    ::setenv("TZ", setUp.tz, 1);
  else
    ::unsetenv("TZ");
  const std::vector<long> system = HourlyOffsets();
  const auto environment = platform::SystemEnvironment();
  const std::string windows = settings::GetWindowsTimeZoneName(environment, {}, kFromYear);
  const std::string published = settings::PublishedTimeZone(windows, environment, {}, kFromYear);
  std::int64_t skipped = -1;
  for (size_t hour = 1; hour < system.size(); ++hour) {
    const std::time_t t = 1735689600 + 3600 * static_cast<std::time_t>(hour);
    const auto local = runtime::DateTime::FromMinutes((t + system[hour - 1]) / 60 + 30);
    if (system[hour] > system[hour - 1] && local.Year() == 2027) {
      skipped = local.Minutes();
      break;
    }
  }
  ::setenv("TZ", published.c_str(), 1);
  const std::vector<long> kept = HourlyOffsets();
  int hoursOff = 0;
  for (size_t hour = 0; hour < system.size(); ++hour) hoursOff += system[hour] != kept[hour];
  std::ofstream(answer) << published << "\n" << windows << "\n" << hoursOff << " " << skipped;
  ::_exit(0);
}

activities::SaveVerdict BookingAt(const std::string& zone, runtime::DateTime start) {
  store::Planner planner;
  planner.ProjectTerms[0] = "Cours";
  planner.ActivityTerms[0] = "Cours";
  planner.ResourceTerms[0] = "Matériels";
  store::ApplyTerminology(planner);
  planner.Resources = {"Dériveur 1"};
  planner.Categories = {"Voile¦255-1"};
  planner.IanaTimeZone = zone;
  activities::ActivityDraft draft;
  draft.project = 0;
  draft.resourceRows = {0};
  draft.start = start;
  draft.end = start.AddMinutes(15);
  return activities::CheckActivitySave(planner, draft, kClock);
}

TEST(SystemSetUps, CalendarsKeepTheClockTheCLibraryKeepsAndItsSkippedHourIsRefused) {
  if (auto refused = RefusedNamespaces(CLONE_NEWNS)) {
    GTEST_SKIP() << "mounting an /etc of its own: " << *refused;
  }
  const fs::path work = TestFolder("set-ups");
  for (size_t i = 0; i < std::size(kWorkstations); ++i) {
    const Workstation& setUp = kWorkstations[i];
    const std::string where = std::string("TZ=") + (setUp.tz ? setUp.tz : "(unset)") +
                              " localtime=" + setUp.localtime +
                              " timezone=" + (setUp.timezone ? setUp.timezone : "(none)");
    const auto seen = SeenIn(setUp, work / std::to_string(i));
    ASSERT_TRUE(seen) << where;
    EXPECT_EQ(seen->published, setUp.published) << where;
    EXPECT_EQ(seen->hoursOff, 0) << where << " published " << seen->published;
    EXPECT_EQ(seen->windows, setUp.windows) << where;
    if (seen->skipped >= 0) {
      const auto skipped = runtime::DateTime::FromMinutes(seen->skipped);
      EXPECT_EQ(BookingAt(seen->published, skipped).check, activities::SaveCheck::SkippedTime)
          << where << " " << skipped.Text();
      EXPECT_TRUE(BookingAt(seen->published, skipped.AddDays(1)).Passed()) << where;
    }
  }
}

// The user sets another zone while the planner runs (the system's settings link
// /etc/localtime anew): the calendars follow it, as the C library's clock does.
TEST(SystemSetUps, AZoneSetWhileThePlannerRunsIsTheOneItPublishes) {
  if (auto refused = RefusedNamespaces(CLONE_NEWNS)) {
    GTEST_SKIP() << "mounting an /etc of its own: " << *refused;
  }
  const fs::path root = TestFolder("set-up-changed");
  MakeEtc({nullptr, "link:Europe/Paris", nullptr, "", ""}, root);
  if (const pid_t child = ::fork(); child != 0) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the planner's process died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no /etc of its own, 2: Paris not met, 3: Réunion not";
    return;
  }
  if (!MountEtc(root)) ::_exit(1);
  ::unsetenv("TZ");
  const auto published = [] {
    return settings::PublishedTimeZone(settings::GetWindowsTimeZoneName(kClock), kClock);
  };
  if (published() != "Europe/Paris") ::_exit(2);
  fs::remove(root / "etc/localtime");
  fs::create_symlink("/usr/share/zoneinfo/Indian/Reunion", root / "etc/localtime");
  ::_exit(published() == "Indian/Reunion" ? 0 : 3);
}

}  // namespace
