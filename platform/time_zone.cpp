#include "platform/time_zone.h"

#include <array>
#include <cctype>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  bool Take(char c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool NextStartsOffset() const {
    return !AtEnd() && (std::isdigit(static_cast<unsigned char>(text_[at_])) ||
                        text_[at_] == '+' || text_[at_] == '-');
  }

  std::optional<std::string> Name() {
    std::string name;
    if (Take('<')) {
      while (!AtEnd() && text_[at_] != '>') name += text_[at_++];
      if (!Take('>')) return std::nullopt;
    } else {
      while (!AtEnd() && std::isalpha(static_cast<unsigned char>(text_[at_]))) {
        name += text_[at_++];
      }
    }
    if (name.size() < 3) return std::nullopt;
    return name;
  }

  std::optional<int> Number(int maxDigits) {
    int value = 0, digits = 0;
    while (!AtEnd() && digits < maxDigits &&
           std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      value = value * 10 + (text_[at_++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
  }

  // [+|-]hh[:mm[:ss]] in seconds.
  std::optional<int> Time() {
    int sign = 1;
    if (Take('-')) {
      sign = -1;
    } else {
      Take('+');
    }
    const auto hours = Number(3);
    if (!hours) return std::nullopt;
    int seconds = *hours * 3600;
    for (int unit : {60, 1}) {
      if (!Take(':')) break;
      const auto part = Number(2);
      if (!part) return std::nullopt;
      seconds += *part * unit;
    }
    return sign * seconds;
  }

  // Mm.w.d[/time]
  std::optional<ZoneTransition> Transition() {
    if (!Take('M')) return std::nullopt;
    ZoneTransition rule;
    const auto month = Number(2);
    if (!month || !Take('.')) return std::nullopt;
    const auto week = Number(1);
    if (!week || !Take('.')) return std::nullopt;
    const auto weekday = Number(1);
    if (!weekday) return std::nullopt;
    if (*month < 1 || *month > 12 || *week < 1 || *week > 5 || *weekday > 6) {
      return std::nullopt;
    }
    rule.Month = *month;
    rule.Week = *week;
    rule.Weekday = *weekday;
    if (Take('/')) {
      const auto time = Time();
      if (!time) return std::nullopt;
      rule.Seconds = *time;
    }
    return rule;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

std::int64_t BigEndian(std::string_view data, size_t at, int octets) {
  std::uint64_t value = 0;
  for (int i = 0; i < octets; ++i) value = value << 8 | static_cast<unsigned char>(data[at + i]);
  if (octets == 4) return static_cast<std::int32_t>(value);
  return static_cast<std::int64_t>(value);
}

// The changes of offset from 2000 on in the 64-bit part of a zone file (version 2 and
// later); none where the file is not whole.
std::vector<ZoneChange> ListedChanges(std::string_view data) {
  constexpr size_t kHeader = 44;
  constexpr std::int64_t kYear2000 = 946684800;
  const auto counts = [&](size_t at) {
    std::array<std::int64_t, 6> c{};
    for (int i = 0; i < 6; ++i)
      c[i] = static_cast<std::uint32_t>(BigEndian(data, at + 20 + 4 * i, 4));
    return c;  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt: unsigned
  };
  if (data.size() < kHeader) return {};
  auto c = counts(0);
  const size_t v1 = kHeader + c[3] * 5 + c[4] * 6 + c[5] + c[2] * 8 + c[1] + c[0];
  if (data.size() < v1 + kHeader || data.compare(v1, 4, "TZif") != 0) return {};
  c = counts(v1);
  const size_t times = v1 + kHeader, types = times + c[3] * 8, infos = types + c[3],
               names = infos + c[4] * 6;
  if (c[4] < 1 || data.size() < names + c[5]) return {};
  struct Type {
    int offset;
    bool daylight;
    std::string name;
  };
  std::vector<Type> kinds;
  for (std::int64_t i = 0; i < c[4]; ++i) {
    const size_t at = infos + 6 * i;
    const size_t name = static_cast<unsigned char>(data[at + 5]);
    const size_t end = name < static_cast<size_t>(c[5]) ? data.find('\0', names + name) : 0;
    kinds.push_back({static_cast<int>(BigEndian(data, at, 4)), data[at + 4] != 0,
                     end == 0 || end == std::string_view::npos
                         ? std::string()
                         : std::string(data.substr(names + name, end - names - name))});
  }
  std::vector<ZoneChange> changes;
  int before = kinds[0].offset;
  for (std::int64_t i = 0; i < c[3]; ++i) {
    const size_t kind = static_cast<unsigned char>(data[types + i]);
    if (kind >= kinds.size()) return {};
    const std::int64_t moment = BigEndian(data, times + 8 * i, 8);
    const Type& after = kinds[kind];
    if (moment >= kYear2000 && after.offset != before) {
      changes.push_back({moment / 60, before, after.offset, after.daylight, after.name});
    }
    before = after.offset;
  }
  return changes;
}

}  // namespace

bool IsZoneName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  return name != ".." && name.find("../") == std::string_view::npos &&
         !name.ends_with("/..");
}

std::string LinkedZoneName(std::string_view name, const SystemZoneFiles& files) {
  if (!IsZoneName(name)) return {};
  std::error_code error;
  const auto folder = std::filesystem::canonical(files.ZoneInfo, error);
  const auto file = std::filesystem::canonical(files.ZoneInfo / name, error);
  if (error) return {};
  const std::string relative = file.lexically_relative(folder).generic_string();
  if (relative.empty() || relative.starts_with("..")) return {};
  return relative;
}

bool SameZone(std::string_view a, std::string_view b, const SystemZoneFiles& files) {
  if (a == b) return true;
  if (!IsZoneName(a) || !IsZoneName(b)) return false;
  std::error_code errorA, errorB;
  const auto fileA = std::filesystem::canonical(files.ZoneInfo / a, errorA);
  const auto fileB = std::filesystem::canonical(files.ZoneInfo / b, errorB);
  return !errorA && !errorB && fileA == fileB;
}

std::optional<ZoneRules> ParseZoneRules(std::string_view text) {
  RuleReader reader(text);
  ZoneRules rules;
  rules.Text = std::string(text);
  const auto standardName = reader.Name();
  if (!standardName) return std::nullopt;
  const auto standardOffset = reader.Time();
  if (!standardOffset) return std::nullopt;
  rules.StandardName = *standardName;
  rules.StandardOffset = -*standardOffset;
  if (reader.AtEnd()) return rules;

  const auto daylightName = reader.Name();
  if (!daylightName) return std::nullopt;
  rules.HasDaylight = true;
  rules.DaylightName = *daylightName;
  rules.DaylightOffset = rules.StandardOffset + 3600;
  if (reader.NextStartsOffset()) {
    const auto daylightOffset = reader.Time();
    if (!daylightOffset) return std::nullopt;
    rules.DaylightOffset = -*daylightOffset;
  }
  if (!reader.Take(',')) return std::nullopt;
  const auto start = reader.Transition();
  if (!start || !reader.Take(',')) return std::nullopt;
  const auto end = reader.Transition();
  if (!end || !reader.AtEnd()) return std::nullopt;
  rules.DaylightStart = *start;
  rules.DaylightEnd = *end;
  return rules;
}

std::optional<ZoneRules> ZoneRulesOfFile(std::string_view data) {
  // Version 2 and later files end with the rule text on a line of its own.
  if (data.size() < 6 || data.compare(0, 4, "TZif") != 0 || data[4] < '2' ||
      data.back() != '\n') {
    return std::nullopt;
  }
  const auto begin = data.rfind('\n', data.size() - 2);
  if (begin == std::string_view::npos) return std::nullopt;
  const std::string_view text = data.substr(begin + 1, data.size() - begin - 2);
  std::vector<ZoneChange> listed = ListedChanges(data);
  std::optional<ZoneRules> rules;
  if (text.empty() && !listed.empty()) {
    // Without rule text (files that count leap seconds), the time after the last change
    // holds for ever.
    rules = ZoneRules{};
    rules->StandardName = listed.back().Name;
    rules->StandardOffset = listed.back().OffsetAfter;
  } else {
    rules = ParseZoneRules(text);
  }
  if (rules) rules->Listed = std::move(listed);
  return rules;
}

std::optional<ZoneRules> ReadZoneRules(std::string_view zoneName, const SystemZoneFiles& files) {
  if (!IsZoneName(zoneName)) return std::nullopt;
  const std::filesystem::path path = files.ZoneInfo / zoneName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return ZoneRulesOfFile(
      std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

}  // namespace platform
