// The PDF/A claim of documents that import pages, proven on what the readers read of the
// written file.
#include <gtest/gtest.h>

#include <tuple>

#include "pdf/codec/filters.h"
#include "pdf/core/icc_profile.h"
#include "pdf/fonts/font_bytes.h"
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
// qpdf takes (or, where the source holds an object that is only a reference, warns of);
// its bytes.
std::string ImportedInPdfaMode(const std::string& source, const std::string& path, bool qpdfWarns = false)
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
    EXPECT_EQ(check.status == 0, !qpdfWarns) << check.output;
    EXPECT_EQ(check.output.find("WARNING") != std::string::npos, qpdfWarns) << check.output;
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

// Bytes that follow no format, the same on every run.
std::string Garbage(std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t state = 74;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// A Type 1 program's three parts: its clear text up to the line end after "eexec", its
// private part, and its trailer of zeros and "cleartomark".
struct Type1Parts {
    std::string clear, secret, trailer;
};

Type1Parts Type1PartsOf(const std::string& program)
{
    std::size_t clear = program.find("eexec") + 5;
    while (program[clear] == '\r' || program[clear] == '\n')
        ++clear;
    std::size_t trailer = program.rfind("cleartomark");
    while (program[trailer - 1] == '0' || program[trailer - 1] == '\r' || program[trailer - 1] == '\n')
        --trailer;
    return {program.substr(0, clear), program.substr(clear, trailer - clear), program.substr(trailer)};
}

// A Type 1 program as a font file stream holds it, each part's length given.
std::string Type1Stream(const Type1Parts& parts)
{
    return StreamObject("/Length1 " + std::to_string(parts.clear.size()) + " /Length2 " +
                            std::to_string(parts.secret.size()) + " /Length3 " + std::to_string(parts.trailer.size()),
                        parts.clear + parts.secret + parts.trailer);
}

std::string Type1Stream(const std::string& program)
{
    return Type1Stream(Type1PartsOf(program));
}

// The program's parts as groff's PDF writer gives them: the clear text ends at "eexec", and
// the private part begins with the line end, its bytes in binary or in lines of hex digits.
Type1Parts Type1PartsFromEexec(const std::string& program, bool hex)
{
    Type1Parts parts = Type1PartsOf(program);
    const std::size_t eexec = parts.clear.find("eexec") + 5;
    std::string secret = parts.clear.substr(eexec);
    if (!hex) {
        secret += parts.secret;
    } else {
        secret = "\n";
        for (std::size_t i = 0; i < parts.secret.size(); ++i) {
            secret += "0123456789abcdef"[static_cast<std::uint8_t>(parts.secret[i]) >> 4];
            secret += "0123456789abcdef"[static_cast<std::uint8_t>(parts.secret[i]) & 0xF];
            if (i % 32 == 31)
                secret += '\n';
        }
    }
    return {parts.clear.substr(0, eexec), secret, parts.trailer};
}

// The TrueType program with the length of its glyf table in the table directory cut by
// `cut` bytes, so that loca's last entry passes the table's end.
std::string GlyfCutShort(std::string program, std::uint32_t cut)
{
    const FontBytes bytes({reinterpret_cast<const std::uint8_t*>(program.data()), program.size()});
    const std::vector<FontTable> tables = ReadTableDirectory(bytes);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].tag != "glyf")
            continue;
        const auto length = static_cast<std::uint32_t>(tables[i].length) - cut;
        for (int k = 0; k < 4; ++k)
            program[12 + 16 * i + 12 + k] = static_cast<char>(length >> (24 - 8 * k));
    }
    return program;
}

// The CFF table of an OpenType font.
std::string CffTable(const std::string& font)
{
    const FontBytes bytes({reinterpret_cast<const std::uint8_t*>(font.data()), font.size()});
    for (const FontTable& table : ReadTableDirectory(bytes)) {
        if (table.tag == "CFF")
            return font.substr(static_cast<std::size_t>(table.offset), static_cast<std::size_t>(table.length));
    }
    return "";
}

