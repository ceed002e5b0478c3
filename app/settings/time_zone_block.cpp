/*
 * Builds the iCalendar VTIMEZONE lines of a published calendar, and reports when and how far a
 * zone's offset changes. TimeZoneBlock chooses the observances: the fixed Central European block
 * when the rules are absent or match that text, one STANDARD observance without daylight saving,
 * or else a STANDARD and DAYLIGHT pair whose DTSTART and RRULE come from TransitionLines.
 * AddListedChanges then appends the listed changes from the first calendar year on. OffsetChanges
 * and ChangeMinutes read the same ZoneRules. kFirstYear anchors every DTSTART that the rules
 * generate.
 */
#include "app/settings/time_zone_block.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/activities/skipped_hour.h"
#include "platform/zone_clock.h"
#include "runtime/datetime.h"

namespace settings {
namespace {

using activities::kCentralEuropeanRules;
using platform::TransitionTime;

// Rules are written as from this year on.
constexpr int kFirstYear = 1970;

const char* const kDayNames[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

std::vector<std::string> CentralEuropeanRules() {
  return {"BEGIN:STANDARD",
          "TZOFFSETFROM:+0200",
          "TZOFFSETTO:+0100",
          "DTSTART:19961027T030000",
          "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU",
          "TZNAME:CET",
          "END:STANDARD",
          "BEGIN:DAYLIGHT",
          "TZOFFSETFROM:+0100",
          "TZOFFSETTO:+0200",
          "DTSTART:19810329T020000",
          "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU",
          "TZNAME:CEST",
          "END:DAYLIGHT"};
}

// "+hhmm", or "+hhmmss" when the offset has seconds.
std::string OffsetText(int seconds) {
  // Seconds are written only when present: -9000 gives "-0230" and 3661 gives "+010101".
  const char sign = seconds < 0 ? '-' : '+';
  seconds = std::abs(seconds);
  char text[16];
  if (seconds % 60 != 0) {
    std::snprintf(text, sizeof text, "%c%02d%02d%02d", sign, seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%c%02d%02d", sign, seconds / 3600, seconds / 60 % 60);
  }
  return text;
}

// Rounds toward negative infinity: FloorDiv(-3600, 86400) is 0 - 1 = -1, where plain division
// gives 0.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The RRULE and DTSTART of a transition.  A time of day outside 0..24 hours moves the
// transition to another weekday: the days it may fall on are then listed.
std::vector<std::string> TransitionLines(const platform::ZoneTransition& rule) {
  // A transition at -3600 seconds (23:00 the day before) gives shiftDays -1 and timeOfDay 82800;
  // 90000 gives 1 and 3600.
  const int shiftDays = FloorDiv(rule.Seconds, 86400);
  const int timeOfDay = rule.Seconds - shiftDays * 86400;
  const runtime::DateTime start = TransitionTime(rule, kFirstYear);
  char dtstart[40];
  // Date, hour and minute come from the 1970 transition; only the seconds come from timeOfDay.
  std::snprintf(dtstart, sizeof dtstart, "DTSTART:%04d%02d%02dT%02d%02d%02d", start.Year(),
                start.Month(), start.Day(), start.Hour(), start.Minute(), timeOfDay % 60);

  std::string rrule = "RRULE:FREQ=YEARLY;";
  // The double modulo keeps negative shifts in range: weekday 0 with shift -1 gives (-1 % 7 + 7) %
  // 7 = 6, "SA".
  const std::string weekday = kDayNames[((rule.Weekday + shiftDays) % 7 + 7) % 7];
  if (shiftDays == 0) {
    // Week 5 means the month's last such weekday, written as -1.
    rrule += "BYMONTH=" + std::to_string(rule.Month) + ";BYDAY=" +
             (rule.Week == 5 ? std::string("-1") : std::to_string(rule.Week)) + weekday;
  } else {
    // The unshifted weekday falls on one of seven days (days 1-7, 8-14, ... of the month,
    // or its last seven); the shift moves them, maybe past the month's end.  Counted from
    // the end of the year, a day after February has the same number in every year.
    const int monthLength = runtime::DaysInMonth(kFirstYear + 1, rule.Month);
    // Week 2 with shift -1 gives days 7..13, and Week 1 with shift -1 gives day 0, which leaves
    // the month. In March, Week 5 starts at day 25 before the shift.
    const int firstDay = (rule.Week == 5 ? monthLength - 6 : 7 * rule.Week - 6) + shiftDays;
    std::string days;
    // When all seven days stay inside the month, they can be listed as month days.
    if (firstDay >= 1 && firstDay + 6 <= monthLength) {
      for (int day = firstDay; day < firstDay + 7; ++day) {
        days += (day > firstDay ? "," : "") + std::to_string(day);
      }
      rrule += "BYMONTH=" + std::to_string(rule.Month) + ";BYMONTHDAY=" + days;
    } else {
      // 1971 is not a leap year. A date equal to yearEnd yields -1, the year's last day, so the
      // negative numbers count back from the end of the year.
      const runtime::DateTime yearEnd = *runtime::DateTime::FromParts(kFirstYear + 1, 12, 31);
      const runtime::DateTime monthStart =
          *runtime::DateTime::FromParts(kFirstYear + 1, rule.Month, 1);
      for (int day = firstDay; day < firstDay + 7; ++day) {
        // AddDays from the first of the month lets a day below 1 or past the month's end land in
        // the neighbouring month.
        const auto date = monthStart.AddDays(day - 1);
        days += (day > firstDay ? "," : "") +
                std::to_string(-runtime::DaysBetween(date, yearEnd) - 1);
      }
      rrule += "BYYEARDAY=" + days;
    }
    // Combined with the seven listed days, BYDAY keeps only the one of them that falls on the
    // shifted weekday.
    rrule += ";BYDAY=" + weekday;
  }
  return {dtstart, rrule};
}

// Lines go out in the order BEGIN, TZOFFSETFROM, TZOFFSETTO, the timing lines, TZNAME, END.
void AddObservance(std::vector<std::string>& lines, const char* kind, int offsetFrom,
                   int offsetTo, const std::vector<std::string>& timing, const std::string& name) {
  lines.push_back(std::string("BEGIN:") + kind);
  lines.push_back("TZOFFSETFROM:" + OffsetText(offsetFrom));
  lines.push_back("TZOFFSETTO:" + OffsetText(offsetTo));
  lines.insert(lines.end(), timing.begin(), timing.end());
  lines.push_back("TZNAME:" + name);
  lines.push_back(std::string("END:") + kind);
}

// The changes the zone data lists from `fromYear` on that the rule text does not foresee,
// one observance for each kind of change, at its first change and the others' dates.
void AddListedChanges(std::vector<std::string>& lines,
                      const std::optional<platform::ZoneRules>& rules, int fromYear) {
  const platform::ZoneRules block = activities::BlockRules(rules, fromYear);
  std::vector<std::pair<platform::ZoneChange, std::vector<std::string>>> kinds;
  for (const platform::ZoneChange& change : block.Listed) {
    const runtime::DateTime local = activities::LocalTimeOf(change);
    // Changes are filtered by their local year, not their UTC year.
    if (local.Year() < fromYear) continue;
    // A kind is the same offsets, daylight flag and name. The first change seen of a kind becomes
    // its DTSTART, so the order of Listed matters.
    auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) {
      return k.first.OffsetBefore == change.OffsetBefore &&
             k.first.OffsetAfter == change.OffsetAfter &&
             k.first.ToDaylight == change.ToDaylight && k.first.Name == change.Name;
    });
    // Kinds keep their first-seen order; each kind gets its first date at once, so front() below
    // always exists.
    if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {change, {}});
    kind->second.push_back(LocalStamp(local));
  }
  for (const auto& [change, dates] : kinds) {
    std::vector<std::string> timing = {"DTSTART:" + dates.front()};
    if (dates.size() > 1) {
      std::string rdate = "RDATE:";
      for (size_t i = 1; i < dates.size(); ++i) rdate += (i > 1 ? "," : "") + dates[i];
      timing.push_back(rdate);
    }
    AddObservance(lines, change.ToDaylight ? "DAYLIGHT" : "STANDARD", change.OffsetBefore,
                  change.OffsetAfter, timing, change.Name);
  }
}

}  // namespace

