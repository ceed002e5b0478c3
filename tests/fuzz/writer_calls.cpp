// Sequences of the writer's public calls in any order, with plausible arguments and ones at
// the edges: each call ends normally or with a pdf::Error, never with a crash, another
// exception, a hang or unbounded memory.
//
// The bytes are read call by call: one byte chooses the call (its place in kCalls, modulo
// their number), then each argument takes the bytes its kind reads (Choices below).  Bytes
// missing at the end read as 0.  With WRITER_CALLS_TRACE set in the environment, each call
// is printed with its arguments before it runs, to turn a finding into a sequence of calls.
#include "pdf/pagelith.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "memory_file.h"
#include "pinned_writer.h"
#include "pdf/codec/checksums.h"
#include "pdf/codec/filters.h"

namespace {

// Caps the loop below at this many calls per input, however many bytes remain; bytes beyond the
// last call read are never used.
constexpr int kMaxCalls = 300;

// Texts that mean something to some call: font families, colours, dash patterns, link
// targets, layer names, rich text, barcode data, image names, and text in the charsets
// the fonts know.  Names recur so that what one call defines another can use.
const char* const kTexts[] = {
    "",
    "Tpl",
    "tile",
    "grad",
    "Arial",
    "Helvetica",
    "Times",
    "TimesNewRoman",
    "Courier",
    "Symbol",
    "ZapfDingbats",
    "Unknown Face",
    "Zoë à l’été, œuvre",
    "Ελληνικά κείμενα",
    "Русский текст",
    "Łódź Ćma Żółw",
    "İstanbul ğüş",
    "Rīga Ķemeri",
    "€ ∞ ✓ 漢字 \xF0\x9F\x98\x80",
    "\xff\xfe\xc3 bad utf8",
    "Black",
    "Blue",
    "#FF0000",
    "#00FF0080",
    "grad|Red",
    "tile|Blue",
    "%50",
    "DASH",
    "DOT",
    "DASHDOTDOT",
    "1;2;0.5",
    "http://example.com/a?b=c",
    "mailto:a@b.c",
    "script:app.alert('x');",
    "ref:here",
    "page:2",
    "page:#NEXT",
    "page:-1",
    "bookmark:@2",
    "layer:ON(L1) OFF(L2) TOGGLE(L1)",
    "file:other.pdf",
    "here",
    "L1",
    "L2",
    "L1,L2",
    "SCREEN",
    "PRINTER",
    "<b>bold <i>both</i></b> plain </b> <big>big",
    "b",
    "i",
    "big",
    "123456789012",
    "1234567",
    "12345-6789",
    "CODE-39 $%",
    "line one\nline two\r\nthree\tfour",
    "a b  c   d    e",
    "a.png",
    "a.bmp",
    "a.gif",
    "a.tga",
    "a.jpg",
    "a.eps",
    "a.wmf",
    "nom",
    "nom.sous",
    "Tpl|x",
    "(parens) \\back) (",
    "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"
    "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
};
// A Text byte below this count picks the text at that place; any higher byte starts a raw text.
constexpr int kTextCount = static_cast<int>(std::size(kTexts));

// Character sets first, then flags and numbers at the edges.
const int kInts[] = {
    161,   162,    186,   204,     238,     255,     256,   511,    1024,  4095,
    4096,  8191,   32767, 32768,   -32768,  65535,   65536, 1 << 20, INT_MAX, INT_MIN,
    -1000, 100000, 129,   130,     131,     133,     135,   240,    254,   4096 + 4 + 16,
};
// Thirty values, so of the 32 Int bytes 192-223, the last two wrap: byte 222 reads kInts[0] and
// 223 reads kInts[1].
constexpr int kIntCount = static_cast<int>(std::size(kInts));

// Scales and ratios first, then numbers at the edges and odd fractions.
const float kReals[] = {
    1,       2,        -1,     0.5f,    -0.5f,     0.001f,  1e-5f,    1e-30f,  1e30f,
    -1e30f,  1e38f,    -1e38f, FLT_MAX, FLT_MIN,   32767,   32768,    -32768,  40000,
    -40000,  14400,    1e9f,   NAN,     INFINITY,  -INFINITY, -0.0f,  0.0001f, 595,
    842,     1000,     100000, 2e7f,    4e7f,      0.55f,   360,      720,     -360,
    1e6f,    1e-7f,    3.3e-39f, 0.3333f, 99.999f, 12.5f,   -12.5f,   7.25f,   1e15f,
    -1e15f,  2.5f,     4e-45f, 1e20f,   -1e-20f,   123456.7f, 8.5e37f, -7.5f,  33,
    -33,     66,       150,    0.1f,    0.9f,      10.5f,   0.25f,    1.75f,   3.5f,
    512,     -512,     2048,   -2048,
};
// Sixty-seven values against the 96 Real bytes 160-255, so bytes from 227 on wrap: byte 227 reads
// kReals[0] again.
constexpr int kRealCount = static_cast<int>(std::size(kReals));

// The arguments of the calls, read from the input.
class Choices {
public:
    // Only the pointer is kept: the input bytes must outlive this object.
    Choices(const std::uint8_t* data, std::size_t size, bool trace)
        : mData(data), mSize(size), mTrace(trace)
    {
    }

