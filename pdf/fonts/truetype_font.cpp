/*
 * Reads a TrueType file's metrics, scaled to units of 1/1000 em, for the 256 codes of one code
 * page. ReadTrueTypeMetrics finds the tables through the directory and takes the fixed fields from
 * head, OS/2, hhea, hmtx and post. It then maps each code's code point through the Windows
 * segment-mapping character map to a glyph. It reads that glyph's advance width and box from hmtx,
 * loca and glyf. The symbolic flag set while choosing the character map also decides which name
 * records can give the full name.
 */
#include "pdf/fonts/truetype_font.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "pdf/core/error.h"
#include "pdf/fonts/code_pages.h"
#include "pdf/fonts/font_bytes.h"

namespace pdf {

namespace {

// The character map is read up to U+2122, the highest code point of the code pages.
constexpr std::int32_t kLastCodePoint = 8482;

// Byte offsets of the tables from the start of the file, as the directory lists them.
struct TableOffsets {
    std::int64_t os2 = 0, head = 0, hhea = 0, hmtx = 0, glyf = 0, loca = 0, post = 0,
                 name = 0, cmap = 0;
};

// A table the file lacks keeps offset 0.  A tag listed twice takes its later record.
TableOffsets ReadDirectory(const FontBytes& font)
{
    TableOffsets tables;
    for (const auto& [tag, offset, length] : ReadTableDirectory(font)) {
        if (tag == "OS/2") tables.os2 = offset;
        else if (tag == "head") tables.head = offset;
        else if (tag == "hhea") tables.hhea = offset;
        else if (tag == "hmtx") tables.hmtx = offset;
        else if (tag == "glyf") tables.glyf = offset;
        else if (tag == "loca") tables.loca = offset;
        else if (tag == "post") tables.post = offset;
        else if (tag == "name") tables.name = offset;
        else if (tag == "cmap") tables.cmap = offset;
    }
    return tables;
}

// Rounds to the nearest integer, a tie going to the even neighbour.
std::int16_t Scaled(float scale, std::int32_t value)
{
    return static_cast<std::int16_t>(std::nearbyint(scale * static_cast<float>(value)));
}

// The offset of the Windows format 4 subtable, or -1 when there is none; sets `symbolic`
// from the last Windows record seen.
std::int64_t FindCharacterMap(const FontBytes& font, std::int64_t cmap, bool& symbolic)
{
    const std::uint32_t count = font.U16(cmap + 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each encoding record is 8 bytes after cmap's 4-byte header: platform, encoding, then the
        // subtable's offset counted from the start of cmap.
        const std::int64_t record = cmap + 4 + 8 * static_cast<std::int64_t>(i);
        if (font.U16(record) != 3)
            continue;
        // Platform 3 encoding 0 is the Windows symbol encoding and encoding 1 is Unicode, so only
        // encoding 0 sets the flag.
        symbolic = font.U16(record + 2) == 0;
        const std::int64_t subtable = cmap + font.U32(record + 4);
        if (font.U16(subtable) == 4)
            return subtable;
    }
    return -1;
}

// Glyph index by code point, 0 to U+2122, from a segment-mapping subtable.
std::vector<std::uint32_t> ReadGlyphMap(const FontBytes& font, std::int64_t table)
{
    std::vector<std::uint32_t> glyphs(kLastCodePoint + 1, 0);
    if (table < 0)
        return glyphs;
    // The header stores twice the segment count. The end codes follow it, then a 2-byte pad, then
    // the start codes, deltas and range offsets, with one 16-bit value per segment in each array.
    const std::int64_t segments = font.U16(table + 6) / 2;
    for (std::int64_t s = 0; s < segments; ++s) {
        std::int64_t end = font.U16(table + 14 + 2 * s);
        const std::int64_t start = font.U16(table + 16 + 2 * segments + 2 * s);
        const std::int32_t delta = font.S16(table + 16 + 4 * segments + 2 * s);
        const std::int64_t rangeAt = table + 16 + 6 * segments + 2 * s;
        const std::int32_t range = font.S16(rangeAt);
        // The format keeps segments sorted by end code, so once one reaches U+2122 it is clamped
        // to the vector's last entry and no later segment can add a code below it.
        if (end >= kLastCodePoint)
            end = kLastCodePoint;
        for (std::int64_t c = start; c <= end; ++c) {
            std::uint32_t glyph;
            if (range == 0) {
                // Delta arithmetic wraps modulo 65536: code 0x41 with delta -29 gives glyph 36.
                glyph = static_cast<std::uint32_t>(c + delta) & 0xFFFF;
            } else {
                // A nonzero range offset counts from its own position, so the glyph index lies
                // `range` bytes past rangeAt, plus one 2-byte entry for each code above `start`.
                glyph = font.U16(rangeAt + range + 2 * (c - start));
                if (glyph != 0)
                    glyph = (glyph + static_cast<std::uint32_t>(delta)) & 0xFFFF;
            }
            glyphs[static_cast<std::size_t>(c)] = glyph;
        }
        if (end == kLastCodePoint)
            break;
    }
    return glyphs;
}

// Writes at most three bytes, enough for every code point the Western map yields; U+2122 becomes
// E2 84 A2.
void AppendUtf8(std::string& text, std::int32_t codePoint)
{
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | codePoint >> 6);
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | codePoint >> 12);
        text += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Windows language IDs that are taken as English.
bool IsEnglish(std::uint32_t language)
{
    return language == 1033 || language == 2057 || language == 3081 || language == 4105 ||
           language == 5129 || language == 6153;
}

// The Windows full-name record (English when there is one), each code unit's low byte read
// as a Western character, blanks dropped.
std::string ReadFullName(const FontBytes& font, std::int64_t name, bool symbolic)
{
    const std::uint32_t count = font.U16(name + 2);
    std::int64_t chosen = -1;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Name records are 12 bytes after a 6-byte header: platform, encoding, language, name ID
        // (4 is the full name), length, then offset.
        const std::int64_t record = name + 6 + 12 * static_cast<std::int64_t>(i);
        if (font.U16(record) != 3 || font.U16(record + 2) != (symbolic ? 0u : 1u) ||
            font.U16(record + 6) != 4)
            continue;
        // The first matching record is kept until a later match in an English language replaces it
        // and ends the search.
        if (chosen < 0) {
            chosen = record;
        } else if (IsEnglish(font.U16(record + 4))) {
            chosen = record;
            break;
        }
    }
    std::string fullName;
    if (chosen < 0)
        return fullName;
    // The string lies at the table's string-storage offset plus the record's own offset.
    const std::int64_t text = name + font.U16(name + 4) + font.U16(chosen + 10);
    const std::int64_t length = font.U16(chosen + 8);
    const CodePageMap& western = GetCodePageMap(charset::kWestern);
    // The text is big-endian UTF-16, so odd offsets hold each unit's low byte; a length of 10
    // reads bytes 1, 3, 5, 7 and 9.
    for (std::int64_t at = 1; at < length; at += 2) {
        const std::int32_t codePoint = western[font.Byte(text + at)];
        if (codePoint > 0 && codePoint != ' ')
            AppendUtf8(fullName, codePoint);
    }
    return fullName;
}

