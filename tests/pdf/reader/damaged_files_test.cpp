// Damaged files read as poppler reads them: the same pages, each with its text, or refused
// with error 321 when poppler reads nothing; never fewer pages without an error.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <regex>
#include <tuple>

#include "hostile_files.h"
#include "pdf/codec/inflate.h"

namespace pdf {
namespace {

using namespace reader_testing;
using testing_support::ReadAll;

// Makes the damaged file under the name it is given.
using Maker = std::function<std::string(const std::string& file)>;

// An offset as a table row writes it: ten digits.
std::string RowOffset(long offset)
{
    const std::string digits = std::to_string(offset);
    return std::string(10 - digits.size(), '0') + digits;
}

// Our three pages, page n showing "Page n", as `edit` makes them.
Maker Edited(const std::function<void(std::string&)>& edit)
{
    return [edit](const std::string& file) {
        std::string bytes = ReadAll(OwnSource(file + "-base.pdf", 3));
        edit(bytes);
        return ScratchFile(file, bytes);
    };
}

// The table's offsets as `change` makes them (the in-use entries in order).
void ChangeOffsets(std::string& bytes, const std::function<void(std::vector<long>&)>& change)
{
    const std::regex entry("(\\d{10}) \\d{5} n");
    std::vector<long> offsets;
    std::vector<std::size_t> places;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), entry); it != std::sregex_iterator(); ++it) {
        offsets.push_back(std::stol((*it)[1]));
        places.push_back(static_cast<std::size_t>(it->position(1)));
    }
    EXPECT_GT(offsets.size(), 6u);
    change(offsets);
    for (std::size_t i = 0; i < places.size(); ++i)
        bytes.replace(places[i], 10, RowOffset(offsets[i]));
}

// Our three pages with the table's offsets as `change` makes them.
Maker WithOffsets(const std::function<void(std::vector<long>&)>& change)
{
    return Edited([change](std::string& bytes) { ChangeOffsets(bytes, change); });
}

// Inserts `text` after the header line, "startxref" still naming the table; returns where.
std::size_t InsertAfterHeader(std::string& bytes, const std::string& text)
{
    const std::size_t start = bytes.rfind("startxref\n") + 10;
    bytes.replace(start, bytes.find('\n', start) - start,
                  std::to_string(std::stol(bytes.substr(start)) + static_cast<long>(text.size())));
    const std::size_t line = bytes.find('\n') + 1;
    bytes.insert(line, text);
    return line;
}

void EraseTable(std::string& bytes)
{
    const std::size_t table = bytes.rfind("xref\n0 ");
    bytes.erase(table, bytes.rfind("trailer") - table);
}

// Three pages of one line of text each through `kids` of the root node: the pages are
// objects 3 to 5, the font 6, their contents 7 to 9, and the information, when given, 10.
std::string TextPages(const std::string& name, const std::string& kids, const std::string& contentFilter = "",
                      const std::string& information = "")
{
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [" + kids + "] /Count 3 >>"};
    for (int page = 0; page < 3; ++page)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 6 0 R >> >> "
                          "/Contents " + std::to_string(7 + page) + " 0 R >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (const char* text : {"Kid one", "Kid two", "Kid three"}) {
        std::string content = std::string("BT /F1 20 Tf 20 60 Td (") + text + ") Tj ET";
        if (!contentFilter.empty())
            content = Flated(content);
        objects.push_back("<< /Length " + std::to_string(content.size()) + contentFilter + " >>\nstream\n" + content +
                          "\nendstream");
    }
    if (information.empty())
        return AssembledPdf(name, objects);
    objects.push_back(information);
    return AssembledPdf(name, objects, " /Info 10 0 R");
}

struct Damaged {
    std::string name;
    Maker make;
    friend void PrintTo(const Damaged& damaged, std::ostream* out) { *out << damaged.name; }
};

// What a page reads, whatever was read before it: its size and turn, a digest of its content
// and how its import ends, each value or error.
std::string PageReading(Pagelith& reader, const std::string& path, int page)
{
    const auto ending = [&](const std::function<std::string()>& call) {
        try {
            return call();
        } catch (const Error& e) {
            return "error " + std::to_string(e.Number());
        }
    };
    float width = 0, height = 0;
    int rotation = 0, number = 0;
    return ending([&] {
               return reader.GetInfoPage(path, page, width, height, rotation)
                          ? std::to_string(std::lround(width)) + " x " + std::to_string(std::lround(height)) + " " +
                                std::to_string(rotation)
                          : "none";
           }) +
           ", " + ending([&] { return std::to_string(std::hash<std::string>{}(reader.GetContentPage(path, page))); }) +
           ", " + ending([&] {
               reader.BeginPage(number);
               reader.ImportPage(path, page, 0, 0, 0, 0);
               return "import " + std::to_string(reader.ErrNumber());
           });
}

// Each page reads alike by a reader of its own and by one reader taking the pages forward,
// backward and at random, which then counts the pages it counted first.
void ExpectOneReadingPerPage(const std::string& path)
{
    std::string title, subject, author;
    int encrypted = 0, pdfa = 0, version = 0;
    const auto opened = [&](Pagelith& reader) {
        std::string out = testing_support::CaseScratchPath("order-output.pdf");
        reader.BeginDoc(out);
        return reader.GetInfo(path, title, subject, author, encrypted, pdfa, version);
    };
    Pagelith first;
    const int pages = opened(first);
    std::vector<std::string> alone(static_cast<std::size_t>(pages) + 1);
    std::vector<int> order;
    for (int page = 1; page <= pages; ++page) {
        Pagelith reader;
        opened(reader);
        alone[static_cast<std::size_t>(page)] = PageReading(reader, path, page);
        order.push_back(page);
    }
    std::vector<std::vector<int>> orders{order, {order.rbegin(), order.rend()}, order};
    std::shuffle(orders[2].begin(), orders[2].end(), std::mt19937(73));
    for (const std::vector<int>& taken : orders) {
        Pagelith reader;
        opened(reader);
        for (const int page : taken)
            EXPECT_EQ(PageReading(reader, path, page), alone[static_cast<std::size_t>(page)]) << path << " page " << page;
        EXPECT_EQ(reader.GetInfo(path, title, subject, author, encrypted, pdfa, version), pages) << path;
    }
}

class DamagedFile : public ::testing::TestWithParam<Damaged> {};

std::vector<std::string> PopplerPageTexts(const std::string& path)
{
    const std::string text = RunTool("pdftotext -q -layout " + Quoted(path) + " - 2>/dev/null").output;
    std::vector<std::string> pages;
    std::size_t from = 0;
    for (std::size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', from)) {
        pages.push_back(std::regex_replace(text.substr(from, feed - from), std::regex("^\\s+|\\s+$"), ""));
        from = feed + 1;
    }
    return pages;
}

// The pages `reader` finds in the file, or 0 after checking that it refuses the file with
// error 321 as the peer does (`refused`).
int PagesUnlessRefused(Pagelith& reader, const std::string& path, bool refused)
{
    std::string title, subject, author;
    int encrypted = 0, pdfa = 0, version = 0;
    const int pages = reader.GetInfo(path, title, subject, author, encrypted, pdfa, version);
    if (!refused)
        return pages;
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(reader.ErrNumber(), 321);
    EXPECT_NE(reader.ErrDescription(), "");
    return 0;
}