    // True once every byte is read; calls may still read more, and each such byte is 0, so Int
    // gives -32, Real -100, Flag false and Text the first entry of kTexts.
    bool Done() const { return mAt >= mSize; }

    // The position moves only on a real byte, so reading past the end never overflows it.
    std::uint8_t Byte() { return mAt < mSize ? mData[mAt++] : 0; }

    // 0-191: -32 to 159; then values at the edges; then single bits.
    int Int()
    {
        const int b = Byte();
        // Worked through: byte 0 gives -32 and 191 gives 159; 200 gives kInts[8], 1024; 224 gives
        // 1 and 255 gives 1u << 31, which converts to INT_MIN.
        const int value = b < 192 ? b - 32 : b < 224 ? kInts[(b - 192) % kIntCount]
                                                     : static_cast<int>(1u << (b - 224));
        // Recorded as read, so the trace lists arguments in the order they were taken.
        Note(std::to_string(value));
        return value;
    }

    // 0-159: -100 to 536 in steps of 4; then values at the edges and odd fractions.
    float Real()
    {
        const int b = Byte();
        // Byte 0 gives -100, 25 gives 0 and 159 gives 536, all whole numbers.
        const float value =
            b < 160 ? static_cast<float>(b * 4 - 100) : kReals[(b - 160) % kRealCount];
        Note(std::to_string(value));
        return value;
    }

    bool Flag()
    {
        // Only the low bit counts: byte 2 reads false, byte 3 true.
        const bool value = (Byte() & 1) != 0;
        Note(value ? "true" : "false");
        return value;
    }

    // Below kTextCount: a text of kTexts; else a length byte and that many bytes, up to 63.
    std::string Text()
    {
        const int b = Byte();
        std::string value;
        if (b < kTextCount) {
            value = kTexts[b];
        } else {
            // The length takes one byte, modulo 64; bytes read past the end are 0, so a short
            // input yields a text ending in NUL characters.
            const int length = Byte() % 64;
            for (int i = 0; i < length; ++i)
                value += static_cast<char>(Byte());
        }
        // Quoted with no escaping: a traced text may hold quotes or newlines of its own.
        Note("\"" + value + "\"");
        return value;
    }

    std::vector<float> Reals()
    {
        // A count byte modulo 9, so from none to eight values, each read and noted as a Real.
        std::vector<float> values(Byte() % 9);
        for (float& v : values)
            v = Real();
        return values;
    }

    // Raw bytes, up to 255.
    pdf::Bytes Data()
    {
        // The length byte sets the size, 0 to 255, before the bytes are filled in.
        pdf::Bytes value(Byte());
        for (std::uint8_t& b : value)
            b = Byte();
        // Only the size is traced, not the bytes.
        Note(std::to_string(value.size()) + " bytes");
        return value;
    }

