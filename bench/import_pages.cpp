// Importing every page of a file whose pages share one resource dictionary, as most
// producers write them: 400 and 2,000 pages, each drawing a line of text in an embedded
// font and a form that every page shares, or each its own of as many forms as pages, all
// listed in the one dictionary; in plain and in PDF/A mode.  Everything the pages draw is
// allowed in PDF/A, so that the walk that proves it meets every part.  No peer draws pages of other files on its own,
// so each scenario prints the growth of the time per page, which must stay within twice
// that at 400 pages (exits 1 past it), after checking that the written document has every
// page imported and, in PDF/A mode, keeps the claim, so that every part was walked (exits 2
// when not).  The files stay in a temporary folder.
//
// Then a page drawing a font whose CFF program holds N fonts sharing one CharStrings INDEX,
// or a CID-keyed font of N font DICTs sharing one Private DICT and its subroutines, imported
// in PDF/A mode for N from 8,192 to 65,535: the check of the program, whose bytes grow with
// N, must read each INDEX once, so the time may at most double as N doubles: at most 8
// times that at 8,192 at 65,535 (exits 1 past it; 2 when the claim is not kept).
#include "best_time.h"
#include "bench/reader_shapes.h"
#include "pdf/pagelith.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kFew = 400;
constexpr int kMany = 2000;
constexpr double kGoal = 2.0;

// A source of `pages` pages written by our writer, whose pages share its resources: page n
// paints the form n mod `forms`.
std::string SourceDocument(const std::filesystem::path& folder, int pages, int forms)
{
    std::string path =
        (folder / ("source-" + std::to_string(pages) + "-" + std::to_string(forms) + ".pdf")).string();
    pdf::Pagelith writer;
    writer.BeginDoc(path);
    const std::string font =
        writer.AddFont("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "Sans", true, 0);
    for (int n = 1; n <= pages; ++n) {
        int page = 0;
        writer.BeginPage(page);
        writer.SetFont(font, 12, 0, 0);
        writer.DrawText(20, 40, "Page " + std::to_string(n));
        const std::string form = "F" + std::to_string(n % forms);
        if (n <= forms) {
            writer.BeginObject(form, 0);
            writer.DrawRect(30, 60, 50 + static_cast<float>(n % 100), 40, 1, 15, 0);
            writer.DrawText(30, 120, "Form " + std::to_string(n));
            writer.EndObject();
        }
        writer.DrawObject(form);
    }
    writer.EndDoc();
    return path;
}

// Imports every page of the source, each on a page of its own; false when a call recorded
// an error.
bool ImportAll(const std::string& source, const std::string& target, int pages, bool pdfa)
{
    pdf::Pagelith writer;
    std::string path = target;
    writer.SetPDFa(pdfa);
    writer.BeginDoc(path);
    for (int n = 1; n <= pages; ++n) {
        int page = 0;
        writer.BeginPage(page);
        writer.ImportPage(source, n, 0, 0, 0, 0);
    }
    writer.EndDoc();
    return writer.ErrNumber() == 0;
}

int PageCount(const std::string& path)
{
    pdf::Pagelith reader;
    std::string title, subject, author;
    int encrypted = 0, pdfa = 0, version = 0;
    return reader.GetInfo(path, title, subject, author, encrypted, pdfa, version);
}

bool ClaimsPdfa(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.find("<pdfaid:part>1</pdfaid:part>") != std::string::npos;
}

// Times the import of a page in a font of each shared shape at each N; false when one lost
// the claim.
bool SharedFontPrograms(const std::filesystem::path& folder, bench::Verdict& verdict)
{
    struct Shape {
        const char* name;
        std::string (*program)(int fonts);
        bool cidKeyed;
    };
    const std::vector<Shape> shapes{
        {"fonts sharing one CharStrings INDEX", pdf::reader_shapes::FontSetSharingCharStrings, false},
        {"font DICTs sharing one Private DICT", pdf::reader_shapes::CidFontSharingPrivate, true}};
    constexpr int kSizes[] = {8192, 16384, 32768, 65535};
    for (const Shape& shape : shapes) {
        double seconds[std::size(kSizes)] = {};
        for (std::size_t i = 0; i < std::size(kSizes); ++i) {
            const std::string source = (folder / ("fonts-" + std::to_string(kSizes[i]) + ".pdf")).string();
            std::ofstream(source, std::ios::binary)
                << pdf::reader_shapes::PageInCffFont(shape.program(kSizes[i]), shape.cidKeyed);
            const std::string target = (folder / "imported-fonts.pdf").string();
            if (!verdict.Agree(ImportAll(source, target, 1, true) && ClaimsPdfa(target),
                               std::string(shape.name) + ": imported with no error, the claim kept"))
                return false;
            seconds[i] = bench::BestSeconds({{"ours", [&] { ImportAll(source, target, 1, true); }}}, 5)[0];
            std::printf("%-36s %5d %8.2f ms", shape.name, kSizes[i], seconds[i] * 1000);
            if (i > 0)
                std::printf("  ratio %.3f", seconds[i] / seconds[i - 1]);
            std::printf("\n");
        }
        // Three doublings: at most 2 each, 8 in all.
        verdict.Goal(std::string(shape.name) + ": time at 65535 / at 8192", seconds[3] / seconds[0], 8.0);
    }
    return true;
}

}  // namespace

int main()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "import_pages";
    std::filesystem::create_directories(folder);
    std::printf("time per page importing every page at %d and at %d pages; files in %s\n", kFew, kMany,
                folder.c_str());
    struct Scenario {
        const char* name;
        bool formPerPage;
        bool pdfa;
    };
    const std::vector<Scenario> scenarios{{"pages sharing one form", false, false},
                                          {"pages sharing one form, PDF/A", false, true},
                                          {"pages sharing as many forms", true, false},
                                          {"pages sharing as many forms, PDF/A", true, true}};
    bench::Verdict verdict;
    for (const Scenario& scenario : scenarios) {
        double seconds[2] = {0, 0};
        int run = 0;
        for (const int n : {kFew, kMany}) {
            const std::string source = SourceDocument(folder, n, scenario.formPerPage ? n : 1);
            const std::string target = (folder / ("imported-" + std::to_string(n) + ".pdf")).string();
            if (!verdict.Agree(ImportAll(source, target, n, scenario.pdfa) && PageCount(target) == n &&
                                   ClaimsPdfa(target) == scenario.pdfa,
                               std::string(scenario.name) + ": every page imported with no error, the claim kept"))
                return verdict.ExitCode();
            seconds[run++] =
                bench::BestSeconds({{"ours", [&] { ImportAll(source, target, n, scenario.pdfa); }}}, 3)[0];
        }
        const double growth = seconds[1] / kMany / (seconds[0] / kFew);
        std::printf("%-36s %5d %8.2f ms  %5d %8.2f ms  ratio %.3f\n", scenario.name, kFew, seconds[0] * 1000,
                    kMany, seconds[1] * 1000, growth);
        verdict.Goal(std::string(scenario.name) + ": time per page at 2000 / at 400", growth, kGoal);
    }
    std::printf("time of a page importing a font of N fonts, PDF/A\n");
    SharedFontPrograms(folder, verdict);
    return verdict.ExitCode();
}
