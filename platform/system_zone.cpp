#include "platform/system_zone.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/zone_clock.h"

namespace platform {
namespace {

// Links followed at most, as the system itself does before it gives up.
constexpr int kMostLinks = 40;

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The zone name in a path such as "/usr/share/zoneinfo/Europe/Paris" or
// "posix/Europe/Paris"; the empty text for a path that names none.
std::string NameAfterZoneInfo(std::string path, bool relative) {
  const auto at = path.rfind("zoneinfo/");
  if (at != std::string::npos) {
    path = path.substr(at + 9);
  } else if (!relative) {
    return {};
  }
  for (const char* prefix : {"posix/", "right/"}) {
    if (path.rfind(prefix, 0) == 0) path = path.substr(std::string_view(prefix).size());
  }
  return path;
}

// The lines of a small text file of the system; none for a file that cannot be read.
std::vector<std::string> LinesOf(const std::filesystem::path& path) {
  constexpr std::size_t kLargestTable = 1 << 20;
  std::string text;
  if (ReadSystemFile(path, kLargestTable, text) != 0) return {};
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  return lines;
}

// The names of the zones that the links from `path` to its file pass through, in order.
std::vector<std::string> NamesOnTheWay(std::filesystem::path path) {
  std::vector<std::string> names;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    if (std::string name = NameAfterZoneInfo(path.string(), false); !name.empty()) {
      names.push_back(name);
    }
    std::error_code error;
    const auto target = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return names;
}

// Files of the zone folder that no calendar reader knows as a zone: its tables, the rules
// the C library falls back on, the placeholder zone, and "localtime", which leads back to
// /etc/localtime and so is whatever zone the system keeps.
bool NamesNoZone(const std::string& name) {
  return name.find('/') == std::string::npos &&
         (name.find('.') != std::string::npos || name == "posixrules" || name == "localtime" ||
          name == "Factory");
}

// Every zone of the data, the main zones first: those that zone1970.tab lists, in its
// order, then the other files, then the links.  The folders of other versions of the data,
// and the files that name no zone, are left out.
std::vector<std::string> ZonesOfTheData(const SystemZoneFiles& files) {
  std::vector<std::string> main;
  for (const std::string& line : LinesOf(files.ZoneInfo / "zone1970.tab")) {
    if (line.empty() || line.front() == '#') continue;
    const auto name = line.find('\t', line.find('\t') + 1);
    if (name == std::string::npos) continue;
    main.push_back(line.substr(name + 1, line.find('\t', name + 1) - name - 1));
  }
  std::vector<std::string> others, links;
  std::error_code error;
  // A folder this account may not open is passed over, not the end of the search.
  auto entry = std::filesystem::recursive_directory_iterator(
      files.ZoneInfo, std::filesystem::directory_options::skip_permission_denied, error);
  for (; !error && entry != std::filesystem::recursive_directory_iterator();
       entry.increment(error)) {
    const std::string name = entry->path().lexically_relative(files.ZoneInfo).generic_string();
    std::error_code unreadable;  // an entry that cannot be looked at is no zone
    if (entry->is_directory(unreadable)) {
      if (name == "posix" || name == "right" || entry->is_symlink(unreadable))
        entry.disable_recursion_pending();
      continue;
    }
    if (NamesNoZone(name)) continue;
    if (std::find(main.begin(), main.end(), name) != main.end()) continue;
    (entry->is_symlink(unreadable) ? links : others).push_back(name);
  }
  std::sort(others.begin(), others.end());
  std::sort(links.begin(), links.end());
  main.insert(main.end(), others.begin(), others.end());
  main.insert(main.end(), links.begin(), links.end());
  return main;
}

// The names to try, in order: the preferred ones, then every zone of the data.
std::vector<std::string> Candidates(const SystemZoneFiles& files,
                                    std::span<const std::string_view> preferred) {
  std::vector<std::string> names(preferred.begin(), preferred.end());
  for (std::string& name : ZonesOfTheData(files)) names.push_back(std::move(name));
  return names;
}

// Whether the zone keeps the clock.
bool Keeps(const std::string& zone, const ZoneRules& clock, const SystemZoneFiles& files,
           int fromYear) {
  const auto rules = ReadZoneRules(zone, files);
  return rules && SameClockFrom(*rules, clock, fromYear);
}

// The zone that keeps the rules of a TZ: one whose own rule text it is where one does
// ("MSK-3" is Moscow's, though Baghdad keeps the same clock), the preferred ones first.
std::string ZoneKeepingRules(const ZoneRules& clock, const SystemZoneFiles& files, int fromYear,
                             std::span<const std::string_view> preferred) {
  std::vector<std::pair<std::string, ZoneRules>> zones;  // each file read once
  for (std::string& zone : Candidates(files, preferred)) {
    if (auto rules = ReadZoneRules(zone, files)) zones.emplace_back(std::move(zone), *rules);
  }
  for (const bool sameText : {true, false}) {
    for (const auto& [zone, rules] : zones) {
      if ((!sameText || rules.Text == clock.Text) && SameClockFrom(rules, clock, fromYear)) {
        return zone;
      }
    }
  }
  // None keeps it all along (the rules of a zone whose own changes follow the moon until
  // they take over): the zone whose rules they are keeps it the longest.
  for (const auto& [zone, rules] : zones) {
    if (rules.Text == clock.Text) return zone;
  }
  return {};
}

// The zone whose file `data` is: named by the set-up where it can be, else by the data.
std::string ZoneOfFile(const std::string& data, const std::vector<std::string>& given,
                       const SystemZoneFiles& files, int fromYear,
                       std::span<const std::string_view> preferred) {
  const auto isFile = [&](const std::string& zone) {
    return IsZoneName(zone) && ZoneFileBytes(files.ZoneInfo / zone) == data;
  };
  // The zone folder is listed only where no name the set-up gives, nor a preferred one,
  // is the file's.
  std::vector<std::string> names;
  std::copy_if(given.begin(), given.end(), std::back_inserter(names),
               [](const std::string& zone) { return !NamesNoZone(zone); });
  const size_t namedBySetUp = names.size();
  names.insert(names.end(), preferred.begin(), preferred.end());
  for (const std::string& zone : names) {
    if (isFile(zone)) return zone;
  }
  const size_t named = names.size();
  for (std::string& zone : ZonesOfTheData(files)) names.push_back(std::move(zone));
  for (size_t i = named; i < names.size(); ++i) {
    if (isFile(names[i])) return names[i];
  }
  // A copy from another version of the data, or one that counts leap seconds: a zone that
  // keeps its clock.
  if (const auto clock = ZoneRulesOfFile(data)) {
    for (const std::string& zone : names) {
      if (Keeps(zone, *clock, files, fromYear)) return zone;
    }
  }
  // None keeps it all along (a file that stops at its last change): the zone the set-up
  // names keeps it the longest.
  for (size_t i = 0; i < namedBySetUp; ++i) {
    if (ReadZoneRules(names[i], files)) return names[i];
  }
  return {};
}

}  // namespace

std::string SystemTimeZoneName(const Environment& environment, const SystemZoneFiles& files,
                               int fromYear, std::span<const std::string_view> preferred) {
  // TZ names a zone file, relative to the zone folder (TZDIR when set) or by its path, with
  // or without a leading ":"; what is no zone file is read as rules.  Unset, the clock is
  // that of /etc/localtime; set empty or to ":", and wherever no zone is found, it is UTC.
  const std::filesystem::path systemFile = files.Etc / "localtime";
  std::filesystem::path path = systemFile;
  std::string text;
  std::vector<std::string> given;
  if (auto tz = environment("TZ")) {
    text = *tz;
    if (text.starts_with(':')) text.erase(0, 1);
    if (tz->empty() || text.empty()) return "UTC";
    if (text.front() == '/') {
      path = text;
    } else {
      const auto folder = environment("TZDIR");
      path = (folder && !folder->empty() ? std::filesystem::path(*folder) : files.ZoneInfo) / text;
      given.push_back(NameAfterZoneInfo(text, true));
    }
  }
  const std::string data = ZoneFileBytes(path);
  if (data.empty()) {
    if (path == systemFile) return {};
    const auto rules = ParseZoneRules(text);
    return rules ? ZoneKeepingRules(*rules, files, fromYear, preferred) : std::string();
  }
  for (std::string& name : NamesOnTheWay(path)) given.push_back(std::move(name));
  if (path == systemFile) {
    // /etc/timezone names the zone of a copied /etc/localtime.
    if (const auto lines = LinesOf(files.Etc / "timezone"); !lines.empty()) {
      given.push_back(Trimmed(lines.front()));
    }
  }
  return ZoneOfFile(data, given, files, fromYear, preferred);
}

}  // namespace platform