    // An argument of type T, read as its kind is.
    template <class T>
    T Next()
    {
        // Chosen at compile time from the parameter type; the static_assert depends on T, so it
        // fires only when a method has a parameter of some other kind.
        if constexpr (std::is_same_v<T, int>)
            return Int();
        else if constexpr (std::is_same_v<T, float>)
            return Real();
        else if constexpr (std::is_same_v<T, bool>)
            return Flag();
        else if constexpr (std::is_same_v<T, std::string>)
            return Text();
        else if constexpr (std::is_same_v<T, std::vector<float>>)
            return Reals();
        else if constexpr (std::is_same_v<T, pdf::Bytes>)
            return Data();
        else
            static_assert(sizeof(T) == 0, "an argument of a kind Choices does not read");
    }

    void Note(const std::string& argument)
    {
        // Arguments are gathered only while tracing, separated by commas.
        if (mTrace)
            mArguments += (mArguments.empty() ? "" : ", ") + argument;
    }
    // Empties the list as it returns it, so each traced line holds only the arguments of its own
    // call.
    std::string TakeArguments() { return std::exchange(mArguments, {}); }

private:
    const std::uint8_t* mData;
    std::size_t mSize;
    // The next byte to read; it never passes mSize.
    std::size_t mAt = 0;
    bool mTrace;
    // Arguments of the call running now, built by Note.
    std::string mArguments;
};

// Most significant byte first: 13 appends 00 00 00 0D.
void AppendBE(pdf::Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The low size bytes, least significant first: 54 with size 4 appends 36 00 00 00.
void AppendLE(pdf::Bytes& out, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void AppendChunk(pdf::Bytes& png, const char* type, pdf::Bytes body)
{
    // The length counts the body only.
    AppendBE(png, static_cast<std::uint32_t>(body.size()));
    // The checksum starts here, after the length, so it covers the type and the body.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    AppendBE(png, pdf::Crc32(std::span(png).subspan(start)));
}

// A sound 2 x 2 RGB PNG.
pdf::Bytes SmallPng()
{
    pdf::Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    AppendChunk(png, "IHDR", {0, 0, 0, 2, 0, 0, 0, 2, 8, 2, 0, 0, 0});
    pdf::Bytes rows = {0, 255, 0, 0, 0, 255, 0, 1, 0, 0, 255, 9, 9, 9};
    pdf::EncodeFlate(rows, 1);
    AppendChunk(png, "IDAT", rows);
    AppendChunk(png, "IEND", {});
    return png;
}

// A sound 2 x 2 BMP of 24 bits.
pdf::Bytes SmallBmp()
{
    pdf::Bytes bmp = {'B', 'M'};
    // The file size: the 54 header bytes plus the two rows of eight bytes appended in the loop
    // below.
    AppendLE(bmp, 54 + 16, 4);
    AppendLE(bmp, 0, 4);
    // Where the pixels begin: 2 + 3 x 4 + 3 x 4 + 2 x 2 + 6 x 4 = 54, the bytes appended before
    // the loop.
    AppendLE(bmp, 54, 4);
    AppendLE(bmp, 40, 4);
    AppendLE(bmp, 2, 4);
    AppendLE(bmp, 2, 4);
    AppendLE(bmp, 1, 2);
    AppendLE(bmp, 24, 2);
    for (int i = 0; i < 6; ++i)
        AppendLE(bmp, 0, 4);
    // Each row is eight bytes, a multiple of four.
    for (int row = 0; row < 2; ++row) {
        for (int b : {0, 0, 255, 255, 0, 0, 0, 0})
            bmp.push_back(static_cast<std::uint8_t>(b));
    }
    return bmp;
}

// A sound 1 x 1 GIF.
pdf::Bytes SmallGif()
{
    return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255, 255, 255, 0, 0, 0,
            '!', 0xF9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
}

// A sound 2 x 1 TGA of 24 bits.
pdf::Bytes SmallTga()
{
    pdf::Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0};
    for (int b : {255, 0, 0, 0, 255, 0})
        tga.push_back(static_cast<std::uint8_t>(b));
    return tga;
}

// What one input works with: the writer, its choices and the files it may name.
struct Run {
    // The single writer that every call of this input works on.
    pdf::Pagelith& w;
    // Shared by all calls, so each call reads on from where the one before stopped.
    Choices& in;
    // Paths that stay the same across calls, so a document that one call writes another can read.
    std::string docs[2];
    // A small text file that is valid to embed but is no font and no PDF.
    std::string attachment;

    // One of the two documents' files or a path that cannot be written (an empty one would
    // make a file of its own in the working folder).
    std::string DocPath()
    {
        // Byte modulo 3: 0 and 1 pick a document, traced as a or b, and 2 a path in a folder that
        // does not exist.
        const int b = in.Byte() % 3;
        std::string path = b < 2 ? docs[b] : "/no/such/folder/out.pdf";
        in.Note(b < 2 ? std::string(1, static_cast<char>('a' + b)) : "\"" + path + "\"");
        return path;
    }

    // A file to embed: a small one, the first document, or none.
    std::string FilePath()
    {
        const int b = in.Byte() % 3;
        // The first document may still be empty, or hold what this input wrote.
        std::string path = b == 0 ? attachment : b == 1 ? docs[0] : "/no/such/file.txt";
        in.Note("\"" + path + "\"");
        return path;
    }

    // A font file (the smallest at hand: embedding compresses it, slowly under the
    // sanitizers), a file that is no font, or none.
    std::string FontPath()
    {
        const int b = in.Byte() % 3;
        std::string path = b == 0   ? "/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf"
                           : b == 1 ? attachment
                                    : "/no/such/font.ttf";
        in.Note("\"" + path + "\"");
        return path;
    }

    // Four byte values in five give a valid image; the fifth reads raw bytes, so the decoders see
    // malformed data too.
    pdf::Bytes ImageData()
    {
        switch (in.Byte() % 5) {
        case 0:
            return SmallPng();
        case 1:
            return SmallBmp();
        case 2:
            return SmallGif();
        case 3:
            return SmallTga();
        default:
            return in.Data();
        }
    }
};

struct Call {
    // Printed when tracing.
    const char* name;
    // Reads its own arguments from the Run and makes the call.
    void (*run)(Run&);
};

// The arguments of a call, read in order (a braced list is evaluated left to right).
template <class R, class... Args>
std::tuple<std::decay_t<Args>...> ReadArguments(Choices& in, R (pdf::Pagelith::*)(Args...))
{
    // Elements in a braced list are evaluated in order, unlike function arguments, so the bytes
    // are read in parameter order; decay turns a const reference parameter into a value to hold.
    return {in.Next<std::decay_t<Args>>()...};
}

// The same for const methods, whose pointer type the first overload does not match.
template <class R, class... Args>
std::tuple<std::decay_t<Args>...> ReadArguments(Choices& in, R (pdf::Pagelith::*)(Args...) const)
{
    return {in.Next<std::decay_t<Args>>()...};
}

// A call all of whose arguments are of the kinds Choices reads.
template <auto method>
void Plain(Run& r)
{
    auto arguments = ReadArguments(r.in, method);
    // The arguments are passed as lvalues out of the tuple, so methods that return through
    // reference parameters bind to them.
    std::apply([&](auto&... a) { (r.w.*method)(a...); }, arguments);
}

// The choosing byte indexes this table modulo its size, so adding, removing or moving an entry
// changes what every saved input does.
const Call kCalls[] = {
    {"BeginDoc", [](Run& r) { std::string path = r.DocPath(); r.w.BeginDoc(path); }},
    {"EndDoc", Plain<&pdf::Pagelith::EndDoc>},
    {"BeginPage", Plain<&pdf::Pagelith::BeginPage>},
    {"EndPage", Plain<&pdf::Pagelith::EndPage>},
    {"BeginOnPage", Plain<&pdf::Pagelith::BeginOnPage>},
    {"EndOnPage", Plain<&pdf::Pagelith::EndOnPage>},
    {"Abort", Plain<&pdf::Pagelith::Abort>},
    {"Queries", [](Run& r) {
         // Results are discarded; only that each query returns or raises an Error is tried.
         r.w.FileSize();
         r.w.GetPage();
         r.w.GetPages();
         // Each Flag is read as its own statement, so the reads keep a fixed order.
         r.w.GetPageHeight(r.in.Flag());
         r.w.GetPageWidth(r.in.Flag());
         r.w.GetX();
         r.w.GetY();
         r.w.GetTextHeight();
         r.w.ErrNumber();
     }},
    {"SetColorFill", Plain<&pdf::Pagelith::SetColorFill>},
    {"SetColorLine", Plain<&pdf::Pagelith::SetColorLine>},
    {"SetColorText", Plain<&pdf::Pagelith::SetColorText>},
    {"SetCompression", Plain<&pdf::Pagelith::SetCompression>},
    {"SetDocProperty", Plain<&pdf::Pagelith::SetDocProperty>},
    {"SetLabel", Plain<&pdf::Pagelith::SetLabel>},
    {"SetMargins", Plain<&pdf::Pagelith::SetMargins>},
    {"SetMemoryUsage", Plain<&pdf::Pagelith::SetMemoryUsage>},
    {"SetPageTransition", Plain<&pdf::Pagelith::SetPageTransition>},
    {"SetPageView", Plain<&pdf::Pagelith::SetPageView>},
    {"SetPaperSize", Plain<&pdf::Pagelith::SetPaperSize>},
    {"SetPDFa", Plain<&pdf::Pagelith::SetPDFa>},
    {"SetPrecision", Plain<&pdf::Pagelith::SetPrecision>},
    {"SetScale", Plain<&pdf::Pagelith::SetScale>},
    {"SetViewerPreferences", Plain<&pdf::Pagelith::SetViewerPreferences>},
    {"SwapPages", Plain<&pdf::Pagelith::SwapPages>},
    {"DefineRef", Plain<&pdf::Pagelith::DefineRef>},
    {"LinkTo", Plain<&pdf::Pagelith::LinkTo>},
    {"AddBookmark", Plain<&pdf::Pagelith::AddBookmark>},
    {"DrawNote", Plain<&pdf::Pagelith::DrawNote>},
    {"DrawPlaceHolder", [](Run& r) {
         std::string text = r.in.Text();
         const int icon = r.in.Int();
         // For icons 512 to 515 a file path is put before the text with a bar; for others no byte
         // is spent on a path.
         if (icon >= 512 && icon <= 515)
             text = r.FilePath() + "|" + text;
         // Declarators are evaluated in order, so the four Reals are read left to right; within a
         // call's arguments the order would be unspecified.
         const float x = r.in.Real(), y = r.in.Real(), w = r.in.Real(), h = r.in.Real();
         // Only the final Int is read inside the call, the one read whose order needs no fixing.
         r.w.DrawPlaceHolder(text, icon, x, y, w, h, r.in.Int());
     }},
    {"AddAttach", [](Run& r) {
         // Path then name, in order as declarators; the third text is the only read inside the
         // call.
         const std::string path = r.FilePath(), name = r.in.Text();
         r.w.AddAttach(path, name, r.in.Text());
     }},
    {"DrawField", [](Run& r) {
         const std::string name = r.in.Text();
         // The remainder keeps the sign of an Int down to -32: -31 gives -7, so kind runs from -7
         // to 7.
         const int kind = r.in.Int() % 8;
         const float x = r.in.Real(), y = r.in.Real(), w = r.in.Real(), h = r.in.Real();
         const std::string value = r.in.Text(), option = r.in.Text(), tooltip = r.in.Text();
         r.w.DrawField(name, kind, x, y, w, h, value, option, tooltip, r.in.Int());
     }},
    {"OnFieldEvent", Plain<&pdf::Pagelith::OnFieldEvent>},
    {"OnDocEvent", Plain<&pdf::Pagelith::OnDocEvent>},
    {"DrawLine", Plain<&pdf::Pagelith::DrawLine>},
    {"DrawLineTo", Plain<&pdf::Pagelith::DrawLineTo>},
    {"DrawPolygon", Plain<&pdf::Pagelith::DrawPolygon>},
    {"DrawPolyline", Plain<&pdf::Pagelith::DrawPolyline>},
    {"DrawRect", Plain<&pdf::Pagelith::DrawRect>},
    {"SetXY", Plain<&pdf::Pagelith::SetXY>},
    {"SetFont", Plain<&pdf::Pagelith::SetFont>},
    {"SetFontSize", Plain<&pdf::Pagelith::SetFontSize>},
    {"SetAlpha", Plain<&pdf::Pagelith::SetAlpha>},
    {"SetAlphaFill", Plain<&pdf::Pagelith::SetAlphaFill>},
    {"SetAlphaLine", Plain<&pdf::Pagelith::SetAlphaLine>},
    {"SetBlend", Plain<&pdf::Pagelith::SetBlend>},
    {"SetLineStyle", Plain<&pdf::Pagelith::SetLineStyle>},
    {"SetLineWidth", Plain<&pdf::Pagelith::SetLineWidth>},
    {"SetDash", Plain<&pdf::Pagelith::SetDash>},
    {"AxisRotation", Plain<&pdf::Pagelith::AxisRotation>},
    {"AxisScaling", Plain<&pdf::Pagelith::AxisScaling>},
    {"AxisSkewing", Plain<&pdf::Pagelith::AxisSkewing>},
    {"AxisTranslation", Plain<&pdf::Pagelith::AxisTranslation>},
    {"BeginSpace", Plain<&pdf::Pagelith::BeginSpace>},
    {"EndSpace", Plain<&pdf::Pagelith::EndSpace>},
    {"MoveTo", Plain<&pdf::Pagelith::MoveTo>},
    {"SetCharSpacing", Plain<&pdf::Pagelith::SetCharSpacing>},
    {"SetWordSpacing", Plain<&pdf::Pagelith::SetWordSpacing>},
    {"SetTextHorizontalScaling", Plain<&pdf::Pagelith::SetTextHorizontalScaling>},
    {"SetTextMode", Plain<&pdf::Pagelith::SetTextMode>},
    {"SetBoxStyle", Plain<&pdf::Pagelith::SetBoxStyle>},
    {"SetTextTag", Plain<&pdf::Pagelith::SetTextTag>},
    {"AddFont", [](Run& r) {
         // Path before name, then the flag, each read in its own step.
         const std::string path = r.FontPath(), name = r.in.Text();
         const bool embed = r.in.Flag();
         r.w.AddFont(path, name, embed, r.in.Int());
     }},
    {"GetTextWidth", Plain<&pdf::Pagelith::GetTextWidth>},
    {"SetProtection", Plain<&pdf::Pagelith::SetProtection>},
    {"DrawText", Plain<&pdf::Pagelith::DrawText>},
    {"DrawTextBox", Plain<&pdf::Pagelith::DrawTextBox>},
    {"DrawTextRich", Plain<&pdf::Pagelith::DrawTextRich>},
    {"DrawBarCode", Plain<&pdf::Pagelith::DrawBarCode>},
    {"WriteText", Plain<&pdf::Pagelith::WriteText>},
    {"WriteTextLn", Plain<&pdf::Pagelith::WriteTextLn>},
    {"DrawTextCircular", Plain<&pdf::Pagelith::DrawTextCircular>},
    {"AddGradient", Plain<&pdf::Pagelith::AddGradient>},
    {"BeginTiling", Plain<&pdf::Pagelith::BeginTiling>},
    {"EndTiling", Plain<&pdf::Pagelith::EndTiling>},
    {"DrawArc", Plain<&pdf::Pagelith::DrawArc>},
    {"DrawCurve", Plain<&pdf::Pagelith::DrawCurve>},
    {"DrawEllipse", Plain<&pdf::Pagelith::DrawEllipse>},
    {"DrawCircle", Plain<&pdf::Pagelith::DrawCircle>},
    {"BeginTable", Plain<&pdf::Pagelith::BeginTable>},
    {"TableCell", Plain<&pdf::Pagelith::TableCell>},
    {"TableRowHeight", Plain<&pdf::Pagelith::TableRowHeight>},
    {"EndTable", Plain<&pdf::Pagelith::EndTable>},
    {"AddImage", [](Run& r) {
         const std::string name = r.in.Text();
         // Read after the name and before the frame, which fixes which bytes each takes.
         const pdf::Bytes data = r.ImageData();
         const int frame = r.in.Int();
         r.w.AddImage(name, data, frame, r.in.Text());
     }},
    {"DrawImage", Plain<&pdf::Pagelith::DrawImage>},
    {"AddImagePattern", Plain<&pdf::Pagelith::AddImagePattern>},
    {"BeginObject", Plain<&pdf::Pagelith::BeginObject>},
    {"EndObject", Plain<&pdf::Pagelith::EndObject>},
    {"DrawObject", Plain<&pdf::Pagelith::DrawObject>},
    {"BeginLayer", Plain<&pdf::Pagelith::BeginLayer>},
    {"EndLayer", Plain<&pdf::Pagelith::EndLayer>},
    {"BeginConditionalLayer", Plain<&pdf::Pagelith::BeginConditionalLayer>},
    {"EndConditionalLayer", Plain<&pdf::Pagelith::EndConditionalLayer>},
    {"GetInfo", [](Run& r) {
         std::string title, subject, author;
         int encrypted = 0, pdfa = 0, version = 0;
         // DocPath is the only read in this call, so its order needs no fixing.
         r.w.GetInfo(r.DocPath(), title, subject, author, encrypted, pdfa, version);
     }},
    {"GetInfoPage", [](Run& r) {
         float width = 0, height = 0;
         int rotation = 0;
         // The path is read first, then the page number within the call.
         const std::string path = r.DocPath();
         r.w.GetInfoPage(path, r.in.Int(), width, height, rotation);
     }},
    {"GetContentPage", [](Run& r) {
         const std::string path = r.DocPath();
         r.w.GetContentPage(path, r.in.Int());
     }},
    {"ImportPage", [](Run& r) {
         const std::string path = r.DocPath();
         const int page = r.in.Int();
         // Read one by one in order, the last Real inside the call as the only read there.
         const float x = r.in.Real(), y = r.in.Real(), w = r.in.Real();
         r.w.ImportPage(path, page, x, y, w, r.in.Real());
     }},
};
// The divisor of the choosing byte.
constexpr int kCallCount = static_cast<int>(std::size(kCalls));

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The files outlive each input; only their contents are reset below.
    static fuzzing::MemoryFile first("quorvane-fuzz-writer-a");
    static fuzzing::MemoryFile second("quorvane-fuzz-writer-b");
    static fuzzing::MemoryFile attachment("quorvane-fuzz-writer-attachment");
    static const bool trace = std::getenv("WRITER_CALLS_TRACE") != nullptr;
    // Both documents start empty on each input, so what one input wrote never changes what the
    // next one reads.
    first.Fill(nullptr, 0);
    second.Fill(nullptr, 0);
    static const std::uint8_t kAttached[] = "attached text\n";
    // The size drops the array's terminating NUL.
    attachment.Fill(kAttached, sizeof kAttached - 1);

    // A new writer on each input, so nothing carries over from the input before.
    const auto pinned = fuzzing::PinnedWriter();
    pdf::Pagelith& writer = *pinned;
    Choices in(data, size, trace);
    // The paths are taken once and used by every call of this input.
    Run run{writer, in, {first.Path(), second.Path()}, attachment.Path()};
    // Stops at the cap or when the bytes run out; a call may still read past the end, its missing
    // bytes reading as 0.
    for (int calls = 0; calls < kMaxCalls && !in.Done(); ++calls) {
        const Call& call = kCalls[in.Byte() % kCallCount];
        if (trace)
            std::fprintf(stderr, "%s", call.name);
        std::string outcome;
        try {
            call.run(run);
        } catch (const pdf::Error& error) {
            // Only pdf::Error is caught; any other exception leaves this function, and the fuzzer
            // reports it.
            outcome = " -> error " + std::to_string(error.Number());
        }
        if (trace)
            std::fprintf(stderr, "(%s)%s\n", in.TakeArguments().c_str(), outcome.c_str());
    }
    return 0;
}
