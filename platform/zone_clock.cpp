#include "platform/zone_clock.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr int kYearsCompared = 12;

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Day of the month of the transition's weekday in the given year, before any shift by
// its time of day.
int RuleDay(const ZoneTransition& rule, int year) {
  const runtime::DateTime first = *runtime::DateTime::FromParts(year, rule.Month, 1);
  const int firstWeekday = first.Weekday() - 1;  // 0 Sunday
  int day = 1 + (rule.Weekday - firstWeekday + 7) % 7 + 7 * (rule.Week - 1);
  while (day > runtime::DaysInMonth(year, rule.Month)) day -= 7;
  return day;
}

// The moments, in minutes of UTC, at which the clock may change its offset within
// [from, to): the listed changes and the rule text's transitions.
void AddChanges(const ZoneRules& rules, std::int64_t from, std::int64_t to,
                std::vector<std::int64_t>& moments) {
  for (const ZoneChange& change : rules.Listed) {
    if (change.UtcMinutes >= from && change.UtcMinutes < to) moments.push_back(change.UtcMinutes);
  }
  if (!rules.HasDaylight) return;
  const int first = runtime::DateTime::FromMinutes(from).Year() - 1;
  const int last = runtime::DateTime::FromMinutes(to).Year() + 1;
  for (int year = first; year <= last; ++year) {
    const std::int64_t starts =
        TransitionTime(rules.DaylightStart, year).Minutes() - rules.StandardOffset / 60;
    const std::int64_t ends =
        TransitionTime(rules.DaylightEnd, year).Minutes() - rules.DaylightOffset / 60;
    for (const std::int64_t moment : {starts, ends}) {
      if (moment >= from && moment < to) moments.push_back(moment);
    }
  }
}

}  // namespace

runtime::DateTime TransitionTime(const ZoneTransition& rule, int year) {
  year = std::clamp(year, 1, 9999);
  return runtime::DateTime::FromParts(year, rule.Month, RuleDay(rule, year))
      ->AddMinutes(FloorDiv(rule.Seconds, 60));
}

bool InDaylight(const ZoneRules& rules, runtime::DateTime standardTime,
                runtime::DateTime daylightTime) {
  if (!rules.HasDaylight) return false;
  // Both transitions of one year: around New Year the two clocks may show different years.
  const int year = standardTime.Year();
  const runtime::DateTime start = TransitionTime(rules.DaylightStart, year);
  const runtime::DateTime end = TransitionTime(rules.DaylightEnd, year);
  // South of the equator daylight time spans the turn of the year.
  return start < end ? standardTime >= start && daylightTime < end
                     : standardTime >= start || daylightTime < end;
}

int RuleOffsetAt(const ZoneRules& rules, std::int64_t utcMinutes) {
  const auto standard = runtime::DateTime::FromMinutes(utcMinutes + rules.StandardOffset / 60);
  const auto daylight = runtime::DateTime::FromMinutes(utcMinutes + rules.DaylightOffset / 60);
  return InDaylight(rules, standard, daylight) ? rules.DaylightOffset : rules.StandardOffset;
}

int OffsetAt(const ZoneRules& rules, std::int64_t utcMinutes) {
  if (rules.Listed.empty()) return RuleOffsetAt(rules, utcMinutes);
  const auto next = std::upper_bound(
      rules.Listed.begin(), rules.Listed.end(), utcMinutes,
      [](std::int64_t moment, const ZoneChange& change) { return moment < change.UtcMinutes; });
  if (next != rules.Listed.end()) return next->OffsetBefore;
  const ZoneChange& last = rules.Listed.back();
  return utcMinutes == last.UtcMinutes ? last.OffsetAfter : RuleOffsetAt(rules, utcMinutes);
}

bool SameClockFrom(const ZoneRules& a, const ZoneRules& b, int fromYear) {
  const auto yearStart = [](int year) {
    return runtime::DateTime::FromParts(std::clamp(year, 1, 9999), 1, 1)->Minutes();
  };
  const std::int64_t from = yearStart(fromYear), to = yearStart(fromYear + kYearsCompared);
  // Both offsets hold from one change to the next: they agree everywhere when they agree at
  // the start and at every change of either.
  std::vector<std::int64_t> moments = {from};
  AddChanges(a, from, to, moments);
  AddChanges(b, from, to, moments);
  return std::all_of(moments.begin(), moments.end(), [&](std::int64_t moment) {
    return OffsetAt(a, moment) == OffsetAt(b, moment);
  });
}

}  // namespace platform
