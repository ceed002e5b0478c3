// The bytes of a font program read as its tables are written: big-endian numbers at
// offsets, every read checked against the program's end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pdf/core/error.h"

namespace pdf {

class FontBytes {
public:
    explicit FontBytes(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}

    std::uint32_t U16(std::int64_t at) const { return Read(at, 2); }
    std::int32_t S16(std::int64_t at) const { return static_cast<std::int16_t>(Read(at, 2)); }
    std::uint32_t U32(std::int64_t at) const { return Read(at, 4); }
    std::int32_t S32(std::int64_t at) const { return static_cast<std::int32_t>(Read(at, 4)); }
    std::uint8_t Byte(std::int64_t at) const { return static_cast<std::uint8_t>(Read(at, 1)); }
    // An unsigned number of `size` bytes, 1 to 4.
    std::uint32_t Read(std::int64_t at, int size) const
    {
        if (at < 0 || at + size > Size())
            throw Error(err::kSubscriptOutOfRange, "Subscript out of range");
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | mBytes[static_cast<std::size_t>(at + i)];
        return value;
    }
    std::int64_t Size() const { return static_cast<std::int64_t>(mBytes.size()); }

private:
    std::span<const std::uint8_t> mBytes;
};

// One record of an sfnt program's table directory: the tag without its trailing spaces.
struct FontTable {
    std::string tag;
    std::int64_t offset = 0;
    std::int64_t length = 0;
};

// The records of the program's table directory, in order; a read past the program's end
// fails with error 9.
inline std::vector<FontTable> ReadTableDirectory(const FontBytes& font)
{
    std::vector<FontTable> records;
    const std::uint32_t count = font.U16(4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int64_t record = 12 + 16 * static_cast<std::int64_t>(i);
        FontTable table;
        for (int k = 0; k < 4; ++k)
            table.tag += static_cast<char>(font.Byte(record + k));
        while (!table.tag.empty() && table.tag.back() == ' ')
            table.tag.pop_back();
        table.offset = font.S32(record + 8);
        table.length = font.U32(record + 12);
        records.push_back(std::move(table));
    }
    return records;
}

}  // namespace pdf
