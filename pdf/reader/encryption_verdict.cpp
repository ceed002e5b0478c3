// The verdict on a source file's encryption, and the judges of stream data that tell
// ciphertext from what each filter writes.
#include <algorithm>
#include <span>
#include <string>

#include "pdf/codec/inflate.h"
#include "pdf/core/error.h"
#include "pdf/reader/encryption_verdict.h"
#include "pdf/reader/lexer.h"
#include "pdf/reader/stream_filters.h"

namespace pdf {

namespace {

// Of a file that no trailer describes, this many streams are judged, each in its first bytes.
constexpr int kStreamsJudged = 4;
constexpr std::int64_t kStreamBytesChecked = 64 << 10;
// Fewer Flate bytes than this, cut by the file's end, prove no stream plain: one enciphered
// stream in five decodes as Deflate data as far as its first ten bytes go, one in seventy its
// first 32.
constexpr std::size_t kFewestBytesJudged = 32;
// Data written as text are judged by their first bytes: ciphertext holds at most an eighth of
// them from the text's alphabet once in about 10,000 times, and fewer than 8 bytes tell nothing.
constexpr std::size_t kTextBytesJudged = 16;
constexpr std::size_t kFewestTextBytes = 8;
// LZW codes looked at: ciphertext names a code the table does not hold within a few.
constexpr std::int64_t kLzwBytesChecked = 64;

enum class Verdict { kPlain, kEnciphered, kUnknown };

// Whether Deflate data decode as far as they go, from their start or past a damaged zlib
// header: to their end, or to where they were cut.  Enciphered bytes fail on a code soon.
bool DecodesAsDeflate(std::span<const std::uint8_t> data)
{
    for (const std::size_t skip : {std::size_t{0}, std::size_t{2}}) {
        try {
            const PartlyInflated inflated =
                InflatePartly(data.subspan(std::min(skip, data.size())), kStreamBytesChecked * 16);
            if (inflated.Whole || inflated.RanOut)
                return true;
        } catch (const Error&) {
            return true;  // past the cap, still decoding
        }
    }
    return false;
}

std::span<const std::uint8_t> AsBytes(const std::string& data)
{
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

// RC4 and AES data begin with no zlib header, as every Flate stream's data do, and do not
// decode as Deflate data, where those of a plain file that lost their header (raw Deflate, a
// damaged first byte) still do.  Data behind a header are taken as plain, however damaged: a
// header zlib accepts begins one enciphered stream in about 2,000, while the first codes of a
// plain stream may be what was damaged.
Verdict JudgeFlate(SourceFile& file, std::int64_t start, std::int64_t length)
{
    const std::string head = file.ReadAt(start, std::min<std::int64_t>(length, 2));
    if (head.size() < 2)
        return Verdict::kUnknown;
    if (IsZlibHeader(static_cast<std::uint8_t>(head[0]), static_cast<std::uint8_t>(head[1])))
        return Verdict::kPlain;
    const std::string data = file.ReadAt(start, std::min(length, kStreamBytesChecked));
    file.Charge(static_cast<std::int64_t>(data.size()));
    const bool deflate = DecodesAsDeflate(AsBytes(data));
    // Enciphered bytes cut off after a few decode as far as they go as often as not: such a
    // stream tells nothing either way.
    if (deflate && data.size() < kFewestBytesJudged && static_cast<std::int64_t>(data.size()) < length)
        return Verdict::kUnknown;
    return deflate ? Verdict::kPlain : Verdict::kEnciphered;
}

bool IsTextByte(char c)
{
    return (c >= 0x20 && c <= 0x7e) || IsWhite(c);
}

bool IsHexByte(char c)
{
    return IsWhite(c) || c == '>' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsAscii85Byte(char c)
{
    return IsWhite(c) || (c >= '!' && c <= 'u') || c == 'z' || c == '~';
}

// Data a filter writes in an alphabet of text, judged by their first bytes.
Verdict JudgeAlphabet(SourceFile& file, std::int64_t start, std::int64_t length, bool (*inAlphabet)(char))
{
    const std::string head = file.ReadAt(start, std::min<std::int64_t>(length, kTextBytesJudged));
    if (head.size() < kFewestTextBytes)
        return Verdict::kUnknown;
    const auto foreign = static_cast<std::size_t>(std::count_if(head.begin(), head.end(), [&](char c) { return !inAlphabet(c); }));
    return foreign * 8 <= head.size() ? Verdict::kPlain : Verdict::kEnciphered;
}

// LZW data name, code after code, only codes their table holds.
Verdict JudgeLzw(SourceFile& file, std::int64_t start, std::int64_t length)
{
    const std::string head = file.ReadAt(start, std::min(length, kLzwBytesChecked));
    if (head.size() < kFewestTextBytes)
        return Verdict::kUnknown;
    try {
        DecodeLZW(Bytes(head.begin(), head.end()), true, kStreamBytesChecked * 16);
    } catch (const Error&) {
        return Verdict::kEnciphered;
    }
    return Verdict::kPlain;
}

// JPEG data begin with their start-of-image marker, JPEG 2000 data with their signature box
// or their codestream's first marker.
Verdict JudgeImageSignature(SourceFile& file, std::int64_t start, std::int64_t length, bool jpeg2000)
{
    const std::string head = file.ReadAt(start, std::min<std::int64_t>(length, 12));
    if (head.size() < 4)
        return Verdict::kUnknown;
    const bool marked = jpeg2000 ? head.starts_with("\xff\x4f\xff\x51") ||
                                        (head.size() == 12 && head == std::string("\0\0\0\x0cjP  \r\n\x87\n", 12))
                                  : head.starts_with("\xff\xd8");
    return marked ? Verdict::kPlain : Verdict::kEnciphered;
}

// A stream written as text: page content and forms, object streams, metadata and CMaps, as
// their dictionary shows; not images, font programs, ICC profiles, functions, shadings or
// embedded files, whose plain data may be any bytes, nor cross-reference streams, which are
// never enciphered.
bool IsTextStream(const Value& dictionary)
{
    const Value& type = dictionary.Get("Type");
    if (type.IsName("ObjStm") || type.IsName("Metadata") || type.IsName("CMap"))
        return true;
    const Value& subtype = dictionary.Get("Subtype");
    if ((!subtype.Is(Value::kNull) && !subtype.IsName("Form")) ||
        (!type.Is(Value::kNull) && !type.IsName("XObject") && !type.IsName("Pattern")))
        return false;
    for (const char* key : {"Length1", "Length2", "Length3", "N", "FunctionType", "ShadingType", "Width"}) {
        if (dictionary.Has(key))
            return false;
    }
    return true;
}

Verdict JudgeStream(SourceFile& file, std::int64_t start, std::int64_t length, const Value& dictionary)
{
    const Value& filter = dictionary.Get("Filter");
    const Value& first = filter.Items().empty() ? filter : filter.Items().front();
    if (first.Is(Value::kNull))
        return IsTextStream(dictionary) ? JudgeAlphabet(file, start, length, IsTextByte) : Verdict::kUnknown;
    if (first.IsName("FlateDecode"))
        return JudgeFlate(file, start, length);
    if (first.IsName("ASCIIHexDecode"))
        return JudgeAlphabet(file, start, length, IsHexByte);
    if (first.IsName("ASCII85Decode"))
        return JudgeAlphabet(file, start, length, IsAscii85Byte);
    if (first.IsName("LZWDecode"))
        return JudgeLzw(file, start, length);
    if (first.IsName("DCTDecode") || first.IsName("JPXDecode"))
        return JudgeImageSignature(file, start, length, first.IsName("JPXDecode"));
    // Run-length, fax and JBIG2 data may be any bytes.
    return Verdict::kUnknown;
}

}  // namespace

void EncryptionSigns::NoteStreamData(SourceFile& file, std::int64_t start, std::int64_t length, const Value& dictionary)
{
    if (streamsJudged == kStreamsJudged)
        return;
    const Verdict verdict = JudgeStream(file, start, length, dictionary);
    if (verdict == Verdict::kUnknown)
        return;
    ++streamsJudged;
    if (verdict == Verdict::kEnciphered)
        ++encipheredStreams;
}

bool IsEncrypted(const EncryptionSigns& signs)
{
    return signs.trailerNamesEncryption || signs.encryptionDictionary || signs.LooksEnciphered();
}

}  // namespace pdf
