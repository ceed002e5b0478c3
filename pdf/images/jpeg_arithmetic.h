// The arithmetic (QM) decoder of JPEG scans, as readers run it: decisions are decoded from
// adaptive statistics, bytes are fetched only as the decoder's register needs them, and a
// marker met inside the data is taken as zeros until the scan ends.
#pragma once

#include <array>
#include <cstdint>

#include "pdf/codec/filters.h"

namespace pdf {

// The conditioning that DAC segments set, by table: a DC table's bounds L and U (the
// defaults 0 and 1) and an AC table's K (5).  Every start of image sets the defaults.
struct ArithmeticConditioning {
    std::array<std::uint8_t, 16> DcLower{};
    std::array<std::uint8_t, 16> DcUpper = Filled(1);
    std::array<std::uint8_t, 16> AcLimit = Filled(5);

private:
    static constexpr std::array<std::uint8_t, 16> Filled(std::uint8_t value)
    {
        std::array<std::uint8_t, 16> values{};
        values.fill(value);
        return values;
    }
};

class ArithmeticDecoder {
public:
    // A state of the fixed estimate of one half, which never changes.
    static constexpr std::uint8_t kFixedState = 113;

    ArithmeticDecoder(const Bytes& data, std::size_t at) : mData(data) { Start(at); }

    // The decoder starts afresh at `at`: a scan's data, or those after a restart marker.
    void Start(std::size_t at);
    // One decision, with the statistics bin `state` (its index and, in bit 7, its more
    // probable symbol), which it updates.
    int Decode(std::uint8_t& state);

    // The decisions decoded so far.
    std::int64_t Decisions() const { return mDecisions; }
    // The marker met inside the data, or none yet; where the next byte would be fetched.
    bool MetMarker() const { return mMarker != kNone; }
    std::size_t Marker() const { return mMarker; }
    std::size_t Next() const { return mAt; }

private:
    static constexpr std::size_t kNone = SIZE_MAX;

    int FetchByte();

    const Bytes& mData;
    std::size_t mAt = 0;
    std::size_t mMarker = kNone;  // its last 0xFF
    std::int64_t mC = 0;
    std::int64_t mA = 0;
    int mCt = 0;
    std::int64_t mDecisions = 0;
};

}  // namespace pdf
