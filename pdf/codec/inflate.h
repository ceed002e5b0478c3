// FlateDecode decoder: the Deflate data of a zlib stream back into bytes.
#pragma once

#include "pdf/codec/filters.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>

namespace pdf {

inline constexpr std::size_t kNoOutputCap = std::numeric_limits<std::size_t>::max();

// Whether two bytes are a zlib header that zlib itself accepts: Deflate, a window of at most
// 32 KB, no preset dictionary, and the header check.
constexpr bool IsZlibHeader(std::uint8_t first, std::uint8_t second)
{
    return (first & 0x0F) == 8 && (first >> 4) <= 7 && (second & 0x20) == 0 && ((first << 8) | second) % 31 == 0;
}

// Lenient decoding takes what other producers' files hold and readers mostly show: a
// stored block whose length check fails is copied all the same, a block of the reserved
// type adds nothing unless it comes first, a dynamic block may give lengths to the 287th and 288th literal/length
// and the 31st and 32nd distance symbols, distance symbols 30 and 31 reach back past 32 KB,
// and a distance code may be incomplete.  Strict decoding refuses all of these (a distance
// code of a single one-bit code aside), as the common readers do: data that we pass on
// undecoded must decode there.
enum class InflateRules { Lenient, Strict };

// Decodes Deflate data (a zlib stream without its two header bytes) up to and including
// the block marked final; whatever follows it, the Adler-32 trailer included, is not read.
// Gives at most `outputCap` bytes: a stream that would decode to more (a decompression
// bomb) fails like a corrupt one.  Throws Error number 9 (err::kSubscriptOutOfRange) on
// truncated or corrupt data, never reading or writing outside its buffers.
Bytes Inflate(std::span<const std::uint8_t> data, std::size_t outputCap = kNoOutputCap,
              InflateRules rules = InflateRules::Lenient);

// What Inflate gives, and how many bytes of its input the stream took: those up to the
// byte the final block ends in, so that the Adler-32 trailer follows them.
struct InflatedStream {
    Bytes Data;
    std::size_t Used = 0;
};

InflatedStream InflateStream(std::span<const std::uint8_t> data,
                             std::size_t outputCap = kNoOutputCap,
                             InflateRules rules = InflateRules::Lenient);

// What strict Inflate decodes of data that may be damaged part way: the bytes decoded before
// the damage, as the common readers keep them, and whether the data decoded whole, to their
// end: through the final block, with nothing after it but the four bytes of the zlib
// checksum and white space, or with a checksum that agrees.  A checksum that alone disagrees
// leaves the data whole, as every reader keeps them.  Of data not whole, whether they ran
// out before the final block with no code found corrupt, as data cut short do.  Data that
// would decode past `outputCap` fails as it does in Inflate.
struct PartlyInflated {
    Bytes Data;
    bool Whole = true;
    bool RanOut = false;
};

PartlyInflated InflatePartly(std::span<const std::uint8_t> data, std::size_t outputCap = kNoOutputCap);

// Decodes as Inflate does, with no cap, handing the bytes to `take` in order a piece at a
// time: only the window a match may reach back into is held, however long the stream.
using InflatedPiece = std::function<void(std::span<const std::uint8_t> piece)>;
void InflatePieces(std::span<const std::uint8_t> data, const InflatedPiece& take,
                   InflateRules rules = InflateRules::Lenient);

}  // namespace pdf