TEST_P(DamagedFile, ReadsAsPopplerReadsItOrIsRefused)
{
    const std::string path = GetParam().make("damaged-" + GetParam().name + ".pdf");
    ExpectOneReadingPerPage(path);
    const std::vector<std::string> expected = PopplerPageTexts(path);
    Pagelith reader;
    const int pages = PagesUnlessRefused(reader, path, expected.empty());
    if (expected.empty())
        return;
    ASSERT_EQ(pages, static_cast<int>(expected.size())) << reader.ErrDescription();
    EXPECT_EQ(reader.ErrNumber(), 0) << reader.ErrDescription();
    for (int page = 1; page <= pages; ++page) {
        const std::string& text = expected[static_cast<std::size_t>(page - 1)];
        EXPECT_NE(text, "");
        EXPECT_NE(reader.GetContentPage(path, page).find("(" + text + ")"), std::string::npos) << page;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(
        Damaged{"DriftingOffsets", WithOffsets([](std::vector<long>& offsets) {
                    for (std::size_t i = 0; i < offsets.size(); ++i)
                        offsets[i] -= static_cast<long>(i);
                })},
        Damaged{"SwappedOffsets", WithOffsets([](auto& offsets) { std::swap(offsets[3], offsets[5]); })},
        Damaged{"ZeroOffsets", WithOffsets([](auto& offsets) { offsets.assign(offsets.size(), 0); })},
        Damaged{"MissingTable", Edited(EraseTable)},
        Damaged{"MissingTableAndACatalogAcrossAMegabyte", Edited([](std::string& bytes) {
                    EraseTable(bytes);
                    // A comment before the objects puts the catalog's "obj" across the
                    // first megabyte's end.
                    const std::size_t obj = bytes.rfind("obj", bytes.find("/Type /Catalog"));
                    bytes.insert(bytes.find('\n') + 1, "%" + std::string((1 << 20) - 4 - obj, ' ') + "\n");
                })},
        Damaged{"TextAfterTheEnd", Edited([](std::string& bytes) {
                    for (int line = 0; line < 60; ++line)
                        bytes += "% a comment appended after the end of the file, line " + std::to_string(line) + "\n";
                })},
        Damaged{"TextBeforeTheHeader", Edited([](std::string& bytes) {
                    std::string mail = "From: planner@example.org\r\nSubject: the schedule\r\n"
                                       "Content-Type: application/pdf\r\n";
                    while (mail.size() < 1000)
                        mail += "X-Padding: " + std::string(40, 'x') + "\r\n";
                    bytes.insert(0, mail + "\r\n");
                })},
        Damaged{"TableOfAnUnreadableTitleAndAWrongCatalog", [](const std::string& file) {
                    // The table sends the information to a comment of a title that cannot be
                    // read, and the catalog to the page tree: the first reading records an
                    // error before the table proves wrong.
                    std::string bytes = ReadAll(TextPages(file + "-base.pdf", "3 0 R 4 0 R 5 0 R", "",
                                                          "<< /Title (Kids) >>"));
                    const std::string decoy = "% 10 0 obj << /Title <4x> >> endobj\n";
                    const long line = static_cast<long>(InsertAfterHeader(bytes, decoy));
                    ChangeOffsets(bytes, [&](std::vector<long>& offsets) {
                        for (long& offset : offsets)
                            offset += static_cast<long>(decoy.size());
                        offsets[0] = offsets[1];
                        offsets[9] = line + 2;  // "10 0 obj"
                    });
                    return ScratchFile(file, bytes);
                }},
        Damaged{"RowOfAnUnknownKind", Edited([](std::string& bytes) {
                    // The letter of the first page's row (object 5).
                    bytes[bytes.find('\n', bytes.rfind("xref\n0 ") + 5) + 1 + 20 * 5 + 17] = 'x';
                })},
        Damaged{"KidPastTheSize", [](const std::string& file) { return TextPages(file, "3 0 R 40 0 R 4 0 R 5 0 R"); }},
        Damaged{"DanglingReferenceInAnArray", [](const std::string& file) {
                    return TextPages(file, "3 0 R 4 0 R 5 0 R", " /Filter [/FlateDecode] /DecodeParms [99 0 R]");
                }}),
    [](const auto& info) { return info.param.name; });

// The file with an update appended: the objects by number, a trailer of `keys` besides
// /Size, /Root 1 0 R and /Prev.
std::string Updated(std::string bytes, const std::vector<std::pair<int, std::string>>& objects, const std::string& keys)
{
    const std::string previous = bytes.substr(bytes.rfind("startxref") + 10);
    std::string table = "xref\n";
    for (const auto& [number, object] : objects) {
        table += std::to_string(number) + " 1\n" + RowOffset(static_cast<long>(bytes.size())) + " 00000 n\r\n";
        bytes += std::to_string(number) + " 0 obj\n" + object + "\nendobj\n";
    }
    const std::string start = std::to_string(bytes.size());
    return bytes + table + "trailer\n<< /Size 9 /Root 1 0 R" + keys + " /Prev " + std::to_string(std::stol(previous)) +
           " >>\nstartxref\n" + start + "\n%%EOF\n";
}

const std::string kPadding = " /Padding (" + std::string(2000, '.') + ")";
const std::string kTwoKids = "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>";
const std::string kSecondPage = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] >>";

// One page of `box` through a page tree of `kids`, the objects after the page (number 4 on)
// as given.
Maker Sound(const std::string& kids, const std::string& box, const std::vector<std::string>& more,
            const std::function<std::string(std::string)>& update = nullptr)
{
    return [=](const std::string& file) {
        std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                         "<< /Type /Pages /Kids " + kids + " /Count 1 >>",
                                         "<< /Type /Page /Parent 2 0 R /MediaBox" + box + " >>"};
        objects.insert(objects.end(), more.begin(), more.end());
        const std::string path = AssembledPdf(file + "-base.pdf", objects, " /Info 4 0 R");
        return ScratchFile(file, update ? update(ReadAll(path)) : ReadAll(path));
    };
}

// Our one page of 300 x 200 titled "Old" with that update appended, as `edit` then makes it.
Maker UpdatedSound(const std::vector<std::pair<int, std::string>>& objects, const std::string& keys,
                   const std::function<std::string(std::string)>& edit = [](std::string bytes) { return bytes; })
{
    return Sound("[3 0 R]", " [0 0 300 200]", {"<< /Title (Old) >>"},
                 [=](std::string bytes) { return edit(Updated(std::move(bytes), objects, keys)); });
}

// Page count, each page's size and the title as pikepdf reads them, or "refused".
std::string PikepdfReading(const std::string& path)
{
    return RunTool("/usr/bin/python3 -c \"import pikepdf, sys\n"
                   "try:\n"
                   "  p = pikepdf.open(sys.argv[1])\n"
                   "  out = [str(len(p.pages))] + ['%d x %d' % (round(float(q.mediabox[2] - q.mediabox[0])), "
                   "round(float(q.mediabox[3] - q.mediabox[1]))) for q in p.pages]\n"
                   "  info = p.trailer.get('/Info')\n"
                   "  print(' '.join(out + [str(info.get('/Title', '')) if info is not None else '']))\n"
                   "except Exception:\n"
                   "  print('refused')\" " + Quoted(path) + " 2>/dev/null").output;
}

// Our page count, what `describe` says of each page, and the title; or "refused".
std::string OurReadingOf(const std::string& path, const std::function<std::string(Pagelith&, int)>& describe,
                         const std::string& separator = " ")
{
    Pagelith reader;
    std::string title, subject, author;
    int encrypted = 0, pdfa = 0, version = 0;
    const int pages = reader.GetInfo(path, title, subject, author, encrypted, pdfa, version);
    if (pages == 0)
        return reader.ErrNumber() == 321 ? "refused\n" : "0 pages, error " + std::to_string(reader.ErrNumber());
    EXPECT_EQ(reader.ErrNumber(), 0) << reader.ErrDescription();
    std::string out = std::to_string(pages);
    for (int page = 1; page <= pages; ++page)
        out += separator + describe(reader, page);
    return out + (separator == " " ? " " + title : "") + "\n";
}

std::string OurReading(const std::string& path)
{
    return OurReadingOf(path, [&](Pagelith& reader, int page) {
        float width = 0, height = 0;
        int rotation = 0;
        reader.GetInfoPage(path, page, width, height, rotation);
        return std::to_string(std::lround(width)) + " x " + std::to_string(std::lround(height));
    });
}

// Two pages of 300 x 200 and 100 x 50 (or as `second` is written), objects 5 and 6 of object
// stream 3, whose /N is written `count`; object 4 is the number 2 and the table a
// cross-reference stream.
Maker InObjectStream(const std::string& count,
                     const std::string& second = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] >>")
{
    return [count, second](const std::string& file) {
        const std::string first = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>\n";
        const std::string header = "5 0 6 " + std::to_string(first.size()) + " ";
        const std::string packed = header + first + second;
        return WithCrossReferenceStream(
            file,
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [5 0 R 6 0 R] /Count 2 >>",
             "<< /Type /ObjStm /N " + count + " /First " + std::to_string(header.size()) + " /Length " +
                 std::to_string(packed.size()) + " >>\nstream\n" + packed + "\nendstream",
             "2"},
            '\3', {'\0', '\1'});
    };
}

class SoundFile : public ::testing::TestWithParam<Damaged> {};

TEST_P(SoundFile, ReadsAsPikepdfReadsIt)
{
    const std::string path = GetParam().make("sound-" + GetParam().name + ".pdf");
    ExpectOneReadingPerPage(path);
    const std::string expected = PikepdfReading(path);
    EXPECT_NE(expected, "");
    EXPECT_EQ(OurReading(path), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SoundFile,
    ::testing::Values(
        Damaged{"KidsByReference", Sound("5 0 R", " [0 0 300 200]", {"<< /Title (Kids) >>", "[3 0 R]"})},
        Damaged{"BoxNumberByReference", Sound("[3 0 R]", " [0 0 612 5 0 R]", {"<< >>", "792"})},
        Damaged{"BoxCornersByReference", Sound("[3 0 R]", " [0 0 5 0 R 6 0 R]", {"<< >>", "612", "792"})},
        Damaged{"FormFeedsAfterKeys", Sound("[3 0 R]", "\f[0 0 300 200]", {"<< /Title\f(Fed) >>"})},
        Damaged{"CommentBeforeAValue", Sound("[3 0 R]", " % a box\n[0 0 300 200]", {"<< /Title % a note\n(Noted) >>"})},
        Damaged{"LongTrailerBeforeTheOlderSection",
                UpdatedSound({{2, kTwoKids}, {5, kSecondPage}}, " /Info 4 0 R" + kPadding)},
        Damaged{"PreviousSectionAtAnObject",
                UpdatedSound({{1, "<< /Type /Catalog /Pages 2 0 R >>"}, {2, kTwoKids}, {5, kSecondPage}},
                             " /Info 4 0 R", [](std::string bytes) {
                                 // /Prev names the catalog's "1 0 obj" rather than the table.
                                 const std::size_t prev = bytes.rfind("/Prev ") + 6;
                                 return bytes.replace(prev, bytes.find(' ', prev) - prev, "9");
                             })},
        Damaged{"LongTrailerOfAnEncryptedUpdate",
                UpdatedSound({{5, "<< /Filter /Standard /V 1 /R 2 /O <00> /U <00> /P -4 >>"}},
                             kPadding + " /Encrypt 5 0 R")},
        Damaged{"NewestTrailerWithoutInformation", UpdatedSound({{5, "<< /Title (Unnamed) >>"}}, "")},
        Damaged{"ObjectStreamCountByReference", InObjectStream("4 0 R")},
        // An update of more than a kilobyte whose own "startxref" is lost: the older one
        // names the revision before it.
        Damaged{"UpdateWhoseStartxrefIsRenamed",
                UpdatedSound({{2, kTwoKids}, {5, kSecondPage}}, kPadding,
                             [](std::string bytes) { return bytes.replace(bytes.rfind("startxref"), 9, "startxrex"); })},
        Damaged{"UpdateCutBeforeItsStartxref",
                UpdatedSound({{2, kTwoKids}, {5, kSecondPage}}, kPadding,
                             [](std::string bytes) { return bytes.substr(0, bytes.rfind("startxref")); })}),
    [](const auto& info) { return info.param.name; });

// Damaged files poppler cannot judge, read as qpdf reads them: the same number of pages, each
// with its text, or refused where qpdf refuses them.
class DamagedByQpdf : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedByQpdf, ReadsAsQpdfReadsItOrIsRefused)
{
    const std::string path = GetParam().make("damaged-" + GetParam().name + ".pdf");
    ExpectOneReadingPerPage(path);
    const auto qpdf = RunTool("(qpdf --show-npages " + Quoted(path) + " 2>/dev/null)");
    // qpdf gives the count, with warnings, or nothing where it refuses the file.
    const bool refused = qpdf.output.empty() || !std::isdigit(static_cast<unsigned char>(qpdf.output[0]));
    Pagelith reader;
    const int pages = PagesUnlessRefused(reader, path, refused);
    if (refused)
        return;
    ASSERT_EQ(pages, std::stoi(qpdf.output)) << reader.ErrDescription();
    EXPECT_EQ(reader.ErrNumber(), 0) << reader.ErrDescription();
    // Our pages say "Page n", those of TextPages "Kid one" to "Kid three".
    const std::vector<std::string> kids{"Kid one", "Kid two", "Kid three"};
    for (int page = 1; page <= pages; ++page) {
        const std::string content = reader.GetContentPage(path, page);
        EXPECT_TRUE(content.find("Page " + std::to_string(page)) != std::string::npos ||
                    content.find(kids[static_cast<std::size_t>(page - 1) % 3]) != std::string::npos)
            << page;
    }
}

