#include "app/settings/time_zone_names.h"

#include <sys/stat.h>
#include <unicode/ucal.h>
#include <unicode/ustring.h>

#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

#include "app/activities/skipped_hour.h"
#include "platform/system_zone.h"
#include "platform/zone_clock.h"
#include "runtime/text.h"

namespace settings {
namespace {

constexpr TimeZoneMapping kMappings[] = {
    {"Dateline Standard Time", "Etc/GMT+12"},
    {"UTC-11", "Etc/GMT+11"},
    {"Aleutian Standard Time", "America/Adak"},
    {"Hawaiian Standard Time", "Pacific/Honolulu"},
    {"Marquesas Standard Time", "Pacific/Marquesas"},
    {"Alaskan Standard Time", "America/Anchorage"},
    {"UTC-09", "Etc/GMT+9"},
    {"Pacific Standard Time", "America/Los_Angeles"},
    {"Pacific Standard Time (Mexico)", "America/Tijuana"},
    {"UTC-08", "Etc/GMT+8"},
    {"Mountain Standard Time", "America/Denver"},
    {"Mountain Standard Time (Mexico)", "America/Chihuahua"},
    {"US Mountain Standard Time", "America/Phoenix"},
    {"Central Standard Time", "America/Chicago"},
    {"Central Standard Time (Mexico)", "America/Mexico_City"},
    {"Central America Standard Time", "America/Guatemala"},
    {"Easter Island Standard Time", "Pacific/Easter"},
    {"Mexico Standard Time", "America/Mexico_City"},
    {"Canada Central Standard Time", "America/Regina"},
    {"SA Pacific Standard Time", "America/Bogota"},
    {"Eastern Standard Time", "America/New_York"},
    {"US Eastern Standard Time", "America/Detroit"},
    {"Paraguay Standard Time", "America/Asuncion"},
    {"Atlantic Standard Time", "America/Halifax"},
    {"Venezuela Standard Time", "America/Caracas"},
    {"Central Brazilian Standard Time", "America/Cuiaba"},
    {"E. South America Standard Time", "America/Sao_Paulo"},
    {"Argentina Standard Time", "America/Buenos_Aires"},
    {"Greenland Standard Time", "America/Godthab"},
    {"Montevideo Standard Time", "America/Montevideo"},
    {"Bahia Standard Time", "America/Bahia"},
    {"GMT Standard Time", "Europe/London"},
    {"Greenwich Standard Time", "Atlantic/Reykjavik"},
    {"W. Europe Standard Time", "Europe/Berlin"},
    {"Central Europe Standard Time", "Europe/Budapest"},
    {"Romance Standard Time", "Europe/Paris"},
    {"E. Europe Standard Time", "Europe/Bucharest"},
    {"Egypt Standard Time", "Africa/Cairo"},
    {"South Africa Standard Time", "Africa/Johannesburg"},
    {"Jerusalem Standard Time", "Asia/Jerusalem"},
    {"Arabic Standard Time", "Asia/Baghdad"},
    {"Iran Standard Time", "Asia/Tehran"},
    {"Arabian Standard Time", "Asia/Dubai"},
    {"Afghanistan Standard Time", "Asia/Kabul"},
    {"India Standard Time", "Asia/Kolkata"},
    {"Sri Lanka Standard Time", "Asia/Colombo"},
    {"Nepal Standard Time", "Asia/Kathmandu"},
    {"Central Asia Standard Time", "Asia/Almaty"},
    {"Myanmar Standard Time", "Asia/Yangon"},
    {"SE Asia Standard Time", "Asia/Bangkok"},
    {"China Standard Time", "Asia/Shanghai"},
    {"North Asia Standard Time", "Asia/Krasnoyarsk"},
    {"Tokyo Standard Time", "Asia/Tokyo"},
    {"Korea Standard Time", "Asia/Seoul"},
    {"AUS Eastern Standard Time", "Australia/Sydney"},
    {"Australian Central Standard Time", "Australia/Adelaide"},
    {"Tasmania Standard Time", "Australia/Hobart"},
    {"Magadan Standard Time", "Asia/Magadan"},
    {"Pacific SA Standard Time", "America/Santiago"},
    {"SA Western Standard Time", "America/La_Paz"},
    {"New Zealand Standard Time", "Pacific/Auckland"},
    {"Fiji Standard Time", "Pacific/Fiji"},
    {"Tonga Standard Time", "Pacific/Tongatapu"},
    {"Samoa Standard Time", "Pacific/Apia"},
};

// The name Windows gives an IANA zone, from the Unicode mapping of zones to Windows names
// that ICU holds; it knows the zones' aliases.  The empty text for a zone it does not know.
std::string WindowsNameOf(const std::string& ianaName) {
  if (ianaName.empty()) return {};
  UChar id[128], windows[128];
  int32_t idLength = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(id, std::size(id), &idLength, ianaName.c_str(), -1, &status);
  if (U_FAILURE(status)) return {};
  const int32_t windowsLength =
      ucal_getWindowsTimeZoneID(id, idLength, windows, std::size(windows), &status);
  char text[256];
  int32_t textLength = 0;
  u_strToUTF8(text, sizeof text, &textLength, windows, windowsLength, &status);
  if (U_FAILURE(status)) return {};
  return std::string(text, textLength);
}

// The zones of the table, in its order: they name the system's zone first.
std::span<const std::string_view> TableZones() {
  static const std::vector<std::string_view> zones = [] {
    std::vector<std::string_view> names;
    for (const TimeZoneMapping& mapping : kMappings) names.push_back(mapping.IanaName);
    return names;
  }();
  return zones;
}

// The Windows name of the system's zone; the empty text for none.
std::string WindowsNameOfSystemZone(const std::string& zone,
                                    const platform::SystemZoneFiles& files) {
  if (zone.empty()) return {};
  // A zone newer than the mapping may be a link to one it knows.
  std::string windows = WindowsNameOf(zone);
  if (windows.empty()) windows = WindowsNameOf(platform::LinkedZoneName(zone, files));
  return windows;
}

// The zone the calendars are published in when the system's zone is `system`.
std::string PublishedZoneOf(std::string_view windowsName, const std::string& system,
                            const platform::SystemZoneFiles& files, int fromYear) {
  for (const TimeZoneMapping& mapping : kMappings) {
    if (platform::SameZone(system, mapping.IanaName, files)) return mapping.IanaName;
  }
  const std::string table = WindowsToIanaTimeZone(windowsName);
  const auto systemRules = platform::ReadZoneRules(system, files);
  if (!systemRules) return table;  // nothing better to name
  const auto tableRules = platform::ReadZoneRules(table, files);
  if (tableRules && platform::SameClockFrom(*tableRules, *systemRules, fromYear)) return table;
  // The zone's main name rather than an old one that links to it.
  const std::string linked = platform::LinkedZoneName(system, files);
  return linked.empty() ? system : linked;
}

// What the C library's zone hangs on: TZ, and the file /etc/localtime leads to, which it
// reads anew when that file changes (the system's zone changed while the planner runs).
struct ZoneSetting {
  std::optional<std::string> tz;
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};

