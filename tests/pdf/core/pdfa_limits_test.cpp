// A PDF/A document's own content keeps within PDF/A-1's implementation limits: what can be
// written within them draws the same, and a call that cannot is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdf_test_support.h"

namespace pdf {
namespace {

using testing_support::CaseOutputPath;
using testing_support::FinishChecked;
using testing_support::RunTool;

bool Claims(const std::string& pdf)
{
    return pdf.find("<pdfaid:part>1</pdfaid:part>") != std::string::npos;
}

// What a check of the written file finds that PDF/A-1b forbids, its limits among it: in
// every object, and in what the pages and their annotations draw.
std::string Forbidden(const std::string& path)
{
    return RunTool("/usr/bin/python3 '" QUORVANE_SOURCE_DIR "/scripts/pdfa_drawn_parts.py' '" + path + "'").output;
}

// The strings the page's content shows, as pikepdf reads them, one line each.
std::string ShownStrings(const std::string& path)
{
    return RunTool("/usr/bin/python3 -c \"import sys, pikepdf; pdf = pikepdf.open(sys.argv[1]); "
                   "[print(len(bytes(o[0])), bytes(o[0]).decode()[:3]) for o, op in "
                   "pikepdf.parse_content_stream(pdf.pages[0]) if str(op) == 'Tj']\" '" + path + "'")
        .output;
}

std::string Letters(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

struct Document {
    std::unique_ptr<Pagelith> writer = testing_support::PinnedWriter();
    std::string path;

    explicit Document(const std::string& name, bool pdfa = true)
        : path(CaseOutputPath("core_pdfa_limits_" + name + "_"))
    {
        writer->SetPDFa(pdfa);
        writer->BeginDoc(path);
        writer->SetFont("Arial", 10, 0, 0);
        int page = 0;
        writer->BeginPage(page);
    }
};

TEST(PdfaLimits, ALongTextIsShownInStringsWithinTheLimitOneAfterTheOther)
{
    Document doc("text");
    const std::string text = Letters(70000);
    doc.writer->DrawText(10, 20, text);
    EXPECT_EQ(doc.writer->ErrNumber(), 0) << doc.writer->ErrDescription();
    EXPECT_TRUE(Claims(FinishChecked(*doc.writer, doc.path)));
    EXPECT_EQ(Forbidden(doc.path), "allowed\n");
    // Nothing moves the text between the two strings: the second begins where the first ends.
    const std::string content = testing_support::Show(doc.path, "pages/1/Contents", true);
    EXPECT_NE(content.find(") Tj (" + text.substr(65535, 3)), std::string::npos);
    EXPECT_EQ(ShownStrings(doc.path), "65535 abc\n4465 " + text.substr(65535, 3) + "\n");

    // Written before the mode was on, the text is one string, and the document claims nothing.
    Document before("text_before");
    before.writer->SetPDFa(false);
    before.writer->DrawText(10, 20, text);
    before.writer->SetPDFa(true);
    EXPECT_FALSE(Claims(FinishChecked(*before.writer, before.path)));
    EXPECT_EQ(ShownStrings(before.path), "70000 abc\n");
}

// A red line at least as long as a word, as an underline draws it.
bool HasRedLine(const testing_support::Rendering& page)
{
    for (int y = 0; y < page.height; ++y) {
        int run = 0;
        for (int x = 0; x < page.width; ++x) {
            const auto pixel = page.At(x, y);
            run = pixel[0] > 200 && pixel[1] < 80 && pixel[2] < 80 ? run + 1 : 0;
            if (run >= 30)
                return true;
        }
    }
    return false;
}

// 27 local spaces inside the page's own saved state nest 28 deep: one more is refused, and
// so is what would save a state of its own there; underlined text is drawn without one.
TEST(PdfaLimits, SavedStatesNestNoDeeperThan28)
{
    for (const bool pdfa : {true, false}) {
        SCOPED_TRACE(pdfa);
        Document doc(pdfa ? "spaces" : "spaces_plain", pdfa);
        for (int i = 0; i < 27; ++i)
            doc.writer->BeginSpace(1, 1, 1, 1, 0);
        EXPECT_EQ(doc.writer->ErrNumber(), 0);
        doc.writer->SetFont("Arial", 40, 4, 0);
        doc.writer->SetColorText("#FF0000");
        doc.writer->DrawText(10, 20, "Souligné");
        EXPECT_EQ(doc.writer->ErrNumber(), 0);
        doc.writer->DrawObject("none");
        EXPECT_EQ(doc.writer->ErrNumber(), pdfa ? 5 : 0);
        doc.writer->BeginSpace(1, 1, 1, 1, 0);
        doc.writer->EndSpace();
        EXPECT_EQ(doc.writer->ErrNumber(), pdfa ? 5 : 0);
        EXPECT_EQ(Claims(FinishChecked(*doc.writer, doc.path)), pdfa);
        const std::string forbidden = Forbidden(doc.path);
        EXPECT_EQ(forbidden == "allowed\n", pdfa) << forbidden;
        EXPECT_EQ(forbidden.find("saved states nested deeper than 28") != std::string::npos, !pdfa) << forbidden;
        // The line under the text is drawn in the text's colour, in a state of its own or not.
        EXPECT_TRUE(HasRedLine(testing_support::RenderPage(doc.path, false)));
    }
}

// The pages past what one array lists hang from nodes under the root, in their order.
TEST(PdfaLimits, PagesPastAnArrayHangFromNodes)
{
    Document doc("pages");
    for (int page = 2; page <= 8200; ++page) {
        int next = 0;
        doc.writer->BeginPage(next);
        if (page == 8200)
            doc.writer->DrawText(10, 20, "Dernière");
    }
    EXPECT_EQ(doc.writer->ErrNumber(), 0);
    doc.writer->EndDoc();
    // Rendering 8,200 pages takes the readers long: qpdf checks the whole file.
    const auto check = testing_support::QpdfCheck(doc.path);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    EXPECT_TRUE(Claims(testing_support::ReadAll(doc.path)));
    // The pages, and the longest list of kids.
    EXPECT_EQ(RunTool("/usr/bin/python3 -c \"import sys, pikepdf; pdf = pikepdf.open(sys.argv[1]); "
                      "print(len(pdf.pages), max(len(o.Kids) for o in pdf.objects "
                      "if isinstance(o, pikepdf.Dictionary) and o.get('/Type') == '/Pages'))\" '" + doc.path + "'")
                  .output,
              "8200 8191\n");
    EXPECT_EQ(RunTool("pdftotext -f 8200 -l 8200 '" + doc.path + "' -").output, "Dernière\n\n\f");
}

// A page's annotations are one array: past its limit the document claims nothing.
TEST(PdfaLimits, APageOfMoreLinksThanAnArrayHoldsClaimsNothing)
{
    for (const int links : {8191, 8192}) {
        Document doc(std::to_string(links) + "_links");
        doc.writer->DrawText(10, 20, "lien");
        for (int i = 0; i < links; ++i)
            doc.writer->LinkTo("https://example.org/", 0, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(Claims(FinishChecked(*doc.writer, doc.path)), links == 8191) << links;
    }
}

// Each call would write a string, array or name past the limits: refused in PDF/A mode,
// the document still claiming; outside the mode, or before it was on, the claim ends.
TEST(PdfaLimits, CallsPastALimitAreRefusedAndTheClaimKept)
{
    const std::string longText = Letters(70000);
    const std::string longName = std::string(130, 'N');
    std::string dashes;
    for (int i = 0; i < 9000; ++i)
        dashes += "1;";
    const std::vector<std::pair<const char*, std::function<void(Pagelith&)>>> calls{
        {"dash", [&](Pagelith& w) { w.SetDash(dashes, 0); w.DrawLine(0, 0, 100, 100, 0); }},
        {"title", [&](Pagelith& w) { w.SetDocProperty(longText, "", "", "", "", ""); }},
        {"bookmark", [&](Pagelith& w) { w.AddBookmark(longText, 0, 0, 0, 0, 0, 0, "", "", 0); }},
        {"note", [&](Pagelith& w) { w.DrawNote(longText, 10, 10, 100, 50, 0, 0, 0, 0, 4); }},
        {"link", [&](Pagelith& w) { w.DrawText(10, 40, "lien"); w.LinkTo("https://" + longText, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"label", [&](Pagelith& w) { w.SetLabel(1, longText, 1); }},
        {"ref", [&](Pagelith& w) { w.DefineRef(longName, 0, 0, 0, 0, 0, 0); }},
        {"template", [&](Pagelith& w) { w.BeginObject(longName, 0); w.DrawRect(0, 0, 9, 9, 0, 15, 0); w.EndObject(); w.DrawObject(longName); }},
        {"gradient", [&](Pagelith& w) { w.AddGradient(longName, 0, "#FF0000", "#0000FF", 0, 0, 9, 0, 0, 0, false, false); }},
        {"font", [&](Pagelith& w) { w.SetFont(longName, 10, 0, 0); w.DrawText(10, 60, "texte"); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        Document doc(name);
        try {
            call(*doc.writer);
        } catch (const Error&) {
        }
        EXPECT_EQ(doc.writer->ErrNumber(), 5) << doc.writer->ErrDescription();
        EXPECT_NE(doc.writer->ErrDescription().find("PDF/A-1"), std::string::npos) << doc.writer->ErrDescription();
        EXPECT_TRUE(Claims(FinishChecked(*doc.writer, doc.path)));
        EXPECT_EQ(Forbidden(doc.path), "allowed\n");

        Document before(std::string(name) + "_before");
        before.writer->SetPDFa(false);
        try {
            call(*before.writer);
        } catch (const Error&) {
        }
        before.writer->SetPDFa(true);
        EXPECT_FALSE(Claims(FinishChecked(*before.writer, before.path)));
    }
}

}  // namespace
}  // namespace pdf
