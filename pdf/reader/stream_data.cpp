/*
 * Finds where stream data ends when its "endstream" is not where /Length says, and decodes stored
 * stream data through its chain of filters. DataEndInFile reads the file in growing chunks and
 * hands each to DataEndIn, which returns the first "endstream", or the header of the next object
 * when the keyword is lost. DecodeStored runs DecodeOne once per filter, capping each result by
 * both the stream's cap and what the shared budget has left, and charging the budget after each
 * pass. Flate and LZW output then goes through Unpredict, which undoes a PNG or TIFF predictor.
 */
#include "pdf/reader/stream_data.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

#include "pdf/codec/inflate.h"
#include "pdf/core/error.h"
#include "pdf/reader/lexer.h"
#include "pdf/reader/source_records.h"
#include "pdf/reader/stream_filters.h"

namespace pdf {

namespace {

// The file is searched a piece at a time, each twice as long as the one before up to the
// largest, and beginning where a header cut by the end of the one before can begin.
constexpr std::int64_t kFirstSearchChunk = 4096;
// Chunks run 4096, 8192, 16384 and so on, doubling until they reach 1048576 bytes, then stay at
// that size.
constexpr std::int64_t kLargestSearchChunk = 1 << 20;

}  // namespace

std::size_t StreamDataStart(std::string_view bytes, std::size_t keyword)
{
    // For "stream  \r\nX" with `keyword` 6, the spaces take `start` to 8, and the CR LF gives 10,
    // the offset of X. A lone LF, a lone CR or any other byte is passed as one.
    std::size_t start = keyword;
    while (start < bytes.size() && bytes[start] == ' ')
        ++start;
    const std::string_view lineEnd = start < bytes.size() ? bytes.substr(start, 2) : std::string_view();
    return start + (lineEnd == "\r\n" ? 2 : 1);
}

// "endstream" is looked for only up to each "obj" in turn, so that the bytes up to the next
// object's header are searched once: a file whose streams all lack it costs what it holds.
std::size_t DataEndIn(std::string_view bytes, std::size_t from)
{
    constexpr std::string_view kKeyword = "endstream";
    std::size_t searched = from;
    for (std::size_t at = bytes.find("obj", from); at != std::string_view::npos; at = bytes.find("obj", at + 3)) {
        // The search is bounded at `at` + 8, so only an "endstream" beginning before this "obj"
        // counts. It starts from `searched`, so each stretch of bytes is scanned about once.
        const std::size_t keyword =
            bytes.substr(0, std::min(bytes.size(), at + kKeyword.size() - 1)).find(kKeyword, searched);
        if (keyword != std::string_view::npos)
            return keyword;
        // Nothing ends before this "obj", so the next search starts here.
        searched = at;
        const ObjectHeader header = ObjectHeaderBefore(bytes, at);
        // An "obj" inside the data itself is skipped unless a plausible object number stands
        // before it, at or after `from`, at the start of a line.
        if (header.number > 0 && header.number <= kMaxObjectNumber && header.start > 0 && header.start >= from &&
            (bytes[header.start - 1] == '\n' || bytes[header.start - 1] == '\r'))
            return header.start;
    }
    // Past the last "obj" only the keyword can end the data.
    return bytes.find(kKeyword, searched);
}

std::int64_t DataEndInFile(SourceFile& file, std::int64_t start, std::int64_t from)
{
    for (std::int64_t chunk = kFirstSearchChunk; from < file.Size();
         from += chunk, chunk = std::min(chunk * 2, kLargestSearchChunk)) {
        // The read begins up to kObjectHeaderReach bytes before `from`, but never before `start`,
        // so a header cut by the end of the last chunk is read whole. DataEndIn's offsets are
        // relative to `at`, which is why `at` is added back.
        const std::int64_t at = std::max(start, from - static_cast<std::int64_t>(kObjectHeaderReach));
        const std::string bytes = file.ReadAt(at, from - at + chunk);
        if (const std::size_t end = DataEndIn(bytes, 0); end != std::string::npos)
            return at + static_cast<std::int64_t>(end);
    }
    // With no end found, the data runs to the end of the file.
    return file.Size();
}

void ThrowLimitReached(std::size_t limit)
{
    throw Error(err::kOutOfMemory, "Decoded stream data passes the limit of " + std::to_string(limit) + " bytes");
}

std::span<const std::uint8_t> DeflateData(const Bytes& stored)
{
    if (stored.size() < 2)
        throw Error(err::kSubscriptOutOfRange, "Subscript out of range");
    // The two skipped bytes are taken as the zlib header and not checked.
    return std::span<const std::uint8_t>(stored).subspan(2);
}

Bytes InflateStored(const Bytes& stored, std::size_t cap)
{
    return Inflate(DeflateData(stored), cap);
}

namespace {

// The items of an array, or the value alone when it is no array.
std::vector<Value> Elements(const Value& value)
{
    return value.Is(Value::kArray) ? value.Items() : std::vector<Value>{value};
}

int ParmValue(const Value& parms, std::string_view key, int absent)
{
    const Value& value = parms.Get(key);
    return value.IsNumber() ? WholeNumber(value.Number()) : absent;
}

Bytes DecodeOne(const Bytes& data, const Value& filter, const Value& parms, std::size_t cap, bool* whole)
{
    // An empty stream holds nothing, not even a zlib header to be cut short.
    if (filter.IsName("FlateDecode") && data.empty())
        return {};
    // `whole` is only ever cleared, never set again, so one damaged Flate stage anywhere in the
    // chain leaves it false.
    if (filter.IsName("FlateDecode") && whole != nullptr) {
        PartlyInflated inflated = InflatePartly(DeflateData(data), cap);
        *whole = *whole && inflated.Whole;
        return Unpredict(std::move(inflated.Data), parms);
    }
    if (filter.IsName("FlateDecode"))
        return Unpredict(InflateStored(data, cap), parms);
    // EarlyChange defaults to 1, and any value but 0 counts as true. Like Flate, LZW output is
    // unpredicted, while the ASCII and run-length filters are not.
    if (filter.IsName("LZWDecode"))
        return Unpredict(DecodeLZW(data, ParmValue(parms, "EarlyChange", 1) != 0, cap), parms);
    if (filter.IsName("ASCIIHexDecode"))
        return DecodeASCIIHex(data, cap);
    if (filter.IsName("ASCII85Decode"))
        return DecodeASCII85(data, cap);
    if (filter.IsName("RunLengthDecode"))
        return DecodeRunLength(data, cap);
    throw Error(err::kInvalidFileFormat, "Stream data with the filter " + Serialise(filter) +
                                             ", which cannot be decoded");
}

}  // namespace

Bytes DecodeStored(const Bytes& stored, const Value& filter, const Value& decodeParms,
                   SourceFile& budget, std::size_t cap, bool* whole)
{
    // Without a filter only the stream's cap applies to the stored bytes.
    if (filter.Is(Value::kNull)) {
        if (stored.size() > cap)
            ThrowLimitReached(cap);
        return stored;
    }
    const std::vector<Value> filters = Elements(filter);
    if (filters.size() > kMaxFilters)
        throw Error(err::kInvalidFileFormat, "Stream data under " + std::to_string(filters.size()) +
                                                 " filters, more than " + std::to_string(kMaxFilters));
    std::vector<Value> parms = Elements(decodeParms);
    // Filters without their own parameters get null Values, and surplus parameter entries are
    // dropped.
    parms.resize(filters.size());
    Bytes data = stored;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const auto left = static_cast<std::uint64_t>(budget.Remaining());
        // Each stage's cap is the smaller of `cap` and the budget left: with 256 MiB allowed but
        // 10 MiB left, the stage may give 10 MiB.
        data = DecodeOne(data, filters[i], parms[i], static_cast<std::size_t>(std::min<std::uint64_t>(cap, left)),
                         whole);
        // Each stage's output is charged, intermediate ones included, so a three-filter chain pays
        // for all three.
        budget.Charge(static_cast<std::int64_t>(data.size()));
    }
    return data;
}

