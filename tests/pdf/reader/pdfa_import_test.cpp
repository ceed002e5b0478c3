// The PDF/A claim of documents that import pages, proven on what the readers read of the
// written file.
#include <gtest/gtest.h>

#include <tuple>

#include "source_files.h"

namespace pdf {
namespace {

using namespace reader_testing;

const std::string kProgram = testing_support::ReadAll("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");

std::string StreamObject(const std::string& dictionary, const std::string& data)
{
    return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// The written file of one page importing the source's first page in PDF/A mode, which
// qpdf takes; its bytes.
std::string ImportedInPdfaMode(const std::string& source, const std::string& path)
{
    auto writer = testing_support::PinnedWriter();
    std::string file = path;
    writer->BeginDoc(file);
    writer->SetPDFa(true);
    int page = 0;
    writer->BeginPage(page);
    writer->ImportPage(source, 1, 0, 0, 0, 0);
    EXPECT_EQ(writer->ErrNumber(), 0) << writer->ErrDescription();
    writer->EndDoc();
    const auto check = testing_support::QpdfCheck(path);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    return testing_support::ReadAll(path);
}

// A document claims PDF/A-1b only where the file keeps it: a font program of the font's
// own kind, device colour spaces by their names, CMaps every reader holds or the file
// embeds, images in the file itself, values within PDF/A-1's implementation limits.  The
// claim stands exactly when a check of the written file's resources and content finds
// nothing PDF/A-1b forbids, and then mutool and poppler show the page without a word.
TEST(PdfaImport, ClaimStandsOnlyWhereTheWrittenFileKeepsIt)
{
    const std::string text = "BT /F1 12 Tf 20 20 Td (Hello) Tj ET";
    const auto font = [](const std::string& subtype, const std::string& descriptor) {
        return "<< /Font << /F1 << /Type /Font /Subtype /" + subtype +
               " /BaseFont /LiberationSans /FirstChar 32 /LastChar 126 /FontDescriptor << /Type /FontDescriptor "
               "/FontName /LiberationSans /Flags 32 " + descriptor + " >> >> >> >>";
    };
    const auto composite = [](const std::string& encoding) {
        return "<< /Font << /F1 << /Type /Font /Subtype /Type0 /BaseFont /LiberationSans /Encoding " + encoding +
               " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /LiberationSans /CIDSystemInfo "
               "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /CIDToGIDMap /Identity "
               "/FontDescriptor << /Type /FontDescriptor /FontName /LiberationSans /Flags 32 /FontFile2 6 0 R >> >>] "
               ">> >> >>";
    };
    const std::string image = "/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                              "/ColorSpace /DeviceRGB";
    const std::string drawImage = "q 10 0 0 10 0 0 cm /I Do Q";
    const auto nested = [](int depth) {
        std::string saves, restores;
        for (int n = 0; n < depth; ++n) {
            saves += "q ";
            restores += " Q";
        }
        return saves + "0 0 1 rg 0 0 10 10 re f" + restores;
    };
    const std::string cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Own-H def "
                             "1 begincodespacerange <0000> <FFFF> endcodespacerange 1 begincidrange <0000> <FFFF> 0 "
                             "endcidrange endcmap CMapName currentdict /CMap defineresource pop end end";
    const std::string square = "0 0 1 rg 0 0 10 10 re f";
    // mutool takes names of 126 bytes at most without a warning.
    const std::string name126(126, 'n');
    const std::string bytes65535(65535, 'b');
    const std::vector<std::tuple<std::string, std::string, std::string, bool>> cases{
        // the page's resources, its content, object 7, whether the claim stands
        {font("TrueType", "/FontFile2 6 0 R"), text, "null", true},
        {font("TrueType", "/FontFile2 9 0 R"), text, "null", false},
        {font("TrueType", "/FontFile2 7 0 R"), text, StreamObject("", ""), false},
        {font("TrueType", "/FontFile2 7 0 R"), text, StreamObject("", "not a font program at all"), false},
        {font("Type1", "/FontFile2 6 0 R"), text, "null", false},
        {font("Type1", "/FontFile3 7 0 R"), text, StreamObject("/Subtype /Type1C", "\x01\x00"), false},
        {"<< /ColorSpace << /DeviceCMYK /DeviceRGB >> >>", "/DeviceCMYK cs 0 0 0 1 sc 0 0 10 10 re f", "null", false},
        {"<< /ColorSpace << /CS0 /DeviceRGB >> >>", "/CS0 cs 0 0 1 sc 0 0 10 10 re f", "null", true},
        {composite("/Identity-H"), "BT /F1 12 Tf 20 20 Td <002B> Tj ET", "null", true},
        {composite("/Made-Up-H"), "BT /F1 12 Tf 20 20 Td <002B> Tj ET", "null", false},
        {composite("7 0 R"), "BT /F1 12 Tf 20 20 Td <002B> Tj ET",
         StreamObject("/Type /CMap /CMapName /Own-H /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                      "/Supplement 0 >>", cmap), true},
        {"<< /XObject << /I 7 0 R >> >>", drawImage, StreamObject(image, "abc"), true},
        {"<< /XObject << /I 7 0 R >> >>", drawImage, StreamObject(image + " /F (elsewhere.rgb)", "abc"), false},
        {"<< /XObject << /I 7 0 R >> >>", drawImage, StreamObject(image + " /FFilter /FlateDecode", "abc"), false},
        {"<< >>", "2147483647 w " + square, "null", true},
        {"<< >>", "2147483648 w " + square, "null", false},
        {"<< >>", "32767.0 w " + square, "null", true},
        {"<< >>", "32767.5 w " + square, "null", false},
        {"<< /ExtGState << /G << /LW 40000.5 >> >> >>", "/G gs " + square, "null", false},
        {"<< >>", "/" + name126 + "xy MP " + square, "null", false},
        {"<< >>", "/" + name126 + " MP " + square, "null", true},
        {"<< >>", "/P << /ActualText (" + bytes65535 + ") >> BDC " + square + " EMC", "null", true},
        {"<< >>", "/P << /ActualText (" + bytes65535 + "b) >> BDC " + square + " EMC", "null", false},
        {"<< >>", nested(28), "null", true},
        {"<< >>", nested(29), "null", false},
    };
    int row = 0;
    for (const auto& [resources, content, seventh, claims] : cases) {
        const std::string source = AssembledPdf(
            "pdfa-kept-" + std::to_string(++row) + ".pdf",
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources " + resources + " /Contents 4 0 R >>",
             StreamObject("", content), "null", StreamObject("", kProgram), seventh});
        const std::string path = testing_support::CaseOutputPath("pdfa-kept-" + std::to_string(row) + "-");
        const std::string bytes = ImportedInPdfaMode(source, path);
        const bool claimed = bytes.find("<pdfaid:part>1</pdfaid:part>") != std::string::npos;
        const auto drawn = RunTool("/usr/bin/python3 '" QUORVANE_SOURCE_DIR "/scripts/pdfa_drawn_parts.py' " + Quoted(path));
        EXPECT_EQ(drawn.status, 0) << drawn.output;
        EXPECT_EQ(claimed, drawn.output == "allowed\n") << row << ": " << drawn.output;
        EXPECT_EQ(claimed, claims) << row << ": " << resources.substr(0, 160) << " " << content.substr(0, 80);
        if (claimed) {
            EXPECT_EQ(testing_support::MutoolDrawMessages(path), "") << row;
            EXPECT_EQ(testing_support::PopplerRenderMessages(path), "") << row;
        }
    }
}

}  // namespace
}  // namespace pdf
