#include "pdf/fonts/font_programs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/core/text_utils.h"
#include "pdf/fonts/font_bytes.h"

namespace pdf {

namespace {

// Each read of FontBytes past the end throws; a program a read falls out of is not whole.
template <class Check>
bool Whole(Check check)
{
    try {
        return check();
    } catch (const Error&) {
        return false;
    }
}

// The bytes the description of the glyph at `at` takes: a simple glyph's header, contour
// ends, instructions, flags and coordinates, or a composite glyph's components and
// instructions.
std::int64_t GlyphLength(const FontBytes& font, std::int64_t at)
{
    const std::int32_t contours = font.S16(at);
    std::int64_t p = at + 10;
    if (contours >= 0) {
        const std::int64_t points = contours == 0 ? 0 : std::int64_t{font.U16(p + 2 * (contours - 1))} + 1;
        p += 2 * std::int64_t{contours};
        p += 2 + std::int64_t{font.U16(p)};
        std::int64_t coordinates = 0;
        for (std::int64_t point = 0; point < points;) {
            const std::uint8_t flags = font.Byte(p++);
            const std::int64_t times = (flags & 0x08) != 0 ? 1 + std::int64_t{font.Byte(p++)} : 1;
            // A coordinate of one byte, of none (the same as the last), or of two.
            const auto size = [flags](int shortBit, int sameBit) {
                return (flags & shortBit) != 0 ? 1 : (flags & sameBit) != 0 ? 0 : 2;
            };
            coordinates += times * (size(0x02, 0x10) + size(0x04, 0x20));
            point += times;
        }
        return p + coordinates - at;
    }
    std::uint32_t flags = 0;
    do {
        flags = font.U16(p);
        const int scale = (flags & 0x08) != 0 ? 2 : (flags & 0x40) != 0 ? 4 : (flags & 0x80) != 0 ? 8 : 0;
        p += 4 + ((flags & 0x01) != 0 ? 4 : 2) + scale;
    } while ((flags & 0x20) != 0);
    if ((flags & 0x100) != 0)
        p += 2 + std::int64_t{font.U16(p)};
    return p - at;
}

bool TrueTypeTablesSound(const FontBytes& font)
{
    const std::uint32_t version = font.U32(0);
    if (version != 0x00010000 && version != 0x74727565)  // 'true'
        return false;
    std::map<std::string, FontTable> tables;
    for (FontTable& table : ReadTableDirectory(font)) {
        if (table.offset < 0 || table.offset + table.length > font.Size())
            return false;
        tables[table.tag] = std::move(table);
    }
    for (const char* needed : {"head", "hhea", "maxp", "hmtx", "loca", "glyf"}) {
        if (tables.count(needed) == 0)
            return false;
    }
    const FontTable& head = tables["head"];
    const FontTable& hhea = tables["hhea"];
    const FontTable& maxp = tables["maxp"];
    if (head.length < 54 || font.U32(head.offset + 12) != 0x5F0F3CF5 || hhea.length < 36 || maxp.length < 6)
        return false;
    const std::uint32_t unitsPerEm = font.U16(head.offset + 18);
    const std::int32_t longLocations = font.S16(head.offset + 50);
    const std::int64_t glyphs = font.U16(maxp.offset + 4);
    const std::int64_t metrics = font.U16(hhea.offset + 34);
    if (unitsPerEm < 16 || unitsPerEm > 16384 || (longLocations != 0 && longLocations != 1) || glyphs == 0 ||
        metrics == 0 || metrics > glyphs || tables["hmtx"].length < 4 * metrics + 2 * (glyphs - metrics))
        return false;
    const FontTable& loca = tables["loca"];
    const int entry = longLocations != 0 ? 4 : 2;
    if (loca.length < (glyphs + 1) * entry)
        return false;
    // A glyph that has data has at least its header: the contour count and the box.
    constexpr std::int64_t kGlyphHeader = 10;
    const FontTable& glyf = tables["glyf"];
    std::int64_t start = 0;
    for (std::int64_t g = 0; g <= glyphs; ++g) {
        std::int64_t at = font.Read(loca.offset + g * entry, entry) * (entry == 2 ? 2 : 1);
        // Readers cut the last glyph at the table's end where loca's last entry passes it:
        // they draw it only when its description ends before.
        if (g == glyphs && at > glyf.length) {
            if (start + GlyphLength(font, glyf.offset + start) > glyf.length)
                return false;
            at = glyf.length;
        }
        if (at > glyf.length || (g > 0 && at > start && at - start < kGlyphHeader))
            return false;
        start = at;
    }
    return true;
}

bool IsWhiteByte(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0;
}

// The private part as its cipher bytes, from the first byte past the white space that
// follows "eexec" (no first cipher byte is white space, and a program may give the line end
// to this part): hexadecimal when its first four bytes are hex digits, as readers tell the
// two forms apart, binary otherwise.
std::vector<std::uint8_t> CipherBytes(std::span<const std::uint8_t> part)
{
    while (!part.empty() && (part[0] == ' ' || part[0] == '\t' || part[0] == '\r' || part[0] == '\n'))
        part = part.subspan(1);
    const bool hex = part.size() >= 4 && std::all_of(part.begin(), part.begin() + 4, [](std::uint8_t c) {
                         return HexDigitValue(static_cast<char>(c)) >= 0;
                     });
    if (!hex)
        return {part.begin(), part.end()};
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (const std::uint8_t c : part) {
        const int digit = HexDigitValue(static_cast<char>(c));
        if (digit < 0) {
            if (!IsWhiteByte(c))
                break;
            continue;
        }
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    return bytes;
}

// The text of the private part, eexec-decrypted, its four leading random bytes dropped.
std::string DecryptedPrivatePart(std::span<const std::uint8_t> part)
{
    std::uint16_t key = 55665;
    std::string text;
    const std::vector<std::uint8_t> cipher = CipherBytes(part);
    text.reserve(cipher.size());
    for (const std::uint8_t c : cipher) {
        text.push_back(static_cast<char>(c ^ (key >> 8)));
        key = static_cast<std::uint16_t>((c + key) * 52845u + 22719u);
    }
    return text.size() < 4 ? std::string() : text.substr(4);
}

// A read past what a CFF program holds, or of bytes that break its format.
Error Unreadable()
{
    return Error(err::kSubscriptOutOfRange, "Subscript out of range");
}

// A CFF INDEX: its item count and where its items' data lie.
class CffIndex {
public:
    CffIndex(const FontBytes& font, std::int64_t at) : mFont(font), mAt(at)
    {
        mCount = font.U16(at);
        if (mCount == 0) {
            mEnd = at + 2;
            return;
        }
        mOffSize = font.Byte(at + 2);
        if (mOffSize < 1 || mOffSize > 4)
            throw Unreadable();
        mData = at + 3 + (mCount + 1) * mOffSize - 1;
        std::uint32_t previous = 1;
        for (std::int64_t i = 0; i <= mCount; ++i) {
            const std::uint32_t offset = Offset(i);
            if ((i == 0 && offset != 1) || offset < previous)
                throw Unreadable();
            previous = offset;
        }
        mEnd = mData + previous;
        if (mEnd > font.Size())
            throw Unreadable();
    }

    std::int64_t Count() const { return mCount; }
    std::int64_t End() const { return mEnd; }
    std::int64_t ItemStart(std::int64_t i) const { return mData + Offset(i); }
    std::int64_t ItemEnd(std::int64_t i) const { return mData + Offset(i + 1); }
    // The bytes of its count and offsets, which reading it walks.
    std::int64_t HeadBytes() const { return mCount == 0 ? 2 : 3 + (mCount + 1) * mOffSize; }

private:
    std::uint32_t Offset(std::int64_t i) const { return mFont.Read(mAt + 3 + i * mOffSize, mOffSize); }

    const FontBytes& mFont;
    std::int64_t mAt;
    std::int64_t mCount = 0;
    int mOffSize = 0;
    std::int64_t mData = 0;
    std::int64_t mEnd = 0;
};

// A CFF DICT's operands by operator (an escaped operator as 1200 + its second byte); a real
// operand is NaN, as no offset or count is one.  An operand or operator byte CFF reserves
// makes the DICT unreadable.
using CffDict = std::map<int, std::vector<double>>;

CffDict ReadCffDict(const FontBytes& font, std::int64_t at, std::int64_t end)
{
    CffDict dict;
    std::vector<double> operands;
    while (at < end) {
        const std::uint8_t b0 = font.Byte(at++);
        if (b0 <= 21) {
            const int op = b0 == 12 ? 1200 + font.Byte(at++) : b0;
            dict[op] = std::move(operands);
            operands.clear();
        } else if (b0 == 28) {
            operands.push_back(font.S16(at));
            at += 2;
        } else if (b0 == 29) {
            operands.push_back(font.S32(at));
            at += 4;
        } else if (b0 == 30) {
            // Nibbles up to the one that ends the number.
            for (bool ended = false; !ended; ++at) {
                const std::uint8_t b = font.Byte(at);
                ended = (b >> 4) == 0xF || (b & 0xF) == 0xF;
            }
            operands.push_back(std::nan(""));
        } else if (b0 >= 32 && b0 <= 246) {
            operands.push_back(b0 - 139);
        } else if (b0 >= 247 && b0 <= 250) {
            operands.push_back((b0 - 247) * 256 + font.Byte(at++) + 108);
        } else if (b0 >= 251 && b0 <= 254) {
            operands.push_back(-(b0 - 251) * 256 - font.Byte(at++) - 108);
        } else {
            throw Unreadable();
        }
    }
    if (at > end || !operands.empty())
        throw Unreadable();
    return dict;
}

// The DICT's `index`-th operand of `op` as an offset or size within the program; -1 when
// the DICT has no such operator.
std::int64_t CffOperand(const FontBytes& font, const CffDict& dict, int op, std::size_t index = 0)
{
    const auto found = dict.find(op);
    if (found == dict.end())
        return -1;
    if (index >= found->second.size())
        throw Unreadable();
    const double value = found->second[index];
    if (!(value >= 0 && value <= static_cast<double>(font.Size()) && value == std::floor(value)))
        throw Unreadable();
    return static_cast<std::int64_t>(value);
}

// A CFF program checked as a reader reads it, each part once: an INDEX, a Private DICT or
// an array of font DICTs that many fonts share (the CharStrings of a font set, the
// Private DICT of a CID-keyed font's DICTs) is read at its first naming, so that the check
// costs what the program's bytes do.  Parts of a sound program lie apart, so reading them
// all walks each byte once; a program whose parts overlap so that reading them walks its
// bytes more than twice over is no program a producer writes, and is not whole.
class CffProgram {
public:
    explicit CffProgram(const FontBytes& font) : mFont(font), mBudget(2 * font.Size() + 1024) {}

    bool Sound()
    {
        const std::int64_t headerSize = mFont.Byte(2);
        const std::uint8_t offSize = mFont.Byte(3);
        if (mFont.Byte(0) != 1 || headerSize < 4 || offSize < 1 || offSize > 4)
            return false;
        const CffIndex& names = Index(headerSize);
        const CffIndex& tops = Index(names.End());
        const CffIndex& strings = Index(tops.End());
        Index(strings.End());  // the global subroutines
        if (names.Count() == 0 || tops.Count() != names.Count())
            return false;
        for (std::int64_t i = 0; i < tops.Count(); ++i) {
            if (!Font(Dict(tops.ItemStart(i), tops.ItemEnd(i))))
                return false;
        }
        return true;
    }

private:
    // The font a top DICT describes: its CharStrings, charset and Encoding, and its Private
    // DICT or, for a CID-keyed font, its font DICTs and the selector of one for each glyph.
    bool Font(const CffDict& top)
    {
        const std::int64_t charStrings = CffOperand(mFont, top, 17);
        if (charStrings < 0)
            return false;
        const std::int64_t glyphs = Index(charStrings).Count();
        if (glyphs == 0)
            return false;
        // charset and Encoding offsets of 0 to 2 name predefined ones.
        if (CffOperand(mFont, top, 15) >= mFont.Size() || CffOperand(mFont, top, 16) >= mFont.Size())
            return false;
        if (top.count(1230) == 0) {
            Private(top);
            return true;
        }
        const std::int64_t array = CffOperand(mFont, top, 1236);
        const std::int64_t select = CffOperand(mFont, top, 1237);
        if (array < 0 || select < 0 || !FontDicts(array))
            return false;
        const std::uint8_t format = mFont.Byte(select);
        if (format == 0)
            mFont.Byte(select + glyphs);
        else if (format == 3)
            mFont.U16(select + 3 + 3 * std::int64_t{mFont.U16(select + 1)});
        else
            return false;
        return true;
    }

    // The INDEX of font DICTs at `at`, each with its Private DICT; not empty.
    bool FontDicts(std::int64_t at)
    {
        if (mFontDicts.count(at) != 0)
            return true;
        const CffIndex& fonts = Index(at);
        if (fonts.Count() == 0)
            return false;
        for (std::int64_t f = 0; f < fonts.Count(); ++f)
            Private(Dict(fonts.ItemStart(f), fonts.ItemEnd(f)));
        mFontDicts.insert(at);
        return true;
    }

    // A Private DICT, required, and its local subroutines, within the program.
    void Private(const CffDict& owner)
    {
        const std::int64_t size = CffOperand(mFont, owner, 18, 0);
        const std::int64_t at = CffOperand(mFont, owner, 18, 1);
        if (size < 0 || at + size > mFont.Size())
            throw Unreadable();
        if (!mPrivates.insert({at, size}).second)
            return;
        if (const std::int64_t subrs = CffOperand(mFont, Dict(at, at + size), 19); subrs >= 0)
            Index(at + subrs);
    }

    const CffIndex& Index(std::int64_t at)
    {
        const auto found = mIndexes.find(at);
        if (found != mIndexes.end())
            return found->second;
        const CffIndex& index = mIndexes.emplace(at, CffIndex(mFont, at)).first->second;
        Spend(index.HeadBytes());
        return index;
    }

    CffDict Dict(std::int64_t at, std::int64_t end)
    {
        Spend(end - at);
        return ReadCffDict(mFont, at, end);
    }

    void Spend(std::int64_t bytes)
    {
        mBudget -= bytes;
        if (mBudget < 0)
            throw Unreadable();
    }

    const FontBytes& mFont;
    std::int64_t mBudget;
    std::map<std::int64_t, CffIndex> mIndexes;
    std::set<std::pair<std::int64_t, std::int64_t>> mPrivates;
    std::set<std::int64_t> mFontDicts;
};

}  // namespace

bool IsWholeTrueType(std::span<const std::uint8_t> program)
{
    return Whole([&] { return TrueTypeTablesSound(FontBytes(program)); });
}

bool IsWholeType1(std::span<const std::uint8_t> program, std::int64_t clearLength, std::int64_t privateLength,
                  std::int64_t trailerLength)
{
    const auto size = static_cast<std::int64_t>(program.size());
    if (clearLength <= 0 || privateLength <= 0 || trailerLength < 0 || clearLength > size ||
        privateLength > size - clearLength || trailerLength > size - clearLength - privateLength)
        return false;
    std::string_view clear(reinterpret_cast<const char*>(program.data()), static_cast<std::size_t>(clearLength));
    if (!clear.starts_with("%!PS-AdobeFont") && !clear.starts_with("%!FontType1"))
        return false;
    while (!clear.empty() && IsWhiteByte(static_cast<std::uint8_t>(clear.back())))
        clear.remove_suffix(1);
    if (!clear.ends_with("eexec"))
        return false;
    const std::string text = DecryptedPrivatePart(program.subspan(static_cast<std::size_t>(clearLength),
                                                                  static_cast<std::size_t>(privateLength)));
    return text.find("/Private") != std::string::npos && text.find("/CharStrings") != std::string::npos;
}

bool IsWholeCff(std::span<const std::uint8_t> program)
{
    return Whole([&] {
        const FontBytes font(program);
        return CffProgram(font).Sound();
    });
}

}  // namespace pdf
