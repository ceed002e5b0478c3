// Object streams whose Flate data decode to their end are read as sound ones whatever their
// zlib checksum says: each page as poppler reads the same file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>

#include "hostile_files.h"

namespace pdf {
namespace {

using namespace reader_testing;

// Each page's size as poppler reads the file, "lost" for a page it has no box for; or
// "refused".
std::string PopplerSizes(const std::string& path)
{
    const int pages = static_cast<int>(PdfInfoValue(path, "Pages"));
    if (pages <= 0)
        return "refused";
    const std::string report = RunTool("pdfinfo -f 1 -l " + std::to_string(pages) + " " + Quoted(path)).output;
    std::string out = std::to_string(pages);
    const std::regex size("size:\\s+([.0-9]+) x ([.0-9]+)");
    for (auto it = std::sregex_iterator(report.begin(), report.end(), size); it != std::sregex_iterator(); ++it) {
        const long width = std::lround(std::stod((*it)[1])), height = std::lround(std::stod((*it)[2]));
        out += width == 0 && height == 0 ? ", lost" : ", " + std::to_string(width) + " x " + std::to_string(height);
    }
    return out;
}

std::string OurSizes(const std::string& path)
{
    Pagelith reader;
    std::string title, subject, author;
    int encrypted = 0, pdfa = 0, version = 0;
    const int pages = reader.GetInfo(path, title, subject, author, encrypted, pdfa, version);
    if (pages == 0)
        return "refused";
    EXPECT_EQ(reader.ErrNumber(), 0) << reader.ErrDescription();
    std::string out = std::to_string(pages);
    for (int page = 1; page <= pages; ++page) {
        float width = 0, height = 0;
        int rotation = 0;
        try {
            reader.GetInfoPage(path, page, width, height, rotation);
            out += ", " + std::to_string(std::lround(width)) + " x " + std::to_string(std::lround(height));
        } catch (const Error&) {
            out += ", lost";
        }
    }
    return out;
}

// The catalog (2), the page tree (3) and three pages of 300, 400 and 500 by 200 (4 to 6), each
// one line of text as `garble` changes it, in Flate object stream 1, whose data then have
// one bit flipped at `at` of their length (1 for the last byte, which only the checksum
// holds).
std::string PackedDocument(const std::string& name, double at, const std::function<void(std::string&)>& garble)
{
    std::string text = "<< /Type /Catalog /Pages 3 0 R >>\n<< /Type /Pages /Kids [4 0 R 5 0 R 6 0 R] /Count 3 >>\n";
    for (const int width : {300, 400, 500})
        text += "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 " + std::to_string(width) +
                " 200] /Resources << /ProcSet [/PDF /Text] >> /Rotate 0 >>\n";
    if (garble)
        garble(text);
    std::string header;
    for (std::size_t line = 0, from = 0; line < 5; ++line, from = text.find('\n', from) + 1)
        header += std::to_string(line + 2) + " " + std::to_string(from) + " ";
    std::string data = Flated(header + text);
    data[std::min(data.size() - 1, static_cast<std::size_t>(static_cast<double>(data.size()) * at))] ^= 0x10;
    return WithCrossReferenceStream(name,
                                    {"<< /Type /ObjStm /N 5 /First " + std::to_string(header.size()) +
                                     " /Filter /FlateDecode /Length " + std::to_string(data.size()) + " >>\nstream\n" +
                                     data + "\nendstream"},
                                    '\1', {'\0', '\1', '\2', '\3', '\4'}, 2);
}

// The text with the `nth` (from 1) of its `what` replaced by `with`.
std::function<void(std::string&)> Replaced(const std::string& what, const std::string& with, int nth = 1)
{
    return [=](std::string& text) {
        std::size_t at = text.find(what);
        for (int n = 1; n < nth; ++n)
            at = text.find(what, at + 1);
        text.replace(at, what.size(), with);
    };
}

struct Garbled {
    std::string name;
    double at;
    std::function<void(std::string&)> garble;
};

class DecodedWholeObjectStream : public ::testing::TestWithParam<Garbled> {};

TEST_P(DecodedWholeObjectStream, ReadsAsPopplerReadsIt)
{
    const std::string path = PackedDocument("whole-" + GetParam().name + ".pdf", GetParam().at, GetParam().garble);
    EXPECT_EQ(OurSizes(path), PopplerSizes(path));
}

// Syntax quirks that a flip makes, and that every peer reads past in a sound stream, with a
// checksum that disagrees; and flips in the coded data that leave them decoding to their end.
INSTANTIATE_TEST_SUITE_P(
    Files, DecodedWholeObjectStream,
    ::testing::Values(Garbled{"Sound", 1, {}},
                      Garbled{"CatalogTypeGarbled", 1, Replaced("/Type /Catalog /Pages 3 0 R", "/Pages 3 0 R /T>Rid/Catalog")},
                      Garbled{"ProcSetGarbled", 1, Replaced("[/PDF /Text]", "[/PDFt 9>pc]", 2)},
                      Garbled{"GreaterInAnArray", 1, Replaced("[/PDF /Text]", "[/PDF > /Text]", 2)},
                      Garbled{"Brace", 1, Replaced("/Rotate 0", "/Rotate 0 }", 2)},
                      Garbled{"CloseParenthesis", 1, Replaced("/Rotate 0", "/Rotate 0 )", 2)},
                      Garbled{"EndobjInside", 1, Replaced("/Rotate 0", "/Rotate 0 endobj", 2)},
                      Garbled{"LoneR", 1, Replaced("[/PDF /Text]", "[/PDF R /Text]", 2)},
                      Garbled{"StrayGreater", 1, Replaced("/Rotate 0", "/Rotate > 0", 2)},
                      Garbled{"FlippedAtAQuarter", 0.25, {}},
                      Garbled{"FlippedAtAHalf", 0.5, {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pdf
