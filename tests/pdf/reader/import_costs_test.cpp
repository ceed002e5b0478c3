// What importing pages costs: pages that share their resources cost what each page holds,
// not what all of them share, and a long content costs no memory for its length.  Bounds
// count CPU time and memory, never wall-clock time; each written file passes qpdf, mutool
// and poppler.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <zlib.h>

#include <algorithm>
#include <fstream>

#include "source_files.h"

namespace pdf {
namespace {

using namespace reader_testing;

const std::string kLiberation =
    testing_support::ReadAll("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Our document of `pages` pages, page n painting the n-th of as many templates: every page
// names them all through the one resource dictionary they share.
std::string SharedFormsSource(int pages)
{
    const std::string path = ScratchPath("import-shared-forms-" + std::to_string(pages) + ".pdf");
    const std::string copy = PrivateCopyOf(path);
    auto writer = testing_support::PinnedWriter();
    std::string file = copy;
    writer->BeginDoc(file);
    for (int n = 1; n <= pages; ++n) {
        int page = 0;
        writer->BeginPage(page);
        writer->BeginObject("F" + std::to_string(n), 0);
        writer->DrawRect(20, 20, static_cast<float>(10 + n % 50), 30, 1, 15, 0);
        writer->EndObject();
        writer->DrawObject("F" + std::to_string(n));
    }
    writer->EndDoc();
    PutInPlace(copy, path);
    return path;
}

// Imports every page of the source onto pages of its own; the CPU seconds it took.
double ImportEveryPage(const std::string& source, int pages, bool pdfa, const std::string& path)
{
    auto writer = testing_support::PinnedWriter();
    std::string file = path;
    writer->SetPDFa(pdfa);
    writer->BeginDoc(file);
    const double start = CpuSeconds();
    for (int n = 1; n <= pages; ++n) {
        int page = 0;
        writer->BeginPage(page);
        writer->ImportPage(source, n, 0, 0, 0, 0);
    }
    writer->EndDoc();
    const double spent = CpuSeconds() - start;
    EXPECT_EQ(writer->ErrNumber(), 0) << writer->ErrDescription();
    return spent;
}

// Pages sharing one resource dictionary of as many forms as pages, as matplotlib writes
// them: a page's import costs as much among 1,200 as among 300, in plain and in PDF/A mode,
// where judging the whole dictionary at every page made it four times as much.
TEST(ImportCost, PagesSharingTheirResourcesCostWhatEachPageHolds)
{
    constexpr int kFew = 300;
    constexpr int kMany = 1200;
    const std::string few = SharedFormsSource(kFew);
    const std::string many = SharedFormsSource(kMany);
    for (const bool pdfa : {false, true}) {
        const std::string path = testing_support::CaseOutputPath(pdfa ? "import-shared-pdfa-" : "import-shared-");
        double fewSeconds = 1e9;
        for (int run = 0; run < 3; ++run)
            fewSeconds = std::min(fewSeconds, ImportEveryPage(few, kFew, pdfa, path));
        const double manySeconds = ImportEveryPage(many, kMany, pdfa, path);
        // In PDF/A mode the claim stands: every part was walked.
        EXPECT_EQ(testing_support::ReadAll(path).find("<pdfaid:part>1</pdfaid:part>") != std::string::npos, pdfa);
        const auto check = testing_support::QpdfCheck(path);
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
        // The first and the last page, each drawn from a form among all the others.
        const std::string last = std::to_string(kMany);
        EXPECT_EQ(RunTool("mutool draw -q -N -o /dev/null " + Quoted(path) + " 1," + last).output, "");
        EXPECT_EQ(RunTool("{ pdftoppm -r 10 -f " + last + " " + Quoted(path) + " >/dev/null; }").output, "");
        const double growth = manySeconds / kMany / (std::max(fewSeconds, 0.004) / kFew);
        EXPECT_LT(growth, 2.5) << (pdfa ? "PDF/A: " : "plain: ") << fewSeconds << " s at " << kFew << ", "
                               << manySeconds << " s at " << kMany;
    }
}

// A one-page source whose content, Flate-compressed, decodes to `content`.
std::string CompressedContentSource(const std::string& name, const std::string& resources, const std::string& content)
{
    uLongf size = compressBound(content.size());
    std::string data(size, '\0');
    compress2(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
              content.size(), 9);
    data.resize(size);
    return AssembledPdf(name, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources " + resources +
                                   " /Contents 4 0 R >>",
                               "<< /Length " + std::to_string(data.size()) + " /Filter /FlateDecode >>\nstream\n" +
                                   data + "\nendstream",
                               "<< /Length " + std::to_string(kLiberation.size()) + " >>\nstream\n" + kLiberation +
                                   "\nendstream"});
}

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int n = 0; n < times; ++n)
        text += piece;
    return text;
}