Bytes UnpredictPng(const Bytes& data, std::size_t pixelBytes, std::size_t columns)
{
    // `columns` here is bytes per row, and the extra byte is the row's filter type.
    const std::size_t stride = columns + 1;
    Bytes out;
    if (data.size() < stride)
        return out;
    out.reserve(data.size() / stride * columns);
    // The first row predicts from a row of zeros.
    Bytes above(columns, 0);
    for (std::size_t row = 0; (row + 1) * stride <= data.size(); ++row) {
        const std::uint8_t* in = data.data() + row * stride;
        Bytes line(columns, 0);
        // A row with an unknown filter type comes out as zeros.
        for (std::size_t i = 0; i < columns && in[0] <= 4; ++i) {
            const int a = i >= pixelBytes ? line[i - pixelBytes] : 0;
            const int b = above[i];
            // `a` is the byte one pixel to the left, `b` the byte above and `c` the byte
            // above-left; any of these outside the row counts as 0.
            const int c = i >= pixelBytes ? above[i - pixelBytes] : 0;
            int predictor = 0;
            switch (in[0]) {
            case 1: predictor = a; break;
            case 2: predictor = b; break;
            case 3: predictor = (a + b) / 2; break;
            case 4: {
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                // Paeth breaks ties in the order a, b, c. With a=10, b=20, c=15, p=15 gives pa=5,
                // pb=5 and pc=0, so c is chosen.
                predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default: break;
            }
            // The sum wraps modulo 256.
            line[i] = static_cast<std::uint8_t>(in[1 + i] + predictor);
        }
        out.insert(out.end(), line.begin(), line.end());
        above = std::move(line);
    }
    return out;
}


namespace {

// TIFF predictor 2 on 8-bit components: each adds the same component of the pixel before.
Bytes UnpredictTiff(Bytes data, std::size_t colors, std::size_t rowBytes)
{
    // The first pixel of each row is left as stored, and a trailing partial row is not changed.
    for (std::size_t row = 0; row + rowBytes <= data.size(); row += rowBytes) {
        for (std::size_t i = colors; i < rowBytes; ++i)
            data[row + i] = static_cast<std::uint8_t>(data[row + i] + data[row + i - colors]);
    }
    return data;
}

}  // namespace

Bytes Unpredict(Bytes data, const Value& decodeParms)
{
    const int predictor = ParmValue(decodeParms, "Predictor", 1);
    const int colors = ParmValue(decodeParms, "Colors", 1);
    const int bits = ParmValue(decodeParms, "BitsPerComponent", 8);
    const int columns = ParmValue(decodeParms, "Columns", 1);
    // Missing parameters take their defaults, and any value out of range leaves the data as
    // decoded.
    if (predictor < 2 || colors < 1 || colors > 32 || bits < 1 || bits > 16 || columns < 1 ||
        columns > (1 << 24))
        return data;
    const std::size_t pixelBits = static_cast<std::size_t>(colors) * static_cast<std::size_t>(bits);
    // With 3 colours, 8 bits and 100 columns: pixelBits is 24, rowBytes is 300, and PNG's
    // pixelBytes is 3. With 1 bit, 1 colour and 10 columns, rowBytes is 2 and pixelBytes is 1.
    const std::size_t rowBytes = (pixelBits * static_cast<std::size_t>(columns) + 7) / 8;
    // Any value from 10 up means PNG, and each row's own type byte then picks its filter.
    if (predictor >= 10)
        return UnpredictPng(data, (pixelBits + 7) / 8, rowBytes);
    // TIFF prediction is undone only for 8-bit components; other depths come back unchanged.
    if (predictor == 2 && bits == 8)
        return UnpredictTiff(std::move(data), static_cast<std::size_t>(colors), rowBytes);
    return data;
}

}  // namespace pdf
