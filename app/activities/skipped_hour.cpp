#include "app/activities/skipped_hour.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/zone_clock.h"

namespace activities {
namespace {

bool RulesForesee(const platform::ZoneRules& rules, const platform::ZoneChange& change) {
  return platform::RuleOffsetAt(rules, change.UtcMinutes - 1) == change.OffsetBefore &&
         platform::RuleOffsetAt(rules, change.UtcMinutes) == change.OffsetAfter;
}

// The skips the rule text gives in the year.
std::vector<SkippedHour> RuleSkips(const platform::ZoneRules& rules, int year) {
  std::vector<SkippedHour> skips;
  if (!rules.HasDaylight) return skips;
  const std::pair<const platform::ZoneTransition&, int> changes[] = {
      {rules.DaylightStart, (rules.DaylightOffset - rules.StandardOffset) / 60},
      {rules.DaylightEnd, (rules.StandardOffset - rules.DaylightOffset) / 60}};
  for (const auto& [transition, forward] : changes) {
    if (forward > 0) skips.push_back({platform::TransitionTime(transition, year), forward});
  }
  return skips;
}

// The skips of the listed changes in the year.
std::vector<SkippedHour> ListedSkips(const platform::ZoneRules& rules, int year) {
  std::vector<SkippedHour> skips;
  for (const platform::ZoneChange& change : rules.Listed) {
    const int forward = (change.OffsetAfter - change.OffsetBefore) / 60;
    const runtime::DateTime at = LocalTimeOf(change);
    if (forward > 0 && at.Year() == year) skips.push_back({at, forward});
  }
  return skips;
}

}  // namespace

platform::ZoneRules BlockRules(const std::optional<platform::ZoneRules>& rules, int fromYear) {
  if (!rules) return *platform::ParseZoneRules(kCentralEuropeanRules);
  // The listed changes count up to the last one the rule text does not foresee.
  platform::ZoneRules block = *rules;
  while (!block.Listed.empty() && RulesForesee(block, block.Listed.back())) block.Listed.pop_back();
  if (!block.Listed.empty() && LocalTimeOf(block.Listed.back()).Year() < fromYear) {
    block.Listed.clear();
  }
  return block;
}

runtime::DateTime LocalTimeOf(const platform::ZoneChange& change) {
  return runtime::DateTime::FromMinutes(change.UtcMinutes + change.OffsetBefore / 60);
}

bool RulesGive(const platform::ZoneRules& rules, int year) {
  return rules.Listed.empty() || year > LocalTimeOf(rules.Listed.back()).Year();
}

int CalendarsFromYear(std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  return std::clamp(utc.tm_year + 1900 - 1, 1, 9999);
}

platform::ZoneRules PublishedZoneRules(std::string_view ianaZone, int fromYear) {
  if (ianaZone.empty()) return {};  // no zone named: plain civil time, nothing skipped
  // Every save checks against these rules: the zone's file is read once, not at each save.
  static std::mutex mutex;
  static std::string readZone;
  static int readYear = 0;
  static platform::ZoneRules readRules;
  const std::lock_guard lock(mutex);
  if (readZone != ianaZone || readYear != fromYear) {
    readRules = BlockRules(platform::ReadZoneRules(ianaZone), fromYear);
    readZone = ianaZone;
    readYear = fromYear;
  }
  return readRules;
}

std::vector<SkippedHour> SkippedHoursOf(const platform::ZoneRules& rules, int year) {
  return RulesGive(rules, year) ? RuleSkips(rules, year) : ListedSkips(rules, year);
}

std::vector<SkippedHour> SkipsOfAnyYear(const platform::ZoneRules& rules) {
  std::vector<SkippedHour> skips = RuleSkips(rules, 2000);
  for (const platform::ZoneChange& change : rules.Listed) {
    const int forward = (change.OffsetAfter - change.OffsetBefore) / 60;
    const runtime::DateTime at = LocalTimeOf(change);
    // One of each time of day and length: most listed changes are the rules' of another year.
    const bool known = std::any_of(skips.begin(), skips.end(), [&](const SkippedHour& skip) {
      return skip.minutes == forward && skip.from.Minutes() % 1440 == at.Minutes() % 1440;
    });
    if (forward > 0 && !known) skips.push_back({at, forward});
  }
  return skips;
}

std::optional<SkippedHour> SkippedHourAt(const platform::ZoneRules& rules,
                                         runtime::DateTime local) {
  // A change late on the last night of a year may skip into the next one.
  for (const int year : {local.Year(), local.Year() - 1}) {
    for (const SkippedHour& skip : SkippedHoursOf(rules, year)) {
      if (skip.Holds(local)) return skip;
    }
  }
  return std::nullopt;
}

int SkippedMinutes(const platform::ZoneRules& rules, runtime::DateTime local) {
  const auto skip = SkippedHourAt(rules, local);
  return skip ? skip->minutes : 0;
}

}  // namespace activities