// Seconds are always written as 00.
std::string LocalStamp(runtime::DateTime moment) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d00", moment.Year(), moment.Month(),
                moment.Day(), moment.Hour(), moment.Minute());
  return text;
}

std::vector<std::string> TimeZoneBlock(std::string_view zoneName,
                                       const std::optional<platform::ZoneRules>& rules,
                                       int fromYear) {
  std::vector<std::string> lines = {"BEGIN:VTIMEZONE", "TZID:" + std::string(zoneName),
                                    "X-LIC-LOCATION:" + std::string(zoneName)};
  std::vector<std::string> observances;
  // Absent rules and rules equal to the Central European text both get the fixed block.
  if (!rules || rules->Text == kCentralEuropeanRules) {
    observances = CentralEuropeanRules();
  } else if (!rules->HasDaylight) {
    // Without daylight saving both offsets are the standard one, starting at the beginning of
    // 1970.
    AddObservance(observances, "STANDARD", rules->StandardOffset, rules->StandardOffset,
                  {"DTSTART:19700101T000000"}, rules->StandardName);
  } else {
    // The STANDARD observance is the move from daylight to standard at DaylightEnd; the DAYLIGHT
    // one is the reverse at DaylightStart.
    AddObservance(observances, "STANDARD", rules->DaylightOffset, rules->StandardOffset,
                  TransitionLines(rules->DaylightEnd), rules->StandardName);
    AddObservance(observances, "DAYLIGHT", rules->StandardOffset, rules->DaylightOffset,
                  TransitionLines(rules->DaylightStart), rules->DaylightName);
  }
  lines.insert(lines.end(), observances.begin(), observances.end());
  // Listed changes are appended even after the fixed Central European block.
  AddListedChanges(lines, rules, fromYear);
  lines.push_back("END:VTIMEZONE");
  return lines;
}

std::vector<runtime::DateTime> OffsetChanges(const platform::ZoneRules& rules, int year) {
  // In years the rules do not give, the result is the listed changes whose local time falls in
  // that year.
  if (!activities::RulesGive(rules, year)) {
    std::vector<runtime::DateTime> changes;
    for (const platform::ZoneChange& change : rules.Listed) {
      if (activities::LocalTimeOf(change).Year() == year)
        changes.push_back(activities::LocalTimeOf(change));
    }
    return changes;
  }
  if (!rules.HasDaylight) return {};
  std::vector<runtime::DateTime> changes = {TransitionTime(rules.DaylightStart, year),
                                            TransitionTime(rules.DaylightEnd, year)};
  // Where daylight saving ends earlier in the year than it starts, the swap keeps the result
  // ascending.
  if (changes[1] < changes[0]) std::swap(changes[0], changes[1]);
  return changes;
}

int ChangeMinutes(const platform::ZoneRules& rules) {
  // This is the largest jump among the rule pair and every listed change. A 3600-second difference
  // gives 60; no change at all gives 0.
  int seconds = std::abs(rules.DaylightOffset - rules.StandardOffset);
  for (const platform::ZoneChange& change : rules.Listed)
    seconds = std::max(seconds, std::abs(change.OffsetAfter - change.OffsetBefore));
  return seconds / 60;
}

}  // namespace settings
