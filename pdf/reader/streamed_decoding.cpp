/*
 * Hands decoded stream data to a caller in pieces of at most kPieceBytes. Flate-only streams
 * without a predictor are inflated piece by piece, each piece checked against kMaxDecodedBytes and
 * charged to the budget before it is handed on. Every other stream is first decoded whole by
 * DecodeStored, or taken as stored when unfiltered, and then cut into pieces.
 */
#include "pdf/reader/streamed_decoding.h"

#include <algorithm>
#include <span>

#include "pdf/codec/inflate.h"
#include "pdf/reader/stream_data.h"

namespace pdf {

namespace {

// Each piece is 262144 bytes.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

// Flate alone, without a predictor: what can be decoded as it is handed over.
bool FlateAlone(const Value& filter, const Value& decodeParms)
{
    const bool flate = filter.IsName("FlateDecode") ||
                       (filter.Items().size() == 1 && filter.Items()[0].IsName("FlateDecode"));
    const Value& parms = decodeParms.Items().size() == 1 ? decodeParms.Items()[0] : decodeParms;
    // A Predictor of 2 or more excludes this path, since only DecodeStored's path applies
    // Unpredict.
    return flate && !(parms.Get("Predictor").Number() >= 2);
}

}  // namespace

void DecodeInPieces(const Bytes& stored, const Value& filter, const Value& decodeParms, SourceFile& budget,
                    const std::function<void(std::string_view piece)>& take)
{
    const auto handOver = [&](std::span<const std::uint8_t> data) {
        // 600000 bytes go out as 262144, 262144 and 75712.
        for (std::size_t at = 0; at < data.size(); at += kPieceBytes)
            take(std::string_view(reinterpret_cast<const char*>(data.data()) + at, std::min(kPieceBytes, data.size() - at)));
    };
    // Empty data takes the whole path, where DecodeOne returns nothing for empty Flate data
    // instead of failing on the missing zlib header.
    if (!FlateAlone(filter, decodeParms) || stored.empty()) {
        handOver(filter.Is(Value::kNull) ? stored : DecodeStored(stored, filter, decodeParms, budget));
        return;
    }
    std::size_t decoded = 0;
    InflatePieces(DeflateData(stored), [&](std::span<const std::uint8_t> piece) {
        decoded += piece.size();
        // The running total is held to kMaxDecodedBytes, the same default cap DecodeStored uses.
        // Pieces handed over before the limit or the budget throws have already reached `take`.
        if (decoded > kMaxDecodedBytes)
            ThrowLimitReached(kMaxDecodedBytes);
        budget.Charge(static_cast<std::int64_t>(piece.size()));
        handOver(piece);
    });
}

}  // namespace pdf
