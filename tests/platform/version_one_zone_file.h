// A zone file as the first version of the format writes it, made from one of the system's
// zone data: its header with the version left empty and its 32-bit data alone, without the
// 64-bit data and the rule text that later versions add.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string VersionOneZoneFile(const std::filesystem::path& zoneFile) {
  std::ifstream in(zoneFile, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto count = [&](int i) {
    std::uint32_t value = 0;
    for (int octet = 0; octet < 4; ++octet)
      value = value << 8 | static_cast<unsigned char>(bytes[20 + 4 * i + octet]);
    return std::size_t{value};
  };
  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  const std::size_t end =
      44 + count(3) * 5 + count(4) * 6 + count(5) + count(2) * 8 + count(1) + count(0);
  bytes.resize(end);
  bytes[4] = '\0';
  return bytes;
}
