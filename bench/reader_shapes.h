// Source files of one page whose reading once cost more than their bytes, written at any size
// (the bytes of the whole file, about `size`, or the count of what they repeat): the
// benchmarks measure their growth, the reader's tests their limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pdf::reader_shapes {

// A file of the objects numbered from 1, the first the catalog; with a table and a trailer
// of `trailerKeys` besides /Size and /Root, or without a table.
inline std::string FileOf(const std::vector<std::string>& objects, bool table, const std::string& trailerKeys = "")
{
    std::string bytes = "%PDF-1.4\n";
    std::string rows = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f\r\n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string offset = std::to_string(bytes.size());
        rows += std::string(10 - offset.size(), '0') + offset + " 00000 n\r\n";
        bytes += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::string start = std::to_string(bytes.size());
    if (!table)
        return bytes + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
    return bytes + rows + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R" + trailerKeys +
           " >>\nstartxref\n" + start + "\n%%EOF\n";
}

inline const std::string kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";
inline const std::string kOnePage = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";

// No table, and streams of short content whose "endstream" is lost, each /Length far too long.
inline std::string StreamsWithoutEndstream(std::size_t size)
{
    std::vector<std::string> objects{kCatalog, kOnePage,
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R >>"};
    std::size_t bytes = 0;
    while (bytes < size) {
        objects.push_back("<< /Length 999999 >>\nstream\nq 1 0 0 1 10 10 cm 0 0 5 5 re f Q\n");
        bytes += objects.back().size() + 20;
    }
    return FileOf(objects, false);
}

// A page box of four corners followed by arrays nested 250 deep, each holding its share of
// the numbers, the deepest a reference to a number.
inline std::string NestedPageBox(std::size_t size)
{
    constexpr int kLevels = 250;
    const std::string share = [&] {
        std::string numbers;
        for (std::size_t i = 0; i < size / kLevels / 2; ++i)
            numbers += "7 ";
        return numbers;
    }();
    std::string box = "[0 0 300 200 ";
    for (int level = 0; level < kLevels; ++level)
        box += "[" + share;
    box += "4 0 R" + std::string(kLevels + 1, ']');
    return FileOf({kCatalog, kOnePage, "<< /Type /Page /Parent 2 0 R /MediaBox " + box + " >>", "7"}, true);
}

// One page and, after it among the kids, references to objects the file does not hold.
inline std::string KidsNamingAbsentObjects(std::size_t size)
{
    std::string kids = "3 0 R";
    for (int number = 100; kids.size() < size; ++number)
        kids += " " + std::to_string(number) + " 0 R";
    return FileOf({kCatalog, "<< /Type /Pages /Kids [" + kids + "] /Count 1 >>",
                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>"},
                  true);
}

// `value` as `size` bytes, big-endian.
inline std::string BigEndian(std::uint32_t value, int size)
{
    std::string bytes;
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>(value >> shift & 0xFF);
    return bytes;
}

// A CFF INDEX of the items, its offsets of four bytes.
inline std::string CffIndexOf(const std::vector<std::string>& items)
{
    if (items.empty())
        return BigEndian(0, 2);
    std::string offsets = BigEndian(1, 4);
    std::string data;
    for (const std::string& item : items) {
        data += item;
        offsets += BigEndian(static_cast<std::uint32_t>(data.size() + 1), 4);
    }
    return BigEndian(static_cast<std::uint32_t>(items.size()), 2) + '\x04' + offsets + data;
}

// A CFF DICT operand of five bytes, so that a DICT's size does not hang on its offsets.
inline std::string CffNumber(std::uint32_t value)
{
    return '\x1d' + BigEndian(value, 4);
}

// `count` items of the same bytes.
inline std::vector<std::string> Repeated(std::size_t count, const std::string& item)
{
    return std::vector<std::string>(count, item);
}

// A charset of format 2 naming glyphs 1 to `glyphs` - 1 by the SIDs (or CIDs) from `first`.
inline std::string CffCharset(std::uint32_t first, int glyphs)
{
    return '\x02' + BigEndian(first, 2) + BigEndian(static_cast<std::uint32_t>(glyphs - 2), 2);
}

// A CFF program of `fonts` fonts (at least 36) whose top DICTs all name one CharStrings
// INDEX of as many glyphs, one charset and one Private DICT.
inline std::string FontSetSharingCharStrings(int fonts)
{
    // Glyph n is named by SID n: the standard names, then names of the String INDEX.
    std::vector<std::string> names, glyphNames;
    for (int n = 0; n < fonts; ++n) {
        names.push_back("F" + std::to_string(n));
        if (n > 390)
            glyphNames.push_back("g" + std::to_string(n));
    }
    const std::string nameIndex = CffIndexOf(names);
    const std::string strings = CffIndexOf(glyphNames);
    const std::string charStrings = CffIndexOf(Repeated(static_cast<std::size_t>(fonts), "\x0e"));  // endchar
    const std::string charset = CffCharset(1, fonts);
    const std::string privateDict = "\x8b\x14";  // defaultWidthX 0
    const std::size_t topSize = 23;
    const std::size_t topIndexSize = 3 + (static_cast<std::size_t>(fonts) + 1) * 4 + topSize * fonts;
    const auto charStringsAt = static_cast<std::uint32_t>(4 + nameIndex.size() + topIndexSize + strings.size() + 2);
    const auto charsetAt = static_cast<std::uint32_t>(charStringsAt + charStrings.size());
    const auto privateAt = static_cast<std::uint32_t>(charsetAt + charset.size());
    const std::string top = CffNumber(charStringsAt) + '\x11' + CffNumber(charsetAt) + '\x0f' +
                            CffNumber(static_cast<std::uint32_t>(privateDict.size())) + CffNumber(privateAt) + '\x12';
    return std::string("\x01\x00\x04\x04", 4) + nameIndex + CffIndexOf(Repeated(static_cast<std::size_t>(fonts), top)) +
           strings + CffIndexOf({}) + charStrings + charset + privateDict;
}

// A CID-keyed CFF program of 16 glyphs whose font DICTs name the Private DICTs of `privates`
// (each its size and its offset in `privateBytes`, which follow the font DICTs).
inline std::string CidFontOf(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& privates,
                             const std::string& privateBytes)
{
    constexpr int kGlyphs = 16;
    const std::string nameIndex = CffIndexOf({"F"});
    const std::string strings = CffIndexOf({"Adobe", "Identity"});
    const std::string charStrings = CffIndexOf(Repeated(kGlyphs, "\x0e"));  // endchar
    const std::string charset = CffCharset(1, kGlyphs);
    const std::string select = std::string("\x03\x00\x01\x00\x00\x00\x00\x10", 8);  // every glyph: font DICT 0
    const std::size_t topSize = 43;
    const auto charStringsAt = static_cast<std::uint32_t>(4 + nameIndex.size() + 3 + 8 + topSize + strings.size() + 2);
    const auto charsetAt = static_cast<std::uint32_t>(charStringsAt + charStrings.size());
    const auto selectAt = static_cast<std::uint32_t>(charsetAt + charset.size());
    const auto arrayAt = static_cast<std::uint32_t>(selectAt + select.size());
    const auto privatesAt = static_cast<std::uint32_t>(arrayAt + 3 + (privates.size() + 1) * 4 + 11 * privates.size());
    std::vector<std::string> fontDicts;
    for (const auto& [size, at] : privates)
        fontDicts.push_back(CffNumber(size) + CffNumber(privatesAt + at) + '\x12');
    const std::string top = CffNumber(391) + CffNumber(392) + CffNumber(0) + "\x0c\x1e" + CffNumber(charStringsAt) +
                            '\x11' + CffNumber(charsetAt) + '\x0f' + CffNumber(arrayAt) + "\x0c\x24" +
                            CffNumber(selectAt) + "\x0c\x25";
    return std::string("\x01\x00\x04\x04", 4) + nameIndex + CffIndexOf({top}) + strings + CffIndexOf({}) + charStrings +
           charset + select + CffIndexOf(fontDicts) + privateBytes;
}

// A CID-keyed CFF program whose `fonts` font DICTs all name one Private DICT, whose
// subroutines are as many.
inline std::string CidFontSharingPrivate(int fonts)
{
    const std::string privateDict = CffNumber(6) + '\x13';  // Subrs just after it
    return CidFontOf(std::vector<std::pair<std::uint32_t, std::uint32_t>>(static_cast<std::size_t>(fonts), {6, 0}),
                     privateDict + CffIndexOf(Repeated(static_cast<std::size_t>(fonts), "\x0b")));  // return
}

// One page drawing a letter in a font whose program is the CFF `program`: a simple font
// of the program's first font, or a composite font over a CID-keyed one.
inline std::string PageInCffFont(const std::string& program, bool cidKeyed)
{
    const std::string descriptor = "<< /Type /FontDescriptor /FontName /F /Flags 4 /FontBBox [0 0 1000 1000] "
                                   "/ItalicAngle 0 /Ascent 1000 /Descent 0 /CapHeight 700 /StemV 80 "
                                   "/FontFile3 6 0 R >>";
    const std::string font =
        cidKeyed ? "<< /Type /Font /Subtype /Type0 /BaseFont /F /Encoding /Identity-H /DescendantFonts [<< /Type /Font "
                   "/Subtype /CIDFontType0 /BaseFont /F /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                   "/Supplement 0 >> /FontDescriptor " + descriptor + " >>] >>"
                 : "<< /Type /Font /Subtype /Type1 /BaseFont /F /FirstChar 65 /LastChar 65 /Widths [500] "
                   "/FontDescriptor " + descriptor + " >>";
    const std::string content = cidKeyed ? "BT /F1 12 Tf 20 20 Td <0001> Tj ET" : "BT /F1 12 Tf 20 20 Td (A) Tj ET";
    const auto stream = [](const std::string& dictionary, const std::string& data) {
        return "<< " + dictionary + "/Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
    };
    return FileOf({kCatalog, kOnePage,
                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 5 0 R >> >> "
                   "/Contents 4 0 R >>",
                   stream("", content), font,
                   stream(cidKeyed ? "/Subtype /CIDFontType0C " : "/Subtype /Type1C ", program)},
                  true);
}

}  // namespace pdf::reader_shapes