// A small page whose content holds millions of operands, apart or in one array,
// imports within a few megabytes, in PDF/A mode as in plain: the PDF/A walk keeps what an
// operator reads, not every operand, where it took 1.1 GB and 2.2 GB.
TEST(ImportCost, ALongContentTakesNoMemoryForItsLength)
{
    const std::string font = "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /LiberationSans "
                             "/FirstChar 32 /LastChar 126 /FontDescriptor << /Type /FontDescriptor /FontName "
                             "/LiberationSans /Flags 32 /FontFile2 5 0 R >> >> >> >>";
    const std::vector<std::tuple<std::string, std::string, std::string, bool>> cases{
        // the case, the page's resources, its content, whether readers take the content
        // (they refuse more than a few dozen operands to one operator)
        {"30 M operands", "<< >>", Repeated("0 ", 30'000'000) + "n", false},
        {"one TJ of 10 M numbers", font, "BT /F1 12 Tf 20 20 Td [(A) " + Repeated("0 ", 10'000'000) + "(B)] TJ ET",
         true},
    };
    for (const auto& [name, resources, content, rendered] : cases) {
        const std::string source = CompressedContentSource("import-long-content.pdf", resources, content);
        const long before = PeakKilobytes();
        const std::string path = testing_support::CaseOutputPath("import-long-");
        ImportEveryPage(source, 1, true, path);
        EXPECT_LT(PeakKilobytes() - before, 384L << 10) << name;  // kilobytes
        const auto check = testing_support::QpdfCheck(path);
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
        if (rendered) {
            EXPECT_EQ(testing_support::MutoolDrawMessages(path), "") << name;
            EXPECT_EQ(testing_support::PopplerRenderMessages(path), "") << name;
        }
    }
}

// A page in a font whose CFF program holds 65,535 fonts sharing one CharStrings INDEX of as
// many glyphs, or 65,535 font DICTs sharing one Private DICT and as many subroutines,
// imports in PDF/A mode keeping the claim within a CPU second: the check reads each INDEX
// once, where reading the shared one again for each font took 14 s.  Font DICTs that name
// 60,000 Private DICTs over the same bytes, each a byte shorter, would have the check read
// them 60,000 times over (3 s): the claim ends, as soon.
TEST(ImportCost, AProgramWhoseFontsShareAnIndexReadsItOnce)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> overlapping;
    for (std::uint32_t size = 60000; size > 0; --size)
        overlapping.emplace_back(size, 0);
    const std::vector<std::tuple<std::string, std::string, bool, bool>> cases{
        // the case, the program, whether it is CID-keyed, whether the claim stands
        {"font-set", reader_shapes::FontSetSharingCharStrings(65535), false, true},
        {"cid-font-dicts", reader_shapes::CidFontSharingPrivate(65535), true, true},
        {"cid-overlapping-privates", reader_shapes::CidFontOf(overlapping, std::string(60000, '\x0a')), true, false},
    };
    for (const auto& [name, program, cidKeyed, claims] : cases) {
        const std::string source = ScratchPath("import-" + name + ".pdf");
        std::ofstream(source, std::ios::binary) << reader_shapes::PageInCffFont(program, cidKeyed);
        const std::string path = testing_support::CaseOutputPath("import-" + name + "-");
        EXPECT_LT(ImportEveryPage(source, 1, true, path), 1.0) << name;
        EXPECT_EQ(testing_support::ReadAll(path).find("<pdfaid:part>1</pdfaid:part>") != std::string::npos, claims)
            << name;
        testing_support::ExpectSoundFile(path);
        EXPECT_EQ(testing_support::PopplerRenderMessages(path), "") << name;
    }
}

}  // namespace
}  // namespace pdf