  static ZoneSetting Now() {
    ZoneSetting setting{platform::SystemEnvironment()("TZ")};
    struct stat file {};
    if (::stat("/etc/localtime", &file) == 0) {
      setting.device = file.st_dev;
      setting.inode = file.st_ino;
      setting.modified = file.st_mtim;
    }
    return setting;
  }
  bool operator==(const ZoneSetting& other) const {
    return tz == other.tz && device == other.device && inode == other.inode &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

// This process's zone, found once for each year and setting: finding it may read every file
// of the zone folder, and start-up asks for it twice (the Windows name, then the published
// zone).
std::string ProcessZone(int fromYear) {
  static std::mutex mutex;
  static int foundYear = 0;
  static ZoneSetting foundSetting;
  static std::string zone;
  const std::lock_guard<std::mutex> lock(mutex);
  const ZoneSetting setting = ZoneSetting::Now();
  if (foundYear != fromYear || !(foundSetting == setting)) {
    zone = platform::SystemTimeZoneName(platform::SystemEnvironment(), {}, fromYear, TableZones());
    foundYear = fromYear;
    foundSetting = setting;
  }
  return zone;
}

}  // namespace

std::span<const TimeZoneMapping> TimeZoneMappings() { return kMappings; }

std::string GetWindowsTimeZoneName(const runtime::Clock& clock) {
  return WindowsNameOfSystemZone(ProcessZone(activities::CalendarsFromYear(clock.UtcNow())), {});
}

std::string GetWindowsTimeZoneName(const platform::Environment& environment,
                                   const platform::SystemZoneFiles& files, int fromYear) {
  return WindowsNameOfSystemZone(
      platform::SystemTimeZoneName(environment, files, fromYear, TableZones()), files);
}

std::string WindowsToIanaTimeZone(std::string_view windowsName) {
  const std::string name = runtime::LCase(runtime::Trim(windowsName));
  for (const TimeZoneMapping& mapping : kMappings) {
    if (name == runtime::LCase(mapping.WindowsName)) return mapping.IanaName;
  }
  return "UTC";
}

std::string PublishedTimeZone(std::string_view windowsName, const runtime::Clock& clock) {
  const int fromYear = activities::CalendarsFromYear(clock.UtcNow());
  return PublishedZoneOf(windowsName, ProcessZone(fromYear), {}, fromYear);
}

std::string PublishedTimeZone(std::string_view windowsName,
                              const platform::Environment& environment,
                              const platform::SystemZoneFiles& files, int fromYear) {
  return PublishedZoneOf(windowsName,
                         platform::SystemTimeZoneName(environment, files, fromYear, TableZones()),
                         files, fromYear);
}

}  // namespace settings
