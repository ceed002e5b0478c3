#include "pdf/fonts/font_programs.h"

#include <algorithm>
#include <cmath>
#include <map>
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
    const std::int64_t glyf = tables["glyf"].length;
    std::int64_t start = 0;
    for (std::int64_t g = 0; g <= glyphs; ++g) {
        const std::int64_t at = font.Read(loca.offset + g * entry, entry) * (entry == 2 ? 2 : 1);
        if (at > glyf || (g > 0 && at > start && at - start < kGlyphHeader))
            return false;
        start = at;
    }
    return true;
}

bool IsWhiteByte(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0;
}

// The private part as its cipher bytes: hexadecimal when its first four bytes are hex
// digits, as readers tell the two forms apart, binary otherwise.
std::vector<std::uint8_t> CipherBytes(std::span<const std::uint8_t> part)
{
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
            throw Error(err::kSubscriptOutOfRange, "Subscript out of range");
        mData = at + 3 + (mCount + 1) * mOffSize - 1;
        std::uint32_t previous = 1;
        for (std::int64_t i = 0; i <= mCount; ++i) {
            const std::uint32_t offset = Offset(i);
            if ((i == 0 && offset != 1) || offset < previous)
                throw Error(err::kSubscriptOutOfRange, "Subscript out of range");
            previous = offset;
        }
        mEnd = mData + previous;
        if (mEnd > font.Size())
            throw Error(err::kSubscriptOutOfRange, "Subscript out of range");
    }

    std::int64_t Count() const { return mCount; }
    std::int64_t End() const { return mEnd; }
    std::int64_t ItemStart(std::int64_t i) const { return mData + Offset(i); }
    std::int64_t ItemEnd(std::int64_t i) const { return mData + Offset(i + 1); }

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
    const auto bad = [] { return Error(err::kSubscriptOutOfRange, "Subscript out of range"); };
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
            throw bad();
        }
    }
    if (at > end || !operands.empty())
        throw bad();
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
        throw Error(err::kSubscriptOutOfRange, "Subscript out of range");
    const double value = found->second[index];
    if (!(value >= 0 && value <= static_cast<double>(font.Size()) && value == std::floor(value)))
        throw Error(err::kSubscriptOutOfRange, "Subscript out of range");
    return static_cast<std::int64_t>(value);
}

// A Private DICT, required, and its local subroutines, within the program.
void CheckCffPrivate(const FontBytes& font, const CffDict& owner)
{
    const std::int64_t size = CffOperand(font, owner, 18, 0);
    const std::int64_t at = CffOperand(font, owner, 18, 1);
    if (size < 0 || at + size > font.Size())
        throw Error(err::kSubscriptOutOfRange, "Subscript out of range");
    const CffDict dict = ReadCffDict(font, at, at + size);
    if (const std::int64_t subrs = CffOperand(font, dict, 19); subrs >= 0)
        CffIndex(font, at + subrs);
}

bool CffSound(const FontBytes& font)
{
    const std::int64_t headerSize = font.Byte(2);
    const std::uint8_t offSize = font.Byte(3);
    if (font.Byte(0) != 1 || headerSize < 4 || offSize < 1 || offSize > 4)
        return false;
    const CffIndex names(font, headerSize);
    const CffIndex tops(font, names.End());
    const CffIndex strings(font, tops.End());
    CffIndex(font, strings.End());  // the global subroutines
    if (names.Count() == 0 || tops.Count() != names.Count())
        return false;
    for (std::int64_t i = 0; i < tops.Count(); ++i) {
        const CffDict top = ReadCffDict(font, tops.ItemStart(i), tops.ItemEnd(i));
        const std::int64_t charStrings = CffOperand(font, top, 17);
        if (charStrings < 0)
            return false;
        const std::int64_t glyphs = CffIndex(font, charStrings).Count();
        if (glyphs == 0)
            return false;
        // charset and Encoding offsets of 0 to 2 name predefined ones.
        if (CffOperand(font, top, 15) >= font.Size() || CffOperand(font, top, 16) >= font.Size())
            return false;
        if (top.count(1230) == 0) {
            CheckCffPrivate(font, top);
            continue;
        }
        // A CID-keyed font: each font DICT with its Private DICT, and the selector of one
        // for each glyph.
        const std::int64_t array = CffOperand(font, top, 1236);
        const std::int64_t select = CffOperand(font, top, 1237);
        if (array < 0 || select < 0)
            return false;
        const CffIndex fonts(font, array);
        if (fonts.Count() == 0)
            return false;
        for (std::int64_t f = 0; f < fonts.Count(); ++f)
            CheckCffPrivate(font, ReadCffDict(font, fonts.ItemStart(f), fonts.ItemEnd(f)));
        const std::uint8_t format = font.Byte(select);
        if (format == 0)
            font.Byte(select + glyphs);
        else if (format == 3)
            font.U16(select + 3 + 3 * std::int64_t{font.U16(select + 1)});
        else
            return false;
    }
    return true;
}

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
    return Whole([&] { return CffSound(FontBytes(program)); });
}

}  // namespace pdf
