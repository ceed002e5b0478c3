// The zones of the system's time-zone data: their names, links and rules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SystemZoneFiles {
  std::filesystem::path Etc = "/etc";
  std::filesystem::path ZoneInfo = "/usr/share/zoneinfo";
};

// Whether `name` stays inside the zone folder: relative, and without "..".
bool IsZoneName(std::string_view name);

// The name of the zone file that `name` leads to in the zone data, links followed
// ("America/Toronto" for "America/Montreal" where it is a link); the empty text when the
// zone data holds no such file.
std::string LinkedZoneName(std::string_view name, const SystemZoneFiles& files = {});

// True when both names lead to the same zone file (one is a link to the other).
bool SameZone(std::string_view a, std::string_view b, const SystemZoneFiles& files = {});

// A change of offset: the given weekday (0 Sunday .. 6 Saturday) of the given week
// (1 to 4, 5 the last) of the month, at the given local time in seconds, which may lie
// outside 0..24 hours.
struct ZoneTransition {
  int Month = 0;
  int Week = 0;
  int Weekday = 0;
  int Seconds = 7200;
};

// A change of offset as the zone data lists it.  Offsets are seconds east of UTC.
struct ZoneChange {
  std::int64_t UtcMinutes = 0;  // the moment, in minutes since 1970 in UTC
  int OffsetBefore = 0;
  int OffsetAfter = 0;
  bool ToDaylight = false;
  std::string Name;  // of the time after it

  friend bool operator==(const ZoneChange&, const ZoneChange&) = default;
};

// The zone's rules for the present and the future.  Offsets are seconds east of UTC.
struct ZoneRules {
  std::string Text;  // the rule text as the time-zone data holds it
  std::string StandardName;
  int StandardOffset = 0;
  bool HasDaylight = false;
  std::string DaylightName;
  int DaylightOffset = 0;
  ZoneTransition DaylightStart;
  ZoneTransition DaylightEnd;
  // The changes the zone data lists from 2000 on, up to where the rule text takes over:
  // most follow the rules of their time, a few (a lunar month's) follow none.
  std::vector<ZoneChange> Listed;
};

// The rules of a POSIX TZ text such as "CET-1CEST,M3.5.0,M10.5.0/3"; nothing when the
// text is not of that form (the day-of-year forms are not read).
std::optional<ZoneRules> ParseZoneRules(std::string_view text);

// The rules at the end of the zone's file in the time-zone data, with the changes the file
// lists; nothing when the zone has no such file, or one that cannot be read.
std::optional<ZoneRules> ReadZoneRules(std::string_view zoneName,
                                       const SystemZoneFiles& files = {});

// The rules and listed changes of a zone file given by its bytes, as the C library keeps
// its clock by them: a file without rule text (of version 1, or one that counts leap
// seconds) keeps the time after its last change for ever.  Nothing where the bytes are no
// whole zone file.
std::optional<ZoneRules> ZoneRulesOfFile(std::string_view data);

// The bytes of the zone file at `path`, the first megabyte of a larger one; the empty text
// for anything else, and for a file that cannot be read.  A pipe is never waited on.
std::string ZoneFileBytes(const std::filesystem::path& path);

}  // namespace platform