// Our three pages of Flate contents encrypted by qpdf with keys of `bits`.  The files are
// the same on every run: qpdf's IVs are static, and its AES-256 key, which it draws anew on
// each run, is copied from a dictionary that keeps one (of the empty password).
// Without `compressed`, the contents stay unfiltered, as libharu writes them.
std::string EncryptedPages(const std::string& file, const std::string& bits, bool compressed = true)
{
    const std::string plain = TextPages(file + "-base.pdf", "3 0 R 4 0 R 5 0 R", compressed ? " /Filter /FlateDecode" : "");
    std::string options = "--allow-weak-crypto --encrypt '' '' " + bits + " --";
    if (bits == "256") {
        const std::string keeper = AssembledPdf(
            file + "-key.pdf",
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>",
             "<< /Filter /Standard /V 5 /R 6 /Length 256 /P -4 /StmF /StdCF /StrF /StdCF "
             "/CF << /StdCF << /AuthEvent /DocOpen /CFM /AESV3 /Length 32 >> >> "
             "/O <f03590bd597ba78ce091ce6f50eef313a923cf5aaa05ab491b2f9ffea45d79e8a0e23e93197e1ad1fecc98e12794b7e9> "
             "/OE <f10820bacac0d3818984bf57b4a698bb1d3a82727193656800470c47638452e6> "
             "/U <8bbed3688107ad8a44cac2aacec6e94f37a260e82c077d8e534694d98ade32e2c85737d4708b30224c9ebab62ce515c4> "
             "/UE <7f251004e3f1d928db0dd63bab6300b043435ae2264d9f285c0a2a20f682ebd8> "
             "/Perms <c32e82036bd9d3e523c386169b5623f0> >>"},
            " /Encrypt 3 0 R /ID [<d229d394c8ac92bc039cde74cbdda888><d229d394c8ac92bc039cde74cbdda888>]");
        options = "--copy-encryption=" + Quoted(keeper) + " --encryption-file-password=''";
    }
    return ReadAll(Converted(plain, file + "-encrypted.pdf",
                             std::string("qpdf --static-id --static-aes-iv ") +
                                 (compressed ? "" : "--stream-data=uncompress ") + options + " {in} {out}"));
}

// Where the data of the `n`th Flate stream begin.
std::size_t FlateData(const std::string& bytes, int n)
{
    std::size_t at = 0;
    for (int i = 0; i < n; ++i)
        at = bytes.find("stream\n", bytes.find("/FlateDecode", at)) + 7;
    return at;
}

// Those pages cut before the encryption dictionary: its strings and streams stay enciphered,
// its trailer is lost.  `posingStreams` of the enciphered streams begin with `header`, a zlib
// header (as one in about 2,000 does by chance) unless told.  With `oneStream`, the cut comes
// right after the first stream, whose enciphered data begins, as one in eight does, with what
// reads as a final Deflate block of the reserved type when `emptyBlock`; with `inside`, that
// many bytes into its data.
Maker EncryptedAndCut(const std::string& bits, int posingStreams = 0, bool oneStream = false, bool emptyBlock = false,
                      std::size_t inside = 0, const std::string& header = "\x78\x9c")
{
    return [=](const std::string& file) {
        std::string bytes = EncryptedPages(file, bits);
        for (int n = 1; n <= posingStreams; ++n)
            bytes.replace(FlateData(bytes, n), 2, header);
        const std::size_t data = FlateData(bytes, 1);
        if (emptyBlock)
            bytes[data + 2] = static_cast<char>(bytes[data + 2] | 0x07);
        const std::size_t encryption = bytes.find("/Filter /Standard");
        const std::size_t cut = inside > 0  ? data + inside
                                : oneStream ? bytes.find("endobj", data) + 7
                                            : bytes.rfind(" 0 obj", encryption) - 2;
        return ScratchFile(file, bytes.substr(0, cut));
    };
}

// Those pages with unfiltered contents, cut before the encryption dictionary.
Maker UnfilteredEncryptedAndCut(const std::string& bits)
{
    return [=](const std::string& file) {
        const std::string bytes = EncryptedPages(file, bits, false);
        return ScratchFile(file, bytes.substr(0, bytes.rfind(" 0 obj", bytes.find("/Filter /Standard")) - 2));
    };
}

// Those pages cut `after` bytes past where the data of the `n`th Flate stream begin.
Maker EncryptedAndCutInStream(const std::string& bits, int n, std::size_t after)
{
    return [=](const std::string& file) {
        const std::string bytes = EncryptedPages(file, bits);
        return ScratchFile(file, bytes.substr(0, FlateData(bytes, n) + after));
    };
}