// The claim ends where a byte the import copies breaks it, and only there: a font program
// that is no whole program of its kind (which poppler and mutool both refuse to draw), a
// stream kept in another file or coded in LZW (the page's own content among them), a form
// in optional content, an array or dictionary past PDF/A-1's counts, a CMap that uses one
// no reader holds.  Whole programs of each kind, an embedded CMap and values at the limits
// keep it.  Each verdict is that of a check of the written file, which reads the programs
// with fontTools.
TEST(PdfaImport, ClaimEndsWhereACopiedByteBreaksIt)
{
    const std::string t1 = testing_support::ReadAll("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
    const std::string cff = CffTable(testing_support::ReadAll("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"));
    ASSERT_FALSE(cff.empty());
    const std::uint32_t tables = static_cast<std::uint8_t>(kProgram[4]) << 8 | static_cast<std::uint8_t>(kProgram[5]);
    const std::string directory = kProgram.substr(0, 12 + 16 * tables);
    const std::string text = "BT /F1 12 Tf 20 20 Td (Hello) Tj ET";
    const auto font = [](const std::string& subtype, const std::string& name, const std::string& file) {
        return "<< /Font << /F1 << /Type /Font /Subtype /" + subtype + " /BaseFont /" + name +
               " /Encoding /WinAnsiEncoding /FontDescriptor << /Type /FontDescriptor /FontName /" + name +
               " /Flags 32 /FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 "
               "/StemV 80 " + file + " >> >> >> >>";
    };
    const auto composite = [](const std::string& encoding, const std::string& program = "5 0 R") {
        return "<< /Font << /F1 << /Type /Font /Subtype /Type0 /BaseFont /LiberationSans /Encoding " + encoding +
               " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /LiberationSans /CIDSystemInfo "
               "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /CIDToGIDMap /Identity "
               "/FontDescriptor << /Type /FontDescriptor /FontName /LiberationSans /Flags 32 /FontFile2 " + program +
               " >> >>] >> >> >>";
    };
    const auto cmap = [](const std::string& keys, const std::string& uses,
                         const std::string& cids = "1 begincidrange <0000> <FFFF> 0 endcidrange") {
        return StreamObject("/Type /CMap /CMapName /Own-H /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                            "/Supplement 0 >> " + keys,
                            "/CIDInit /ProcSet findresource begin 12 dict begin " + uses + " begincmap /CMapName "
                            "/Own-H def 1 begincodespacerange <0000> <FFFF> endcodespacerange " + cids +
                            " endcmap CMapName currentdict /CMap defineresource pop end end");
    };
    const std::string square = "0 0 1 rg 0 0 10 10 re f";
    const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 10 10] ";
    const auto repeated = [](int count, const std::function<std::string(int)>& item) {
        std::string items;
        for (int n = 0; n < count; ++n)
            items += item(n) + " ";
        return items;
    };
    // A DeviceN space of `colourants` over RGB, its tint transform sampled, object 6.
    const auto deviceN = [](int colourants) {
        std::string names, domain, size;
        for (int n = 0; n < colourants; ++n) {
            names += "/C" + std::to_string(n) + " ";
            domain += "0 1 ";
            size += "2 ";
        }
        return std::pair{"<< /ColorSpace << /C [/DeviceN [" + names + "] /DeviceRGB 6 0 R] >> >>",
                         StreamObject("/FunctionType 0 /Domain [" + domain + "] /Range [0 1 0 1 0 1] /Size [" + size +
                                          "] /BitsPerSample 8",
                                      Garbage(3u << colourants))};
    };
    const auto paintDeviceN = [&](int colourants) {
        return "/C cs " + repeated(colourants, [](int) { return "0.5"; }) + "scn " + square;
    };
    const auto kerned = [&](int items) {
        return "BT /F1 12 Tf 20 20 Td [" + repeated(items, [](int n) { return n % 2 ? "-10" : "(l)"; }) + "] TJ ET";
    };
    const auto spaces = [&](int entries) {
        return "<< /ColorSpace << " + repeated(entries, [](int n) { return "/C" + std::to_string(n) + " /DeviceRGB"; }) +
               ">> >>";
    };
    const std::string drawForm = "<< /XObject << /X 6 0 R >> >>";
    const Bytes icc = BuildRgbDisplayProfile();
    const auto lzw = [](const std::string& text) {
        Bytes data(text.begin(), text.end());
        EncodeLZW(data, 3);
        return std::string(data.begin(), data.end());
    };
    struct Case {
        std::string resources;
        std::string content;
        std::vector<std::string> objects;  // from object 6 on
        bool claims;
        bool peersComplain;  // poppler or mutool
        bool qpdfWarns = false;
        bool lzwContent = false;  // the page's content coded in LZW
    };
    const std::vector<Case> cases{
        {font("TrueType", "LiberationSans", "/FontFile2 5 0 R"), text, {}, true, false},
        {font("TrueType", "LiberationSans", "/FontFile2 6 0 R"), text,
         {StreamObject("", directory + Garbage(kProgram.size() - directory.size()))}, false, true},
        {font("TrueType", "LiberationSans", "/FontFile2 6 0 R"), text, {StreamObject("", kProgram.substr(0, 1000))},
         false, true},
        {font("Type1", "NimbusSans-Regular", "/FontFile 6 0 R"), text, {Type1Stream(t1)}, true, false},
        {font("Type1", "NimbusSans-Regular", "/FontFile 6 0 R"), text,
         {Type1Stream("%!PS-AdobeFont-1.0: NimbusSans-Regular\n" + Garbage(4000) + "\n0000\ncleartomark\n")}, false,
         true},
        {font("Type1", "NimbusSans-Regular", "/FontFile3 6 0 R"), text, {StreamObject("/Subtype /Type1C", cff)}, true,
         false},
        {font("Type1", "NimbusSans-Regular", "/FontFile3 6 0 R"), text,
         {StreamObject("/Subtype /Type1C", cff.substr(0, 4) + Garbage(cff.size() - 4))}, false, true},
        {drawForm, "/X Do", {StreamObject(form, square)}, true, false},
        {drawForm, "/X Do", {StreamObject(form + "/F (elsewhere.pdf)", square)}, false, true},
        {drawForm, "/X Do", {"7 0 R", StreamObject(form, square)}, true, false},
        {drawForm, "/X Do", {"7 0 R", "8 0 R", StreamObject(form, square)}, true, false},
        {drawForm, "/X Do", {StreamObject(form + "/PieceInfo 7 0 R", square), "8 0 R", "7 0 R"}, true, false},
        {font("TrueType", "LiberationSans", "/FontFile2 6 0 R"), text,
         {StreamObject("/FFilter /FlateDecode", kProgram)}, false, false},
        {"<< /ColorSpace << /C [/ICCBased 6 0 R] >> >>", "/C cs 0 0 1 sc " + square,
         {StreamObject("/N 3 /FDecodeParms << >>", std::string(icc.begin(), icc.end()))}, false, false},
        {font("TrueType", "LiberationSans", "/FontFile2 5 0 R"), kerned(8191), {}, true, false},
        {font("TrueType", "LiberationSans", "/FontFile2 5 0 R"), kerned(9000), {}, false, false},
        {drawForm, "/X Do",
         {StreamObject(form + "/Resources << /ProcSet [" + repeated(9000, [](int) { return "/PDF"; }) + "] >>", square)},
         false, false},
        {drawForm, "/X Do",
         {StreamObject(form + repeated(5000, [](int n) { return "/K" + std::to_string(n) + " 0"; }), square)}, false,
         false},
        {spaces(4095), square, {}, true, false},
        {spaces(5000), square, {}, false, false},
        {composite("6 0 R"), "BT /F1 12 Tf 20 20 Td <002B> Tj ET", {cmap("", "")}, true, false},
        {composite("6 0 R"), "BT /F1 12 Tf 20 20 Td <002B> Tj ET", {cmap("/UseCMap /Identity-H", "")}, true, false},
        {composite("6 0 R"), "BT /F1 12 Tf 20 20 Td <002B> Tj ET", {cmap("/UseCMap 7 0 R", ""), cmap("", "")}, true,
         false},
        {composite("6 0 R"), "BT /F1 12 Tf 20 20 Td <002B> Tj ET", {cmap("/UseCMap /Made-Up-H", "")}, false, true},
        {composite("6 0 R"), "BT /F1 12 Tf 20 20 Td <002B> Tj ET", {cmap("", "/Made-Up-H usecmap")}, false, true},
        {drawForm, "/X Do", {StreamObject(form + "/Filter /LZWDecode", lzw(square))}, false, false},
        {"<< /ColorSpace << /C [/ICCBased 6 0 R] >> >>", "/C cs 0 0 1 sc " + square,
         {StreamObject("/N 3 /Filter /LZWDecode", lzw(std::string(icc.begin(), icc.end())))}, false, false},
        {"<< >>", square, {}, false, false, false, true},
        {font("Type1", "NimbusSans-Regular", "/FontFile 6 0 R"), text, {Type1Stream(Type1PartsFromEexec(t1, false))},
         true, false},
        {font("Type1", "NimbusSans-Regular", "/FontFile 6 0 R"), text, {Type1Stream(Type1PartsFromEexec(t1, true))},
         true, false},
        // The last glyph, of 3 bytes of padding, cut in its padding and in its description.
        {composite("/Identity-H", "6 0 R"), "BT /F1 12 Tf 20 20 Td <02A8> Tj ET",
         {StreamObject("", GlyfCutShort(kProgram, 2))}, true, false},
        {composite("/Identity-H", "6 0 R"), "BT /F1 12 Tf 20 20 Td <02A8> Tj ET",
         {StreamObject("", GlyfCutShort(kProgram, 4))}, false, true},
        {deviceN(8).first, paintDeviceN(8), {deviceN(8).second}, true, false},
        {deviceN(9).first, paintDeviceN(9), {deviceN(9).second}, false, false},
        {composite("6 0 R"), "BT /F1 12 Tf 20 20 Td <002B> Tj ET",
         {cmap("", "", "1 begincidrange <0000> <FFFF> 1 endcidrange")}, false, false},
        {composite("6 0 R"), "BT /F1 12 Tf 20 20 Td <002B> Tj ET",
         {cmap("", "", "1 begincidchar <002B> 65536 endcidchar")}, false, true},
        {drawForm, "/X Do", {StreamObject(form + "/OC 7 0 R", square), "<< /Type /OCG /Name (Layer) >>"}, false, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        std::vector<std::string> objects{
            "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources " + c.resources + " /Contents 4 0 R >>",
            c.lzwContent ? StreamObject("/Filter /LZWDecode", lzw(c.content)) : StreamObject("", c.content),
            StreamObject("", kProgram)};
        objects.insert(objects.end(), c.objects.begin(), c.objects.end());
        const std::string name = "pdfa-copied-" + std::to_string(++row);
        const std::string path = testing_support::CaseOutputPath(name + "-");
        const std::string bytes = ImportedInPdfaMode(AssembledPdf(name + ".pdf", objects), path, c.qpdfWarns);
        const bool claimed = bytes.find("<pdfaid:part>1</pdfaid:part>") != std::string::npos;
        const auto drawn = RunTool("/usr/bin/python3 '" QUORVANE_SOURCE_DIR "/scripts/pdfa_drawn_parts.py' " + Quoted(path));
        EXPECT_EQ(drawn.status, 0) << drawn.output;
        EXPECT_EQ(claimed, drawn.output == "allowed\n") << row << ": " << drawn.output;
        EXPECT_EQ(claimed, c.claims) << row;
        const std::string mutool = testing_support::MutoolDrawMessages(path);
        const std::string poppler = testing_support::PopplerRenderMessages(path);
        EXPECT_EQ(!(mutool + poppler).empty(), c.peersComplain) << row << ": " << mutool << poppler;
        if (claimed) {
            EXPECT_EQ(mutool + poppler, "") << row;
        }
    }
}

}  // namespace
}  // namespace pdf
