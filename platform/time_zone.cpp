#include "platform/time_zone.h"

#include <array>
#include <cctype>

#include "platform/atomic_file.h"

namespace platform {
namespace {

// Zone files are a few kilobytes; anything much larger is no zone file.
constexpr std::size_t kLargestZoneFile = 1 << 20;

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

constexpr size_t kHeader = 44;

// A kind of local time of a zone file.
struct LocalTimeType {
  int offset = 0;
  bool daylight = false;
  std::string name;
};

// The data of one block of a zone file: its changes of offset, each with the type of the
// time after it.
struct ZoneFileData {
  std::vector<std::int64_t> moments;
  std::vector<size_t> typeAfter;
  std::vector<LocalTimeType> types;
  size_t end = 0;  // where the block ends in the file
};

// The counts in the header at `at`: isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt;
// nothing where no header stands there.
std::optional<std::array<std::uint64_t, 6>> HeaderCounts(std::string_view data, size_t at) {
  if (data.size() < at + kHeader || data.compare(at, 4, "TZif") != 0) return std::nullopt;
  std::array<std::uint64_t, 6> c{};
  for (int i = 0; i < 6; ++i)
    c[i] = static_cast<std::uint32_t>(BigEndian(data, at + 20 + 4 * i, 4));
  return c;
}

// Where the block whose header at `at` holds the counts `c` ends, its moments `timeSize`
// octets long.
size_t BlockEnd(const std::array<std::uint64_t, 6>& c, size_t at, int timeSize) {
  return at + kHeader + c[3] * (timeSize + 1) + c[4] * 6 + c[5] + c[2] * (timeSize + 4) + c[1] +
         c[0];
}

// The block whose header is at `at`, its moments `timeSize` octets long; nothing where the
// file does not hold it whole.
std::optional<ZoneFileData> ReadBlock(std::string_view data, size_t at, int timeSize) {
  const auto counts = HeaderCounts(data, at);
  if (!counts) return std::nullopt;
  const auto& c = *counts;  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  const size_t times = at + kHeader, types = times + c[3] * timeSize, infos = types + c[3],
               names = infos + c[4] * 6, leaps = names + c[5];
  ZoneFileData block;
  block.end = BlockEnd(c, at, timeSize);
  if (c[4] < 1 || data.size() < block.end) return std::nullopt;
  for (size_t i = 0; i < c[4]; ++i) {
    const size_t info = infos + 6 * i;
    const size_t name = static_cast<unsigned char>(data[info + 5]);
    const size_t nameEnd = name < c[5] ? data.find('\0', names + name) : std::string_view::npos;
    block.types.push_back({static_cast<int>(BigEndian(data, info, 4)), data[info + 4] != 0,
                           nameEnd >= leaps ? std::string()
                                            : std::string(data.substr(names + name,
                                                                      nameEnd - names - name))});
  }
  for (size_t i = 0; i < c[3]; ++i) {
    const size_t type = static_cast<unsigned char>(data[types + i]);
    if (type >= block.types.size()) return std::nullopt;
    block.moments.push_back(BigEndian(data, times + timeSize * i, timeSize));
    block.typeAfter.push_back(type);
  }
  return block;
}

// The block the C library keeps its clock by: the 64-bit one that follows the 32-bit one in
// files of version 2 and later, the 32-bit one alone in files of version 1.  Before a 64-bit
// block, the 32-bit one is passed over by its counts alone, unread, as the C library does: an
// empty or damaged one takes nothing from the file's clock.
std::optional<ZoneFileData> ClockBlock(std::string_view data) {
  const auto counts = HeaderCounts(data, 0);
  if (!counts) return std::nullopt;
  if (data[4] == '\0') return ReadBlock(data, 0, 4);
  return ReadBlock(data, BlockEnd(*counts, 0, 4), 8);
}

// The rule text that follows the data of files of version 2 and later, as the C library takes
// it: on the line that the data's end starts, the file's last octet left out; the empty text
// where no line starts there.  Nothing where the file ends without room for one.
std::optional<std::string_view> RuleText(std::string_view data, size_t end) {
  if (data.size() < end + 2) return std::nullopt;
  if (data[end] != '\n') return std::string_view();
  const std::string_view text = data.substr(end + 1, data.size() - end - 2);
  return text.substr(0, text.find_first_of(std::string_view("\n\0", 2)));
}

// The type of the time before the first change, as the C library takes it: the first of
// standard time.
const LocalTimeType& FirstType(const ZoneFileData& block) {
  for (const LocalTimeType& type : block.types) {
    if (!type.daylight) return type;
  }
  return block.types.front();
}

// The type of the time after the last change.
const LocalTimeType& LastType(const ZoneFileData& block) {
  return block.typeAfter.empty() ? FirstType(block) : block.types[block.typeAfter.back()];
}

// The changes of offset from 2000 on.
std::vector<ZoneChange> ListedChanges(const ZoneFileData& block) {
  constexpr std::int64_t kYear2000 = 946684800;
  std::vector<ZoneChange> changes;
  int before = FirstType(block).offset;
  for (size_t i = 0; i < block.moments.size(); ++i) {
    const LocalTimeType& after = block.types[block.typeAfter[i]];
    if (block.moments[i] >= kYear2000 && after.offset != before) {
      changes.push_back(
          {block.moments[i] / 60, before, after.offset, after.daylight, after.name});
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
  const auto block = ClockBlock(data);
  if (!block) return std::nullopt;
  std::string_view text;
  if (data[4] != '\0') {
    const auto ruleText = RuleText(data, block->end);
    if (!ruleText) return std::nullopt;
    text = *ruleText;
  }
  std::optional<ZoneRules> rules;
  if (text.empty()) {
    // Without rule text (files of version 1, files that count leap seconds), the time after
    // the last change holds for ever.
    rules = ZoneRules{};
    rules->StandardName = LastType(*block).name;
    rules->StandardOffset = LastType(*block).offset;
  } else {
    rules = ParseZoneRules(text);
  }
  if (rules) rules->Listed = ListedChanges(*block);
  return rules;
}

std::string ZoneFileBytes(const std::filesystem::path& path) {
  std::string data;
  if (ReadSystemFile(path, kLargestZoneFile, data) != 0 || data.size() < kHeader ||
      data.compare(0, 4, "TZif") != 0) {
    return {};
  }
  return data;
}

std::optional<ZoneRules> ReadZoneRules(std::string_view zoneName, const SystemZoneFiles& files) {
  if (!IsZoneName(zoneName)) return std::nullopt;
  return ZoneRulesOfFile(ZoneFileBytes(files.ZoneInfo / zoneName));
}

}  // namespace platform