// Those pages cut inside the "endstream" that ends the first stream's data.
Maker EncryptedAndCutInItsFirstEndstream(const std::string& bits)
{
    return [=](const std::string& file) {
        const std::string bytes = EncryptedPages(file, bits);
        return ScratchFile(file, bytes.substr(0, bytes.find("endstream", FlateData(bytes, 1)) + 4));
    };
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedByQpdf,
    ::testing::Values(
        Damaged{"ShiftedObjectStreams", [](const std::string& file) {
                    // Every offset of the table is wrong, the one to the table right.
                    std::string bytes = ReadAll(QpdfObjectStreams());
                    InsertAfterHeader(bytes, "%" + std::string(40, '-') + "\n");
                    return ScratchFile(file, bytes);
                }},
        Damaged{"ObjectHeadersInStreamData", [](const std::string& file) {
                    std::string bytes = ReadAll(TextPages(file + "-base.pdf", "3 0 R 4 0 R 5 0 R"));
                    // A stream of binary data that holds what looks like the first page.
                    const std::string data = "\n3 0 obj\n<< /Type /Page /Parent 2 0 R /Contents 9 0 R >>\nendobj\n";
                    const std::size_t table = bytes.rfind("xref\n0 ");
                    bytes.insert(table, "10 0 obj\n<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
                                            "\nendstream\nendobj\n");
                    EraseTable(bytes);
                    return ScratchFile(file, bytes);
                }},
        Damaged{"StreamWithoutEndstreamAndNoTable", [](const std::string& file) {
                    // The first page's content loses its "endstream": the scan goes on at the
                    // next object's header, never at the next page's "endstream".
                    std::string bytes = ReadAll(TextPages(file + "-base.pdf", "3 0 R 4 0 R 5 0 R"));
                    EraseTable(bytes);
                    bytes.erase(bytes.find("endstream"), 10);
                    return ScratchFile(file, bytes);
                }},
        Damaged{"EncryptedWithItsTrailerLost", [](const std::string& file) {
                    std::string bytes = ReadAll(AssembledPdf(
                        file + "-base.pdf",
                        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>",
                         "<< /Filter /Standard /V 1 /R 2 /O <00> /U <00> /P -4 >>"},
                        " /Encrypt 4 0 R"));
                    return ScratchFile(file, bytes.substr(0, bytes.rfind("xref\n0 ")));
                }},
        Damaged{"AesEncryptedCutBeforeItsEncryption", EncryptedAndCut("256")},
        Damaged{"AesEncryptedCutWithAStreamPosingAsZlib", EncryptedAndCut("256", 1)},
        Damaged{"Aes128EncryptedCutBeforeItsEncryption", EncryptedAndCut("128 --use-aes=y")},
        Damaged{"AesEncryptedCutAfterOneStream", EncryptedAndCut("256", 0, true)},
        // Bytes that pass the header's check, but whose window zlib refuses.
        Damaged{"AesEncryptedCutAfterOneStreamPosingAsZlib", EncryptedAndCut("256", 1, true, false, 0, "\xf8\x1f")},
        Damaged{"Aes128EncryptedCutAfterAStreamReadingAsEmpty", EncryptedAndCut("128 --use-aes=y", 0, true, true)},
        Damaged{"AesEncryptedCutInsideItsOnlyStream", EncryptedAndCut("256", 0, true, false, 40)},
        // A few enciphered bytes decode as Deflate data as far as they go: they prove nothing
        // against the whole stream before them.
        Damaged{"Rc4EncryptedCutAFewBytesIntoItsSecondStream", EncryptedAndCutInStream("128 --use-aes=n", 2, 6)},
        Damaged{"Aes128EncryptedCutAFewBytesIntoItsSecondStream", EncryptedAndCutInStream("128 --use-aes=y", 2, 4)},
        Damaged{"AesEncryptedCutInItsFirstEndstream", EncryptedAndCutInItsFirstEndstream("256")},
        Damaged{"Aes128EncryptedCutInsideItsOnlyStream", EncryptedAndCut("128 --use-aes=y", 0, true, false, 40)},
        Damaged{"Rc4EncryptedCutBeforeItsEncryption", EncryptedAndCut("128 --use-aes=n")},
        Damaged{"Rc4With40BitKeysCutBeforeItsEncryption", EncryptedAndCut("40")},
        Damaged{"Rc4EncryptedUnfilteredCutBeforeItsEncryption", UnfilteredEncryptedAndCut("128 --use-aes=n")},
        Damaged{"Aes128EncryptedUnfilteredCutBeforeItsEncryption", UnfilteredEncryptedAndCut("128 --use-aes=y")},
        Damaged{"AesEncryptedUnfilteredCutBeforeItsEncryption", UnfilteredEncryptedAndCut("256")}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pdf

namespace pdf {
namespace {

using namespace reader_testing;
using testing_support::ReadAll;

// Page count, and each page's turn and whether its content can be read, as pikepdf reads
// them, or "refused".
std::string PikepdfPages(const std::string& path)
{
    return RunTool("/usr/bin/python3 -c \"import pikepdf, sys\n"
                   "try:\n"
                   "  p = pikepdf.open(sys.argv[1])\n"
                   "  out = [str(len(p.pages))]\n"
                   "  for q in p.pages:\n"
                   "    r = int(q.obj.get('/Rotate', 0))\n"
                   "    try:\n"
                   "      q.Contents.read_bytes()\n"
                   "      content = 'read'\n"
                   "    except Exception:\n"
                   "      content = 'lost'\n"
                   "    out.append('%d %s' % (r % 360 if r % 90 == 0 else 0, content))\n"
                   "  print(', '.join(out))\n"
                   "except Exception:\n"
                   "  print('refused')\" " + Quoted(path) + " 2>/dev/null").output;
}

std::string OurPages(const std::string& path)
{
    return OurReadingOf(
        path,
        [&](Pagelith& reader, int page) {
            float width = 0, height = 0;
            int rotation = 0;
            reader.GetInfoPage(path, page, width, height, rotation);
            std::string content = "read";
            try {
                reader.GetContentPage(path, page);
            } catch (const Error&) {
                content = "lost";
            }
            return std::to_string(rotation) + " " + content;
        },
        ", ");
}

class MisreadFile : public ::testing::TestWithParam<Damaged> {};

// Files that were read with error 0 as other pages, or fewer: each reads as pikepdf reads it.
TEST_P(MisreadFile, ReadsAsPikepdfReadsIt)
{
    const std::string path = GetParam().make("misread-" + GetParam().name + ".pdf");
    ExpectOneReadingPerPage(path);
    const std::string expected = PikepdfPages(path);
    EXPECT_NE(expected, "");
    EXPECT_EQ(OurPages(path), expected);
}

// The three pages of TextPages, as `edit` makes them.
Maker EditedKids(const std::function<void(std::string&)>& edit)
{
    return [edit](const std::string& file) {
        std::string bytes = ReadAll(TextPages(file + "-base.pdf", "3 0 R 4 0 R 5 0 R"));
        edit(bytes);
        return ScratchFile(file, bytes);
    };
}

// Raw Deflate data without a zlib header: `text` (under 256 bytes) in a stored block, then
// an empty final one.
std::string StoredDeflate(const std::string& text)
{
    const auto size = static_cast<unsigned char>(text.size());
    return std::string{'\0', static_cast<char>(size), '\0', static_cast<char>(~size), '\xff'} + text +
           std::string("\x01\0\0\xff\xff", 5);
}

// The three pages of TextPages without their table and trailer, the first page's content
// under Flate with its first `dropped` bytes cut off (2: its zlib header) and the `bit` of
// the byte at `flipped` turned; or, `stored`, in raw Deflate stored blocks.
Maker PlainWithOneFlateStream(std::size_t dropped, std::size_t flipped = std::string::npos, int bit = 0x80,
                              bool stored = false)
{
    return EditedKids([dropped, flipped, bit, stored](std::string& bytes) {
        const std::size_t stream = bytes.find("7 0 obj");
        const std::size_t data = bytes.find("stream\n", stream) + 7;
        const std::string text = bytes.substr(data, bytes.find("\nendstream", data) - data);
        std::string flated = stored ? StoredDeflate(text) : Flated(text).substr(dropped);
        if (flipped != std::string::npos)
            flated[flipped] = static_cast<char>(flated[flipped] ^ bit);
        bytes.replace(data, bytes.find("\nendstream", data) - data, flated);
        const std::size_t length = bytes.find("/Length ", stream) + 8;
        bytes.replace(length, bytes.find(' ', length) - length, std::to_string(flated.size()) + " /Filter /FlateDecode");
        bytes.resize(bytes.rfind("xref\n0 "));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Files, MisreadFile,
    ::testing::Values(
        Damaged{"UpdateWhosePreviousSectionIsAWord", EditedKids([](std::string& bytes) {
                    // An update of the first three objects whose /Prev lands on "endobj".
                    const std::size_t word = bytes.find("endobj");
                    std::string update;
                    std::string rows;
                    for (int object = 1; object <= 3; ++object) {
                        const std::size_t at = bytes.find("\n" + std::to_string(object) + " 0 obj") + 1;
                        const std::string offset = std::to_string(bytes.size() + update.size());
                        rows += std::string(10 - offset.size(), '0') + offset + " 00000 n\r\n";
                        update += bytes.substr(at, bytes.find("endobj", at) + 7 - at);
                    }
                    const std::string start = std::to_string(bytes.size() + update.size());
                    bytes += update + "xref\n1 3\n" + rows + "trailer\n<< /Size 10 /Root 1 0 R /Prev " +
                             std::to_string(word) + " >>\nstartxref\n" + start + "\n%%EOF\n";
                })},
        Damaged{"TurnWithANul", EditedKids([](std::string& bytes) {
                    bytes.replace(bytes.find("/Type /Page "), 12, std::string("/Rotate 9\0" "0 ", 12));
                })},
        Damaged{"ContentLost",
                EditedKids([](std::string& bytes) { bytes[bytes.find("9 0 obj") + 4] = 'x'; })}),
    [](const auto& info) { return info.param.name; });

// The strings each page's content shows, as pikepdf reads them (none where it cannot read the
// content), or "refused".
std::string PikepdfShownStrings(const std::string& path)
{
    return RunTool("/usr/bin/python3 -c \"import pikepdf, sys\n"
                   "try:\n"
                   "  p = pikepdf.open(sys.argv[1])\n"
                   "  out = [str(len(p.pages))]\n"
                   "  for q in p.pages:\n"
                   "    try:\n"
                   "      data = q.Contents.read_bytes()\n"
                   "    except Exception:\n"
                   "      data = b''\n"
                   "    out.append(' '.join(s.split(b')')[0].decode() for s in data.split(b'(')[1:]))\n"
                   "  print(', '.join(out))\n"
                   "except Exception:\n"
                   "  print('refused')\" " + Quoted(path) + " 2>/dev/null").output;
}

class ShownTextFile : public ::testing::TestWithParam<Damaged> {};

// A stream whose "endstream" is lost ends before the next object (unless that object's
// header begins its data, which qpdf, mutool and poppler all take for data), and a table
// whose keyword is damaged is rebuilt: each page shows what pikepdf reads in it.
TEST_P(ShownTextFile, ReadsAsPikepdfReadsIt)
{
    const std::string path = GetParam().make("shown-" + GetParam().name + ".pdf");
    ExpectOneReadingPerPage(path);
    const std::string expected = PikepdfShownStrings(path);
    EXPECT_NE(expected, "");
    EXPECT_EQ(OurReadingOf(
                  path,
                  [&](Pagelith& reader, int page) {
                      const std::string content = reader.GetContentPage(path, page);
                      std::string shown;
                      for (std::size_t open = content.find('('); open != std::string::npos;
                           open = content.find('(', open + 1))
                          shown += (shown.empty() ? "" : " ") + content.substr(open + 1, content.find(')', open) - open - 1);
                      return shown;
                  },
                  ", "),
              expected);
}

// The first page's content stream with its /Length written `length` and its "endstream" lost.
Maker EndstreamLost(const std::string& length)
{
    return EditedKids([length](std::string& bytes) {
        const std::size_t stream = bytes.find("/Length ", bytes.find("7 0 obj")) + 8;
        bytes.replace(stream, bytes.find(' ', stream) - stream, length);
        bytes.erase(bytes.find("endstream", stream), 9);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShownTextFile,
    ::testing::Values(
        Damaged{"EndstreamLostAndLengthShort", EndstreamLost("10")},
        Damaged{"EndstreamLostAndLengthPastTheNextObject", EndstreamLost("90")},
        Damaged{"StreamCutRightBeforeTheNextObject", EditedKids([](std::string& bytes) {
                    const std::size_t data = bytes.find("stream\n", bytes.find("7 0 obj")) + 7;
                    bytes.erase(data, bytes.find(" 0 obj", data) - 1 - data);
                })},
        Damaged{"TableKeywordDamaged",
                EditedKids([](std::string& bytes) { bytes.replace(bytes.rfind("xref\n0 "), 4, "xrex"); })},
        Damaged{"StartxrefIntoTheTableKeyword", EditedKids([](std::string& bytes) {
                    const std::size_t start = bytes.rfind("startxref\n") + 10;
                    bytes.replace(start, bytes.find('\n', start) - start, std::to_string(std::stol(bytes.substr(start)) + 1));
                })},
        // An empty Flate stream shows nothing, as it holds nothing.
        Damaged{"EmptyFlateContent", EditedKids([](std::string& bytes) {
                    const std::size_t stream = bytes.find("/Length ", bytes.find("7 0 obj"));
                    bytes.replace(stream, bytes.find("endstream", stream) - stream, "/Length 0 /Filter /FlateDecode >>\nstream\n");
                })},
        // Not white space: no peer reads "7 0" and "R" as one reference.
        Damaged{"ReferenceWithAControlByte", EditedKids([](std::string& bytes) {
                    bytes.replace(bytes.find("/Contents 7 0 R"), 15, "/Contents 7 0\x11R");
                })}),
    [](const auto& info) { return info.param.name; });

// The letter of the table's row for the object.
char& RowLetter(std::string& bytes, int object)
{
    return bytes[bytes.find('\n', bytes.rfind("xref\n0 ") + 5) + 1 + 20 * static_cast<std::size_t>(object) + 17];
}

// A page the table lists as free, and a catalog only an object stream holds, read as poppler
// and mutool read them (pikepdf takes the page for a null, qpdf refuses the catalog).
INSTANTIATE_TEST_SUITE_P(
    Rebuilt, DamagedFile,
    ::testing::Values(Damaged{"KidListedAsFree", EditedKids([](std::string& bytes) { RowLetter(bytes, 4) = 'f'; })},
                      Damaged{"CatalogOnlyInAnObjectStream", [](const std::string& file) {
                                  // The cross-reference stream is no longer one.
                                  std::string bytes = ReadAll(QpdfObjectStreams());
                                  bytes.replace(bytes.find("/XRef"), 5, "/XReg");
                                  return ScratchFile(file, bytes);
                              }}),
    [](const auto& info) { return info.param.name; });

// Objects the table omits or lists as free are taken from the file where a page needs them,
// as poppler takes them.
INSTANTIATE_TEST_SUITE_P(
    Mended, DamagedFile,
    ::testing::Values(Damaged{"ContentsListedAsFree", EditedKids([](std::string& bytes) {
                                  for (const int content : {7, 8, 9})
                                      RowLetter(bytes, content) = 'f';
                              })},
                      Damaged{"UpdateOmittingItsContent", EditedKids([](std::string& bytes) {
                                  const std::string content = "BT /F1 20 Tf 20 60 Td (Kid updated) Tj ET";
                                  const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] "
                                                           "/Resources << /Font << /F1 6 0 R >> >> /Contents 11 0 R >>";
                                  const std::string previous = bytes.substr(bytes.rfind("startxref") + 10);
                                  bytes += "11 0 obj\n<< /Length " + std::to_string(content.size()) + " >>\nstream\n" +
                                           content + "\nendstream\nendobj\n";
                                  const std::string at = RowOffset(static_cast<long>(bytes.size()));
                                  bytes += "4 0 obj\n" + page + "\nendobj\n";
                                  const std::string start = std::to_string(bytes.size());
                                  bytes += "xref\n4 1\n" + at + " 00000 n\r\ntrailer\n<< /Size 12 /Root 1 0 R /Prev " +
                                           std::to_string(std::stol(previous)) + " >>\nstartxref\n" + start + "\n%%EOF\n";
                              })}),
    [](const auto& info) { return info.param.name; });

// A plain file that lost its table and trailer, whose content streams hold binary bytes (an
// inline image before the text, a string of raw codes), reads plain, as mutool reads it.
TEST(PlainFileWithoutTrailer, ReadsPlainWhateverBytesItsContentHolds)
{
    using namespace std::string_literals;
    for (const std::string& inserted : {"BI /W 8 /H 4 /BPC 8 /CS /G ID \x9c\xf1\x03\xe7\x88\xc4\xfe\x01"
                                        "\xd2\xb5\x80\x99\xaf\x10\xee\xcb EI "s,
                                        "BT /F2 9 Tf (\x00\x03\x00\x11\x01\xf4\xc2\x9b\x00\x07\xa3\xe8) Tj ET "s}) {
        std::string bytes = ReadAll(TextPages("binary-content-base.pdf", "3 0 R 4 0 R 5 0 R"));
        for (std::size_t at = bytes.find("BT /F1"); at != std::string::npos;
             at = bytes.find("BT /F1", at + inserted.size() + 1)) {
            bytes.insert(at, inserted);
            const std::size_t length = bytes.rfind("/Length ", at) + 8;
            bytes.replace(length, bytes.find(' ', length) - length,
                          std::to_string(std::stol(bytes.substr(length)) + static_cast<long>(inserted.size())));
        }
        bytes.resize(bytes.rfind("xref\n0 "));
        const std::string path = ScratchFile("binary-content.pdf", bytes);
        Pagelith reader;
        std::string title, subject, author;
        int encrypted = -1, pdfa = 0, version = 0;
        ASSERT_EQ(reader.GetInfo(path, title, subject, author, encrypted, pdfa, version), 3) << reader.ErrDescription();
        EXPECT_EQ(encrypted, 0);
        const std::vector<std::string> kids{"Kid one", "Kid two", "Kid three"};
        for (int page = 1; page <= 3; ++page)
            EXPECT_NE(reader.GetContentPage(path, page).find("(" + kids[static_cast<std::size_t>(page - 1)] + ")"),
                      std::string::npos);
    }
}

// A plain file holding an encryption dictionary no trailer names, whose table misplaces a
// content stream, is plain before and after the call that mends the table, as qpdf and
// poppler read it.
TEST(UnusedEncryptionDictionary, LeavesTheFilePlain)
{
    std::string bytes = ReadAll(TextPages("unused-encryption-base.pdf", "3 0 R 4 0 R 5 0 R", "",
                                          "<< /Filter /Standard /V 1 /R 2 /O <00> /U <00> /P -4 >>"));
    ChangeOffsets(bytes, [](std::vector<long>& offsets) { offsets[7] += 3; });
    const std::string path = ScratchFile("unused-encryption.pdf", bytes);
    ExpectOneReadingPerPage(path);
    Pagelith reader;
    std::string title, subject, author;
    int encrypted = -1, pdfa = 0, version = 0;
    ASSERT_EQ(reader.GetInfo(path, title, subject, author, encrypted, pdfa, version), 3);
    EXPECT_EQ(encrypted, 0);
    EXPECT_NE(reader.GetContentPage(path, 2).find("(Kid two)"), std::string::npos) << reader.ErrDescription();
    EXPECT_EQ(reader.GetInfo(path, title, subject, author, encrypted, pdfa, version), 3);
    EXPECT_EQ(encrypted, 0);
    EXPECT_EQ(reader.ErrNumber(), 0) << reader.ErrDescription();
}

// A file whose last cross-reference stream is cut right after its dictionary, or inside its
// rows, has as many pages as mutool reads in it (qpdf and poppler refuse it), each with its text.
TEST(CutCrossReferenceStream, ReadsAsMutoolReadsIt)
{
    for (const std::string cut : {"after the dictionary", "inside the rows"}) {
        std::string bytes = ReadAll(QpdfObjectStreams());
        const std::size_t data = bytes.find("stream", bytes.find("/XRef"));
        bytes.resize(cut == "inside the rows" ? data + 20 : data);
        const std::string path = ScratchFile("damaged-cut-xref-stream.pdf", bytes);
        const std::string mutool = RunTool("mutool pages " + Quoted(path) + " 2>/dev/null").output;
        int pages = 0;
        for (std::size_t at = mutool.find("<page "); at != std::string::npos; at = mutool.find("<page ", at + 1))
            ++pages;
        EXPECT_GT(pages, 0) << cut;
        Pagelith reader;
        ASSERT_EQ(PagesUnlessRefused(reader, path, false), pages) << cut << ": " << reader.ErrDescription();
        EXPECT_EQ(reader.ErrNumber(), 0) << cut;
        for (int page = 1; page <= pages; ++page)
            EXPECT_NE(reader.GetContentPage(path, page).find("Page " + std::to_string(page)), std::string::npos) << cut;
    }
}

// Each page's box as mutool reads the file, "lost" for a page it counts without one; or
// "refused" where it cannot walk the page tree.
std::string MutoolPages(const std::string& path)
{
    const std::string report = RunTool("mutool pages " + Quoted(path) + " 2>/dev/null").output;
    if (report.find("Failed to gather") != std::string::npos)
        return "refused\n";
    std::vector<std::string> pages;
    const std::regex box("<MediaBox l=\"([-.0-9]+)\" b=\"([-.0-9]+)\" r=\"([-.0-9]+)\" t=\"([-.0-9]+)\"");
    for (std::size_t at = report.find("<page "); at != std::string::npos;) {
        const std::size_t next = report.find("<page ", at + 1);
        const std::string page = report.substr(at, next == std::string::npos ? std::string::npos : next - at);
        std::smatch corners;
        if (std::regex_search(page, corners, box))
            pages.push_back(std::to_string(std::lround(std::stod(corners[3]) - std::stod(corners[1]))) + " x " +
                            std::to_string(std::lround(std::stod(corners[4]) - std::stod(corners[2]))));
        else
            pages.push_back("lost");
        at = next;
    }
    std::string out = pages.empty() ? "refused" : std::to_string(pages.size());
    for (const std::string& page : pages)
        out += ", " + page;
    return out + "\n";
}

// Appends an update that lists the first page of TextPages (object 3) at offset 0.
void ListFirstPageAtOffsetZero(std::string& bytes)
{
    const std::string previous = bytes.substr(bytes.rfind("startxref") + 10);
    const std::string start = std::to_string(bytes.size());
    bytes += "xref\n3 1\n0000000000 00000 n\r\ntrailer\n<< /Size 10 /Root 1 0 R /Prev " +
             std::to_string(std::stol(previous)) + " >>\nstartxref\n" + start + "\n%%EOF\n";
}

class LostPageFile : public ::testing::TestWithParam<Damaged> {};

// A page whose own object is lost is counted as the page tree names it, and reading it is
// an error for that page alone; a tree whose kids are not all references is refused.
TEST_P(LostPageFile, CountsThePagesAsMutoolDoes)
{
    const std::string path = GetParam().make("lost-" + GetParam().name + ".pdf");
    ExpectOneReadingPerPage(path);
    const std::string expected = MutoolPages(path);
    EXPECT_EQ(OurReadingOf(
                  path,
                  [&](Pagelith& reader, int page) {
                      float width = 0, height = 0;
                      int rotation = 0;
                      try {
                          reader.GetInfoPage(path, page, width, height, rotation);
                      } catch (const Error&) {
                          EXPECT_THROW(reader.GetContentPage(path, page), Error) << page;
                          return std::string("lost");
                      }
                      return std::to_string(std::lround(width)) + " x " + std::to_string(std::lround(height));
                  },
                  ", "),
              expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LostPageFile,
    ::testing::Values(
        Damaged{"KidThatIsNoReference",
                EditedKids([](std::string& bytes) { bytes.replace(bytes.find("[3 0 R"), 6, "[3 \xa7 R"); })},
        Damaged{"KidWithAComma",
                EditedKids([](std::string& bytes) { bytes.replace(bytes.find("4 0 R 5"), 3, "4,0"); })},
        Damaged{"PageBlanked", EditedKids([](std::string& bytes) {
                    const std::size_t page = bytes.find("4 0 obj");
                    bytes.replace(page, bytes.find("endobj", page) + 6 - page,
                                  std::string(bytes.find("endobj", page) + 6 - page, ' '));
                })},
        Damaged{"PageAtOffsetZeroInAnUpdate", EditedKids(ListFirstPageAtOffsetZero)},
        Damaged{"PageThatIsNoDictionaryInAnObjectStream",
                InObjectStream("2", "(< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] >>")},
        Damaged{"LostPages", EditedKids([](std::string& bytes) { bytes.resize(bytes.find("5 0 obj")); })},
        // A plain file is not taken for an enciphered one for the sake of one Flate stream
        // without a zlib header.
        Damaged{"NoTrailerAndARawDeflateStream", PlainWithOneFlateStream(2)},
        Damaged{"NoTrailerAndAFlateStreamsFirstByteFlipped", PlainWithOneFlateStream(0, 0)},
        Damaged{"NoTrailerAndAFlateStreamDamagedInItsFirstCode", PlainWithOneFlateStream(0, 2, 0x02)},
        // A crash left the first page's raw Deflate content half written, zeros in place of
        // the rest and of all that followed.
        Damaged{"NoTrailerAndARawDeflateStreamCutAndZeroFilled",
                [](const std::string& file) {
                    std::string bytes =
                        ReadAll(PlainWithOneFlateStream(0, std::string::npos, 0, true)(file + "-whole.pdf"));
                    const std::size_t data = bytes.find("stream\n", bytes.find("7 0 obj")) + 7;
                    const std::size_t length = bytes.find("\nendstream", data) - data;
                    bytes.resize(data + length / 2);
                    bytes.append(length, '\0');
                    return ScratchFile(file, bytes);
                }}),
    [](const auto& info) { return info.param.name; });

// Five pages of their own sizes, objects 3 to 7, through a root of `kids` and `count`, with
// the table's /Size as `size` gives it from the true one; the table a cross-reference stream,
// or lost.
Maker CountedTree(const std::string& kids, const std::string& count, const std::function<int(int)>& size,
                  bool crossReferenceStream = false, bool tableLost = false)
{
    return [=](const std::string& file) {
        std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                         "<< /Type /Pages /Kids " + kids + " /Count " + count + " >>"};
        for (int page = 1; page <= 5; ++page)
            objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(100 * page) + " 50] >>");
        std::string bytes = ReadAll(crossReferenceStream ? WithCrossReferenceStream(file + "-base.pdf", objects, 0, {})
                                                         : AssembledPdf(file + "-base.pdf", objects));
        const std::size_t at = bytes.rfind("/Size ") + 6;
        const std::size_t end = bytes.find(' ', at);
        bytes.replace(at, end - at, std::to_string(size(std::stoi(bytes.substr(at, end - at)))));
        if (tableLost)
            EraseTable(bytes);
        return ScratchFile(file, bytes);
    };
}

const auto kTrueSize = [](int size) { return size; };

// A kid that names nothing is a page when the root's /Count says so, as mutool counts it, and
// is none when the count leaves it out.
INSTANTIATE_TEST_SUITE_P(
    Counted, LostPageFile,
    ::testing::Values(
        Damaged{"SizeHalvedInACrossReferenceStream",
                CountedTree("[3 0 R 4 0 R 5 0 R 6 0 R 7 0 R]", "5", [](int size) { return size / 2; }, true)},
        Damaged{"KidPastASoundTable", CountedTree("[3 0 R 9 0 R]", "2", kTrueSize)},
        Damaged{"KidFarPastTheTable", CountedTree("[4 0 R 999999 0 R]", "1", kTrueSize)},
        Damaged{"KidFarPastALostTable", CountedTree("[4 0 R 999999 0 R]", "1", kTrueSize, false, true)}),
    [](const auto& info) { return info.param.name; });

// Three pages, the last two (objects 5 and 6, each with a long /PieceInfo) in a Flate object
// stream 4 whose data has one bit flipped at `at` of its length (0 for none, 1 for its last
// byte, which only the zlib checksum holds), or with `cut` is cut there, its text first
// changed as `garble` changes it.
Maker FlippedObjectStream(double at, const std::function<void(std::string&)>& garble = {}, bool cut = false)
{
    return [at, garble, cut](const std::string& file) {
        std::string packed;
        std::string header;
        for (const int page : {5, 6}) {
            header += std::to_string(page) + " " + std::to_string(packed.size()) + " ";
            packed += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(100 * page) + " 50] /PieceInfo << ";
            for (int key = 0; key < 40; ++key)
                packed += "/K" + std::to_string(key * page) + " " + std::to_string(key * key * page) + " ";
            packed += ">> >>\n";
        }
        if (garble)
            garble(packed);
        std::string data = Flated(header + packed);
        if (cut)
            data.resize(static_cast<std::size_t>(static_cast<double>(data.size()) * at));
        else if (at > 0)
            data[std::min(data.size() - 1, static_cast<std::size_t>(static_cast<double>(data.size()) * at))] ^= 0x10;
        return WithCrossReferenceStream(
            file,
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R 6 0 R] /Count 3 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>",
             "<< /Type /ObjStm /N 2 /First " + std::to_string(header.size()) + " /Filter /FlateDecode /Length " +
                 std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream"},
            '\4', {'\0', '\1'});
    };
}

// An object stream whose decoding fails part way loses only the objects the damage reaches:
// the pages they are lost, the others read as mutool reads them.  A checksum that alone
// disagrees loses nothing, as no peer lets it.  A value garbled into a word that is no
// value, or into two numbers and a word that make no reference, leaves its page read, as
// mutool reads it, in a stream whose decoding failed after it as in a sound one.
INSTANTIATE_TEST_SUITE_P(
    DamagedObjectStream, LostPageFile,
    ::testing::Values(Damaged{"Sound", FlippedObjectStream(0)}, Damaged{"CutAtAQuarter", FlippedObjectStream(0.25, {}, true)},
                      Damaged{"CutAtAHalf", FlippedObjectStream(0.5, {}, true)},
                      Damaged{"CutAtThreeQuarters", FlippedObjectStream(0.75, {}, true)},
                      Damaged{"FlippedInItsChecksum", FlippedObjectStream(1)},
                      Damaged{"ValueGarbledIntoAWordBeforeACut", FlippedObjectStream(0.9,
                                                                                     [](std::string& text) {
                                                                                         text.replace(text.find("/K25 125 /K30"), 13,
                                                                                                      "/K25 12e /Pa3");
                                                                                     },
                                                                                     true)},
                      Damaged{"ValueGarbledIntoNoReferenceBeforeACut", FlippedObjectStream(0.9,
                                                                                           [](std::string& text) {
                                                                                               text.replace(text.find("845 /K70"), 8,
                                                                                                            "843 8670");
                                                                                           },
                                                                                           true)},
                      Damaged{"ValueGarbledIntoAWord", FlippedObjectStream(1,
                                                                          [](std::string& text) {
                                                                              text.replace(text.find("/K30 150 /K36"), 13,
                                                                                           "/K30 15e /Pa3");
                                                                          })},
                      Damaged{"ValueGarbledIntoNoReference", FlippedObjectStream(1,
                                                                                 [](std::string& text) {
                                                                                     text.replace(text.find("1014 /K84"), 9,
                                                                                                  "1012 8684");
                                                                                 })}),
    [](const auto& info) { return info.param.name; });

// TextPages' catalog, page tree and pages (objects 6 to 10) in Flate object stream 1, whose
// zlib checksum disagrees (or whose data `damage` changes), their text with `what` replaced by
// `with`; the font (2) and the contents (3 to 5) in the file.
Maker PackedTextPages(const std::string& what = "", const std::string& with = "",
                      const std::function<void(std::string&)>& damage = [](std::string& data) { data.back() ^= 0x10; })
{
    return [=](const std::string& file) {
        std::string text = "<< /Type /Catalog /Pages 7 0 R >>\n<< /Type /Pages /Kids [8 0 R 9 0 R 10 0 R] /Count 3 >>\n";
        std::vector<std::string> objects{"", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
        for (const std::string kid : {"one", "two", "three"}) {
            text += "<< /Type /Page /Parent 7 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 2 0 R >> /ProcSet "
                    "[/PDF /Text] >> /Rotate 0 /Contents " + std::to_string(objects.size() + 1) + " 0 R >>\n";
            const std::string content = "BT /F1 20 Tf 20 60 Td (Kid " + kid + ") Tj ET";
            objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
        }
        if (!what.empty())
            text.replace(text.find(what), what.size(), with);
        std::string header;
        for (std::size_t line = 0, from = 0; line < 5; ++line, from = text.find('\n', from) + 1)
            header += std::to_string(line + 6) + " " + std::to_string(from) + " ";
        std::string data = Flated(header + text);
        damage(data);
        objects[0] = "<< /Type /ObjStm /N 5 /First " + std::to_string(header.size()) + " /Filter /FlateDecode /Length " +
                     std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
        return WithCrossReferenceStream(file, objects, '\1', {'\0', '\1', '\2', '\3', '\4'}, 6);
    };
}

// An object stream whose data decode to their end is read as a sound one whatever its
// checksum says: syntax quirks a flip makes in the second page, which qpdf and poppler read
// past, cost no page.
INSTANTIATE_TEST_SUITE_P(
    DecodedWhole, DamagedFile,
    ::testing::Values(
        Damaged{"FlippedInItsChecksum", PackedTextPages()},
        Damaged{"CatalogTypeGarbled", PackedTextPages("/Type /Catalog /Pages 7 0 R", "/Pages 7 0 R /T>Rid/Catalog")},
        Damaged{"ProcSetGarbled", PackedTextPages("[/PDF /Text] >> /Rotate 0 /Contents 4", "[/PDFt 9>pc] >> /Rotate 0 /Contents 4")},
        Damaged{"GreaterInAnArray", PackedTextPages("[/PDF /Text] >> /Rotate 0 /Contents 4", "[/PDF > /Text] >> /Rotate 0 /Contents 4")},
        Damaged{"LoneR", PackedTextPages("[/PDF /Text] >> /Rotate 0 /Contents 4", "[/PDF R /Text] >> /Rotate 0 /Contents 4")},
        Damaged{"Brace", PackedTextPages("/Rotate 0 /Contents 4", "/Rotate 0 } /Contents 4")},
        Damaged{"CloseParenthesis", PackedTextPages("/Rotate 0 /Contents 4", "/Rotate 0 ) /Contents 4")},
        Damaged{"EndobjInside", PackedTextPages("/Rotate 0 /Contents 4", "/Rotate 0 endobj /Contents 4")},
        Damaged{"StrayGreater", PackedTextPages("/Rotate 0 /Contents 4", "/Rotate 0 > /Contents 4")}),
    [](const auto& info) { return info.param.name; });

// A page tree that names a node in two places holds its pages in both, one that names a node
// above itself passes over only that kid, and a kid whose object holds a reference is the
// page that reference names: each read as mutool reads it.
TEST(SharedPageTree, CountsThePagesAsMutoolDoes)
{
    const std::string narrow = "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 100 50] >>";
    const std::string wide = "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 300 200] >>";
    const std::string node = "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 >>";
    const std::vector<std::pair<std::string, std::vector<std::string>>> trees{
        {"NodeNamedTwice", {"<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 4 >>", node, narrow, wide}},
        {"NodeNamedByTwoNodes",
         {"<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 4 >>", node, narrow, wide,
          "<< /Type /Pages /Parent 2 0 R /Kids [3 0 R] /Count 2 >>"}},
        {"NodeAboveItself",
         {"<< /Type /Pages /Kids [3 0 R] /Count 2 >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 6 0 R 5 0 R] /Count 2 >>", narrow, wide,
          "<< /Type /Pages /Parent 3 0 R /Kids [3 0 R] /Count 0 >>"}},
        {"KidHoldingAReference", {"<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "4 0 R", narrow}},
    };
    for (const auto& [name, tree] : trees) {
        std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
        objects.insert(objects.end(), tree.begin(), tree.end());
        const std::string path = AssembledPdf("shared-" + name + ".pdf", objects);
        EXPECT_EQ(OurReadingOf(
                      path,
                      [&](Pagelith& reader, int page) {
                          float width = 0, height = 0;
                          int rotation = 0;
                          reader.GetInfoPage(path, page, width, height, rotation);
                          EXPECT_EQ(reader.GetContentPage(path, page), "") << name << " " << page;
                          return std::to_string(std::lround(width)) + " x " + std::to_string(std::lround(height));
                      },
                      ", "),
                  MutoolPages(path))
            << name;
    }
}

// The three pages of TextPages updated with `objects`.
Maker UpdatedKids(const std::vector<std::pair<int, std::string>>& objects)
{
    return [objects](const std::string& file) {
        return ScratchFile(file, Updated(ReadAll(TextPages(file + "-base.pdf", "3 0 R 4 0 R 5 0 R")), objects, ""));
    };
}

// The page tree is reached through the one resolver, however many objects that hold only a
// reference stand between, as mutool reads it.
INSTANTIATE_TEST_SUITE_P(
    Resolved, LostPageFile,
    ::testing::Values(Damaged{"PageTreeThroughObjectsHoldingAReference",
                              UpdatedKids({{1, "<< /Type /Catalog /Pages 10 0 R >>"}, {10, "11 0 R"}, {11, "2 0 R"}})},
                      Damaged{"KidThroughObjectsHoldingAReference",
                              UpdatedKids({{2, "<< /Type /Pages /Kids [3 0 R 10 0 R 5 0 R] /Count 3 >>"},
                                           {10, "11 0 R"},
                                           {11, "4 0 R"}})}),
    [](const auto& info) { return info.param.name; });

// Content is read from the stream its reference names, never through an object that holds a
// reference, as no peer reads it: the page's content is lost, as pikepdf finds it.
INSTANTIATE_TEST_SUITE_P(
    Resolved, MisreadFile,
    ::testing::Values(Damaged{
        "ContentsThroughAnObjectHoldingAReference",
        UpdatedKids({{3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 6 0 R >> >> "
                         "/Contents [10 0 R] >>"},
                     {10, "7 0 R"}})}),
    [](const auto& info) { return info.param.name; });

// Our three pages linearized by qpdf, the root's /Count then written `count`.
Maker LinearizedCount(const std::string& count)
{
    return [count](const std::string& file) {
        std::string bytes =
            ReadAll(Converted(OwnSource(file + "-base.pdf", 3), file + "-linearized.pdf", "qpdf --linearize {in} {out}"));
        bytes.replace(bytes.find("/Count 3"), 8, "/Count " + count);
        return ScratchFile(file, bytes);
    };
}

// A /Count that is no whole number is no count, and no count drops a kid that is a page or
// adds a page where every kid is one, through a table, a cross-reference stream, a lost table
// and a linearized file: the pages read as pikepdf reads them.
INSTANTIATE_TEST_SUITE_P(
    Counted, SoundFile,
    ::testing::Values(Damaged{"CountOfTwoAndAHalf", CountedTree("[3 0 R 4 0 R 5 0 R]", "2.5", kTrueSize)},
                      Damaged{"CountOfThreeAndAHalf", CountedTree("[3 0 R 4 0 R 5 0 R]", "3.5", kTrueSize, true)},
                      Damaged{"CountOfThreePointNineInALostTable",
                              CountedTree("[3 0 R 4 0 R 5 0 R]", "3.9", kTrueSize, false, true)},
                      Damaged{"CountBelowTheKids", CountedTree("[3 0 R 4 0 R 5 0 R]", "2", kTrueSize)},
                      Damaged{"CountAboveTheKids", CountedTree("[3 0 R 4 0 R 5 0 R]", "4", kTrueSize, true)},
                      Damaged{"LinearizedWithACountBelowItsPages", LinearizedCount("2")},
                      Damaged{"LinearizedWithACountAboveItsPages", LinearizedCount("4")},
                      Damaged{"LinearizedWithACountOfTwoAndAHalf", LinearizedCount("2.5")}),
    [](const auto& info) { return info.param.name; });

// `source` in qpdf's object streams, its cross-reference stream's /Size halved: the pages and
// the streams past it name nothing.
Maker HalvedSize(const std::function<std::string(const std::string&)>& source)
{
    return [source](const std::string& file) {
        std::string bytes = ReadAll(
            Converted(source(file + "-base.pdf"), file + "-objstm.pdf", "qpdf --object-streams=generate {in} {out}"));
        const std::size_t at = bytes.find("/Size ", bytes.rfind("/XRef")) + 6;
        const std::size_t end = bytes.find_first_of(" />", at);
        const std::string half = std::to_string(std::stoi(bytes.substr(at, end - at)) / 2);
        bytes.replace(at, end - at, half + std::string(end - at - half.size(), ' '));
        return ScratchFile(file, bytes);
    };
}

// Pages read as mutool reads them, whichever call finds the table wrong: past a cross-reference
// stream's halved /Size the objects name nothing, and a table mended for a misplaced content
// stream still says the page it lists at offset 0 is null.
INSTANTIATE_TEST_SUITE_P(
    Mended, LostPageFile,
    ::testing::Values(Damaged{"HalvedSizeOfGhostscriptPages", HalvedSize([](const std::string& file) {
                                  return Converted(GhostscriptSource(), file, "qpdf {in} {out}");
                              })},
                      Damaged{"HalvedSizeOfTextPages",
                              HalvedSize([](const std::string& file) { return TextPages(file, "3 0 R 4 0 R 5 0 R"); })},
                      Damaged{"PageAtOffsetZeroAndAContentStreamMisplaced", EditedKids([](std::string& bytes) {
                                  // The last content stream's row (object 9) three bytes off.
                                  const std::size_t row = bytes.find('\n', bytes.rfind("xref\n0 ") + 5) + 1 + 20 * 9;
                                  bytes.replace(row, 10, RowOffset(std::stol(bytes.substr(row, 10)) + 3));
                                  ListFirstPageAtOffsetZero(bytes);
                              })}),
    [](const auto& info) { return info.param.name; });

// Kids that name nothing and are not counted cost only their bytes: the one page, as mutool
// reads it.
INSTANTIATE_TEST_SUITE_P(Absent, LostPageFile,
                         ::testing::Values(Damaged{"KidsNamingAbsentObjectsInEightMegabytes",
                                                   [](const std::string& file) {
                                                       return ScratchFile(
                                                           file, reader_shapes::KidsNamingAbsentObjects(8u << 20));
                                                   }}),
                         [](const auto& info) { return info.param.name; });

// Each page as a caller reads it: its content's first string ("-" for none), or "lost" where
// its size, its content and its import all end with error 321 (a size that cannot be read for
// its box alone is "box error" before the content).
std::string PagesAsCallersReadThem(const std::string& path)
{
    Pagelith reader;
    std::string out = testing_support::CaseScratchPath("callers-output.pdf");
    reader.BeginDoc(out);
    std::string title, subject, author;
    int encrypted = 0, pdfa = 0, version = 0;
    const int pages = reader.GetInfo(path, title, subject, author, encrypted, pdfa, version);
    std::string read = std::to_string(pages) + ":";
    for (int page = 1; page <= pages; ++page) {
        float width = 0, height = 0;
        int rotation = 0, number = 0;
        read += page > 1 ? ", " : " ";
        try {
            reader.GetInfoPage(path, page, width, height, rotation);
        } catch (const Error& e) {
            if (e.Number() != 321) {
                read += "box error ";
            } else {
                EXPECT_THROW(reader.GetContentPage(path, page), Error) << page;
                reader.BeginPage(number);
                try {
                    reader.ImportPage(path, page, 0, 0, 0, 0);
                    EXPECT_EQ(reader.ErrNumber(), 321) << page;
                } catch (const Error& import) {
                    EXPECT_EQ(import.Number(), 321) << page;
                }
                read += "lost";
                continue;
            }
        }
        const std::string content = reader.GetContentPage(path, page);
        const std::size_t open = content.find('(');
        read += open == std::string::npos ? "-" : content.substr(open + 1, content.find(')', open) - open - 1);
    }
    return read;
}

// Text that qpdf and mutool both read as no object (a page left open where its text ends, six
// faults with fewer than four sound tokens between them) is no page, whatever the checksum of
// the stream that holds it; the quirks qpdf and poppler read past (five faults, a close of the
// other kind, an "endobj" inside an array) cost the page nothing.
TEST(GarbledObject, IsAnErrorForItsPageAlone)
{
    const std::vector<std::tuple<std::string, Maker, std::string>> cases{
        {"PageLeftOpenInAnObjectStream", PackedTextPages("/Contents 4 0 R >>", "/Contents 4 0 R"),
         "3: Kid one, lost, Kid three"},
        {"SixFaultsInAPage", PackedTextPages("/Rotate 0 /Contents 4", "/Rotate 0 x1 x2 x3 x4 x5 x6 /Contents 4"),
         "3: Kid one, lost, Kid three"},
        {"FiveFaultsInAPage", PackedTextPages("/Rotate 0 /Contents 4", "/Rotate 0 x1 x2 x3 x4 x5 /Contents 4"),
         "3: Kid one, Kid two, Kid three"},
        {"DictionaryCloseInAnArray", PackedTextPages("[/PDF /Text] >> /Rotate 0 /Contents 4", "[/PDF >> /Text] >> /Rotate 0 /Contents 4"),
         "3: Kid one, Kid two, Kid three"},
        {"ArrayCloseInADictionary", PackedTextPages("/Rotate 0 /Contents 4", "/Rotate 0 ] /Contents 4"),
         "3: Kid one, Kid two, Kid three"},
        {"PageLeftOpenInTheFile",
         EditedKids([](std::string& bytes) { bytes.replace(bytes.find("/Contents 8 0 R >>"), 18, "/Contents 8 0 R"); }),
         "3: Kid one, lost, Kid three"},
        {"EndobjInsideAnArrayInTheFile",
         EditedKids([](std::string& bytes) { bytes.replace(bytes.find("/Contents 8 0 R"), 15, "/Contents [endobj 8 0 R]"); }),
         "3: Kid one, Kid two, Kid three"},
    };
    for (const auto& [name, make, expected] : cases) {
        const std::string path = make("garbled-" + name + ".pdf");
        ExpectOneReadingPerPage(path);
        EXPECT_EQ(PagesAsCallersReadThem(path), expected) << name;
    }
}

// One bit flipped in a Flate object stream whose data still decode to their end garbles the
// page it reaches, and the pages after it that the garbled bytes repeat: a page that qpdf reads
// as no object, and mutool not at all, is an error for that page alone, whatever the checksum
// (bit 1025 garbles all three, which were read as empty pages; bit 489 the second alone).
TEST(GarbledObject, FlippedBitInAnObjectStreamThatStillDecodes)
{
    for (const auto& [bit, expected] : std::vector<std::pair<std::size_t, std::string>>{
             {1025, "3: lost, lost, lost"}, {489, "3: Kid one, lost, Kid three"}}) {
        const std::string path = PackedTextPages("", "", [bit = bit](std::string& data) {
            data[bit / 8] = static_cast<char>(data[bit / 8] ^ (1 << bit % 8));
            const PartlyInflated inflated =
                InflatePartly({reinterpret_cast<const std::uint8_t*>(data.data()) + 2, data.size() - 2});
            EXPECT_TRUE(inflated.Whole) << bit;
        })("garbled-flip-" + std::to_string(bit) + ".pdf");
        ExpectOneReadingPerPage(path);
        EXPECT_EQ(PagesAsCallersReadThem(path), expected) << bit;
    }
}

// TextPages (object 10 the null object) with the second page's /Contents written `contents`,
// or with an update that replaces the second page by `page` and writes the root's /Count.
Maker SecondPage(const std::string& contents, const std::string& page = "", const std::string& count = "")
{
    return [=](const std::string& file) {
        std::string bytes = ReadAll(TextPages(file + "-base.pdf", "3 0 R 4 0 R 5 0 R", "", "null"));
        bytes.replace(bytes.find("/Contents 8 0 R"), 15, "/Contents " + contents);
        if (page.empty())
            return ScratchFile(file, bytes);
        const long previous = std::stol(bytes.substr(bytes.rfind("startxref") + 10));
        const long root = static_cast<long>(bytes.size());
        bytes += "2 0 obj\n<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count " + count + " >>\nendobj\n";
        const long second = static_cast<long>(bytes.size());
        bytes += "4 0 obj\n" + page + "\nendobj\n";
        const std::string table = std::to_string(bytes.size());
        bytes += "xref\n2 1\n" + RowOffset(root) + " 00000 n\r\n4 1\n" + RowOffset(second) +
                 " 00000 n\r\ntrailer\n<< /Size 11 /Root 1 0 R /Prev " + std::to_string(previous) + " >>\nstartxref\n" +
                 table + "\n%%EOF\n";
        return ScratchFile(file, bytes);
    };
}

// A /Contents entry that names no object (null, past the table's /Size) is passed over and the
// streams that exist are read, as qpdf and mutool read them (a page of none is empty, as all
// three peers read it).  A kid that is no page dictionary is a page only where the root's whole
// /Count counts it, as mutool, pdfinfo and qpdf --show-npages count: an update replacing a page
// by null or a number and lowering /Count leaves the other pages; one keeping /Count keeps a
// page that is an error; a megabyte of kids naming one null object holds the page /Count gives.
TEST(NamesNoObject, ContentEntryPassedOverAndKidCountedOnlyByTheCount)
{
    const std::vector<std::tuple<std::string, Maker, std::string>> cases{
        {"NullObjectAmongTheContents", SecondPage("[10 0 R 8 0 R 99 0 R]"), "3: Kid one, Kid two, Kid three"},
        {"ContentsOfNoObject", SecondPage("[99 0 R 10 0 R]"), "3: Kid one, -, Kid three"},
        {"NullAndACountLowered", SecondPage("8 0 R", "null", "2"), "2: Kid one, Kid three"},
        {"NumberAndACountLowered", SecondPage("8 0 R", "42", "2"), "2: Kid one, Kid three"},
        {"NullAndTheCountKept", SecondPage("8 0 R", "null", "3"), "3: Kid one, lost, Kid three"},
        {"AMegabyteOfKidsNamingOneNullObject",
         [](const std::string& file) {
             std::string kids = "3 0 R";
             while (kids.size() < (1u << 20))
                 kids += " 4 0 R";
             return ScratchFile(file, reader_shapes::FileOf({reader_shapes::kCatalog,
                                                              "<< /Type /Pages /Kids [" + kids + "] /Count 1 >>",
                                                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>",
                                                              "null"},
                                                             true));
         },
         "1: -"},
    };
    for (const auto& [name, make, expected] : cases)
        EXPECT_EQ(PagesAsCallersReadThem(make("no-object-" + name + ".pdf")), expected) << name;
}
}  // namespace
}  // namespace pdf