float ItalicAngle(std::int32_t fixed)
{
    // Converts 16.16 fixed point and rounds it to hundredths: -753664 gives -11.5 degrees.
    return static_cast<float>(std::nearbyint(fixed / 65536.0 * 100) / 100);
}

}  // namespace

TrueTypeMetrics ReadTrueTypeMetrics(const Bytes& file, FontCharset charset)
{
    const FontBytes font(file);
    const TableOffsets tables = ReadDirectory(font);
    TrueTypeMetrics metrics;
    metrics.charset = charset;

    // A zero em size throws before any metric is read, since every value below is divided by it.
    const std::uint32_t unitsPerEm = font.U16(tables.head + 18);
    if (unitsPerEm == 0)
        throw Error(err::kDivisionByZero, "Division by zero");
    // With 2048 units per em the scale is 0.48828125, so an advance of 1229 becomes 600.1 and
    // rounds to 600.
    const float scale = 1000.0f / static_cast<float>(unitsPerEm);
    metrics.averageWidth = Scaled(scale, font.S16(tables.os2 + 2));
    metrics.ascent = Scaled(scale, static_cast<std::int32_t>(font.U16(tables.os2 + 74)));
    // The OS/2 Windows descent is stored as a positive number, so it is negated to lie below the
    // baseline.
    metrics.descent = Scaled(scale, -static_cast<std::int32_t>(font.U16(tables.os2 + 76)));
    metrics.weight = static_cast<std::int16_t>(font.U16(tables.os2 + 4));
    // An indexToLocFormat of 0 means loca holds halved 16-bit offsets; any other value means
    // 32-bit offsets.
    const bool shortLocations = font.S16(tables.head + 50) == 0;
    metrics.maximumWidth = Scaled(scale, static_cast<std::int32_t>(font.U16(tables.hhea + 10)));
    // The first hmtx advance, which belongs to glyph 0, is used for codes that the code page
    // leaves unmapped.
    metrics.missingWidth = Scaled(scale, static_cast<std::int32_t>(font.U16(tables.hmtx)));
    metrics.italicAngle = ItalicAngle(font.S32(tables.post + 4));
    metrics.fixedPitch = font.U32(tables.post + 12) != 0;

    const std::vector<std::uint32_t> glyphs =
        ReadGlyphMap(font, FindCharacterMap(font, tables.cmap, metrics.symbolic));

    // Glyphs past the last full metric share its advance width.
    const std::int64_t longMetrics = font.U16(tables.hhea + 34);
    // The box starts at zero, so it always includes the origin even when every glyph lies to one
    // side of it.
    std::int32_t box[4] = {0, 0, 0, 0};
    const CodePageMap& codePoints = GetCodePageMap(charset);
    for (std::size_t code = 0; code < 256; ++code) {
        if (codePoints[code] < 0) {
            metrics.widths[code] = metrics.missingWidth;
            continue;
        }
        const std::int64_t glyph = glyphs[static_cast<std::size_t>(codePoints[code])];
        // With 10 long metrics, glyph 15 takes the advance of entry 9. Each entry is 4 bytes, with
        // the advance first.
        const std::int64_t metric = glyph < longMetrics || longMetrics == 0 ? glyph : longMetrics - 1;
        metrics.widths[code] =
            Scaled(scale, static_cast<std::int32_t>(font.U16(tables.hmtx + 4 * metric)));
        // Short loca entries store half the real offset into glyf.
        const std::int64_t data = shortLocations ? 2 * std::int64_t{font.U16(tables.loca + 2 * glyph)}
                                                 : std::int64_t{font.U32(tables.loca + 4 * glyph)};
        const std::int64_t header = tables.glyf + data;
        // A negative contour count marks a composite glyph, whose box is left out. A code point
        // with no mapping gives glyph 0, and its box still counts.
        if (font.S16(header) < 0)
            continue;  // a composite glyph
        box[0] = std::min(box[0], font.S16(header + 2));
        box[1] = std::min(box[1], font.S16(header + 4));
        box[2] = std::max(box[2], font.S16(header + 6));
        box[3] = std::max(box[3], font.S16(header + 8));
    }
    for (int i = 0; i < 4; ++i)
        metrics.bbox[i] = Scaled(scale, box[i]);

    metrics.fullName = ReadFullName(font, tables.name, metrics.symbolic);
    return metrics;
}

}  // namespace pdf
