/*
 * Checks the core text helpers: escaping PDF strings and names, replacing and splitting text,
 * growth and limits of the text buffer, where PutLine sends its output, and choosing between
 * PDFDocEncoding and UTF-16 for text strings.
 */
#include <gtest/gtest.h>

#include <climits>

#include "pdf/core/text_buffer.h"
#include "pdf/core/text_string.h"
#include "pdf/core/text_utils.h"
#include "pdf_test_support.h"

namespace pdf {
namespace {

TEST(EscapeString, EscapesBackslashParenthesesAndLineEndsOnly)
{
    EXPECT_EQ(EscapeString("a(b)c\\d"), "a\\(b\\)c\\\\d");
    EXPECT_EQ(EscapeString("x\ry\nz"), "x\\ry\\nz");
    // A tab and a byte above 127 pass through unescaped.
    EXPECT_EQ(EscapeString("\t\xE9"), "\t\xE9");
    EXPECT_EQ(EscapeString(""), "");
}

TEST(ReplaceText, ReplacesLeftToRightWithoutOverlap)
{
    EXPECT_EQ(ReplaceText("1,5", ",", "."), "1.5");
    // After a match, the search goes on past it, so "aaa" holds one "aa" and not two.
    EXPECT_EQ(ReplaceText("aaa", "aa", "b"), "ba");
    // The fourth argument is the 0-based position to start from and the fifth the number of
    // replacements; at 3, the dash at index 1 is skipped.
    EXPECT_EQ(ReplaceText("a-b-c", "-", "+", 1, 1), "a+b-c");
    EXPECT_EQ(ReplaceText("a-b-c", "-", "+", 3), "a-b+c");
    // An empty search string leaves the text as it is.
    EXPECT_EQ(ReplaceText("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceText("abc", "b", "x", 1, 0), "abc");
    EXPECT_EQ(ReplaceText("aXbX", "X", "YY"), "aYYbYY");
}

TEST(SplitText, KeepsEmptyPieces)
{
    std::vector<std::string> pieces;
    SplitText("a;;b;", pieces, ";");
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "", "b", ""}));
    // The same vector is filled again and its old pieces are gone; empty input still gives one
    // empty piece.
    SplitText("", pieces, ";");
    EXPECT_EQ(pieces, (std::vector<std::string>{""}));
    SplitText("abc", pieces, "");
    EXPECT_EQ(pieces, (std::vector<std::string>{"abc"}));
}

TEST(TextBuffer, GrowsByMoreThanItHeldAndKeepsExactlyWhatWasAppended)
{
    TextBuffer buffer;
    BufAppend(buffer, "a");
    // The expected capacities are the size needed plus the old capacity plus one: 11 + 2 + 1 = 14,
    // then 1011 + 14 + 1 = 1026.
    EXPECT_EQ(buffer.Capacity, 2);
    BufAppend(buffer, std::string(10, 'b'));
    EXPECT_EQ(buffer.Capacity, 14);
    BufAppend(buffer, std::string(1000, 'c'));
    EXPECT_EQ(buffer.Capacity, 1026);
    EXPECT_EQ(BufToString(buffer), "a" + std::string(10, 'b') + std::string(1000, 'c'));

    BufReset(buffer);
    EXPECT_EQ(BufToString(buffer), "");
    BufAppend(buffer, "");
    EXPECT_EQ(buffer.Capacity, 1);
}

// A buffer about to hold 2 GB, as a page drawn with an arc of millions of steps does.
TEST(TextBuffer, RefusesToGrowPastTheLargestPosition)
{
    TextBuffer buffer;
    buffer.Position = INT_MAX - 4;
    buffer.Capacity = INT_MAX - 4;
    // Ten more bytes would carry the int position past INT_MAX, so the append throws and the
    // position stays as it was.
    EXPECT_THROW(BufAppend(buffer, "0123456789"), Error);
    EXPECT_EQ(buffer.Position, INT_MAX - 4);
}

TEST(PutLine, GoesToTheTemplateThenThePatternThenThePage)
{
    auto writer = testing_support::PinnedWriter();
    PagelithTestPeer peer(*writer);
    // With no document open, the line is dropped.
    peer.PutLine("lost");  // nothing open
    std::string name = testing_support::ScratchPath("core_putline.pdf");
    writer->BeginDoc(name);
    int page = 0;
    writer->BeginPage(page);
    peer.PutLine("a");
    peer.PutLine("b");
    EXPECT_EQ(peer.PageContent(), "\ra\rb");
    peer.SetRecording(false, true);
    peer.PutLine("tile");
    peer.SetRecording(true, true);
    // With both recording flags set, the template gets the line, not the tiling pattern.
    peer.PutLine("template");
    peer.SetRecording(false, false);
    EXPECT_EQ(peer.PageContent(), "\ra\rb");
    EXPECT_EQ(peer.TilingContent(), "\rtile");
    EXPECT_EQ(peer.TemplateContent(), "\rtemplate");
    writer->Abort();
}

TEST(TextString, UsesPdfDocEncodingWhenEveryCharacterHasAByte)
{
    EXPECT_EQ(EncodeTextString("Plain"), "Plain");
    EXPECT_EQ(EncodeTextString("Été à Zürich"), "\xC9t\xE9 \xE0 Z\xFCrich");
    // The euro, the em dash and Œ have their own bytes, unlike in Latin-1.
    EXPECT_EQ(EncodeTextString("5 € — Œuvre"), "5 \xA0 \x84 \x96uvre");
}

TEST(TextString, FallsBackToUtf16WithItsByteOrderMark)
{
    // Ω has no PDFDocEncoding byte, so the whole string becomes UTF-16BE, é included.
    EXPECT_EQ(EncodeTextString("Ωé"), std::string("\xFE\xFF\x03\xA9\x00\xE9", 6));
    // A character beyond the BMP is written as a surrogate pair.
    EXPECT_EQ(EncodeTextString("😀"), std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6));
    // A stray byte is taken as the Latin-1 character it would be.
    EXPECT_EQ(EncodeTextString("a\xE9"), "a\xE9");
    // PDFDocEncoding E1 85 89 would read as the UTF-8 of U+1149.
    EXPECT_EQ(EncodeTextString("á–›"), std::string("\xFE\xFF\x00\xE1\x20\x13\x20\x3A", 8));
}

// A name may hold any byte but NUL, which no escape can carry.
TEST(EscapeName, EscapesDelimitersBlanksAndHighBytesAndDropsNul)
{
    EXPECT_EQ(EscapeName("Arial,Bold"), "Arial,Bold");
    // The comma stays as it is; the NUL is dropped rather than written as #00.
    EXPECT_EQ(EscapeName(std::string("A B#/(x)\0\xC3\xA9", 12)), "A#20B#23#2F#28x#29#C3#A9");
}

}  // namespace
}  // namespace pdf
