// Arithmetic-coded JPEG scans decoded as readers decode them (ITU-T T.81, annexes D and F),
// their decisions only: readers warn of a value whose magnitude or position overflows, and
// of bytes that the decoder left unfetched before a restart marker or the scan's end.
#include "pdf/images/jpeg_arithmetic.h"

#include "pdf/images/byte_reader.h"
#include "pdf/images/jpeg_scans.h"

namespace pdf {

namespace {

// The probability estimation of T.81 table D.2, by state: Qe, the next state after a less
// probable symbol (LPS) and after a more probable one (MPS), and whether an LPS exchanges
// the two symbols; a last state holds the fixed estimate of one half.
struct Estimate {
    std::uint16_t Qe;
    std::uint8_t NextLps;
    std::uint8_t NextMps;
    bool Switch;
};

constexpr Estimate kEstimates[114] = {
    {0x5a1d, 1, 1, true},     {0x2586, 14, 2, false},   {0x1114, 16, 3, false},
    {0x080b, 18, 4, false},   {0x03d8, 20, 5, false},   {0x01da, 23, 6, false},
    {0x00e5, 25, 7, false},   {0x006f, 28, 8, false},   {0x0036, 30, 9, false},
    {0x001a, 33, 10, false},  {0x000d, 35, 11, false},  {0x0006, 9, 12, false},
    {0x0003, 10, 13, false},  {0x0001, 12, 13, false},  {0x5a7f, 15, 15, true},
    {0x3f25, 36, 16, false},  {0x2cf2, 38, 17, false},  {0x207c, 39, 18, false},
    {0x17b9, 40, 19, false},  {0x1182, 42, 20, false},  {0x0cef, 43, 21, false},
    {0x09a1, 45, 22, false},  {0x072f, 46, 23, false},  {0x055c, 48, 24, false},
    {0x0406, 49, 25, false},  {0x0303, 51, 26, false},  {0x0240, 52, 27, false},
    {0x01b1, 54, 28, false},  {0x0144, 56, 29, false},  {0x00f5, 57, 30, false},
    {0x00b7, 59, 31, false},  {0x008a, 60, 32, false},  {0x0068, 62, 33, false},
    {0x004e, 63, 34, false},  {0x003b, 32, 35, false},  {0x002c, 33, 9, false},
    {0x5ae1, 37, 37, true},   {0x484c, 64, 38, false},  {0x3a0d, 65, 39, false},
    {0x2ef1, 67, 40, false},  {0x261f, 68, 41, false},  {0x1f33, 69, 42, false},
    {0x19a8, 70, 43, false},  {0x1518, 72, 44, false},  {0x1177, 73, 45, false},
    {0x0e74, 74, 46, false},  {0x0bfb, 75, 47, false},  {0x09f8, 77, 48, false},
    {0x0861, 78, 49, false},  {0x0706, 79, 50, false},  {0x05cd, 48, 51, false},
    {0x04de, 50, 52, false},  {0x040f, 50, 53, false},  {0x0363, 51, 54, false},
    {0x02d4, 52, 55, false},  {0x025c, 53, 56, false},  {0x01f8, 54, 57, false},
    {0x01a4, 55, 58, false},  {0x0160, 56, 59, false},  {0x0125, 57, 60, false},
    {0x00f6, 58, 61, false},  {0x00cb, 59, 62, false},  {0x00ab, 61, 63, false},
    {0x008f, 61, 32, false},  {0x5b12, 65, 65, true},   {0x4d04, 80, 66, false},
    {0x412c, 81, 67, false},  {0x37d8, 82, 68, false},  {0x2fe8, 83, 69, false},
    {0x293c, 84, 70, false},  {0x2379, 86, 71, false},  {0x1edf, 87, 72, false},
    {0x1aa9, 87, 73, false},  {0x174e, 72, 74, false},  {0x1424, 72, 75, false},
    {0x119c, 74, 76, false},  {0x0f6b, 74, 77, false},  {0x0d51, 75, 78, false},
    {0x0bb6, 77, 79, false},  {0x0a40, 77, 48, false},  {0x5832, 80, 81, true},
    {0x4d1c, 88, 82, false},  {0x438e, 89, 83, false},  {0x3bdd, 90, 84, false},
    {0x34ee, 91, 85, false},  {0x2eae, 92, 86, false},  {0x299a, 93, 87, false},
    {0x2516, 86, 71, false},  {0x5570, 88, 89, true},   {0x4ca9, 95, 90, false},
    {0x44d9, 96, 91, false},  {0x3e22, 97, 92, false},  {0x3824, 99, 93, false},
    {0x32b4, 99, 94, false},  {0x2e17, 93, 86, false},  {0x56a8, 95, 96, true},
    {0x4f46, 101, 97, false}, {0x47e5, 102, 98, false}, {0x41cf, 103, 99, false},
    {0x3c3d, 104, 100, false}, {0x375e, 99, 93, false}, {0x5231, 105, 102, false},
    {0x4c0f, 106, 103, false}, {0x4639, 107, 104, false}, {0x415e, 103, 99, false},
    {0x5627, 105, 106, true}, {0x50e7, 108, 107, false}, {0x4b85, 109, 103, false},
    {0x5597, 110, 109, false}, {0x504f, 111, 107, false}, {0x5a10, 110, 111, true},
    {0x5522, 112, 109, false}, {0x59eb, 112, 111, true}, {0x5a1d, 113, 113, false},
};

constexpr std::uint8_t kMpsBit = 0x80;

// The statistics bins of a table as T.81 lays them out.
constexpr std::size_t kDcBins = 64;
constexpr std::size_t kAcBins = 256;
constexpr std::size_t kFirstMagnitudeBin = 20;  // of a DC table's bins
constexpr std::size_t kLowAcMagnitudeBin = 189;
constexpr std::size_t kHighAcMagnitudeBin = 217;
constexpr std::size_t kMagnitudeBitsOffset = 14;  // from a category's bin to its bits'
constexpr int kOverflow = 0x8000;

Error BadCode()
{
    return FormatError("the JPEG scan data hold a code readers cannot decode");
}

// The statistics of the tables a scan uses, and the DC context of each of its components;
// all start afresh with the scan and after each restart marker.
struct Statistics {
    std::array<std::array<std::uint8_t, kDcBins>, 16> Dc{};
    std::array<std::array<std::uint8_t, kAcBins>, 16> Ac{};
    std::array<int, 4> DcContext{};
    std::uint8_t Fixed = ArithmeticDecoder::kFixedState;
};

// A DC difference (F.19 to F.24), its magnitude setting the component's context from the
// table's bounds; false on a bad code.
bool DecodeDcDifference(ArithmeticDecoder& decoder, std::uint8_t* bins, int& context,
                        int lower, int upper)
{
    std::uint8_t* bin = bins + context;
    if (decoder.Decode(*bin) == 0) {
        context = 0;
        return true;
    }
    const int sign = decoder.Decode(bin[1]);
    bin += 2 + sign;
    int m = 0;
    if (decoder.Decode(*bin) != 0) {
        m = 1;
        bin = bins + kFirstMagnitudeBin;
        while (decoder.Decode(*bin)) {
            if ((m <<= 1) == kOverflow)
                return false;
            ++bin;
        }
    }
    if (m < (1 << lower) >> 1)
        context = 0;
    else if (m > (1 << upper) >> 1)
        context = 12 + sign * 4;
    else
        context = 4 + sign * 4;
    for (int bit = m >> 1; bit != 0; bit >>= 1)
        decoder.Decode(bin[kMagnitudeBitsOffset]);
    return true;
}

// The AC coefficients ss to se of a block (F.20 to F.24), each one coded noted in `coded`; false
// when a run of zeros passes se or a magnitude overflows.
bool DecodeAcBand(ArithmeticDecoder& decoder, Statistics& stats, std::uint8_t* bins, int ss,
                  int se, int limit, std::uint64_t& coded)
{
    for (int k = ss; k <= se; ++k) {
        std::uint8_t* bin = bins + 3 * (k - 1);
        if (decoder.Decode(*bin))
            break;  // the end of the band
        while (decoder.Decode(bin[1]) == 0) {
            bin += 3;
            if (++k > se)
                return false;
        }
        decoder.Decode(stats.Fixed);  // the sign
        bin += 2;
        int m = decoder.Decode(*bin);
        if (m != 0 && decoder.Decode(*bin)) {
            m = 2;
            bin = bins + (k <= limit ? kLowAcMagnitudeBin : kHighAcMagnitudeBin);
            while (decoder.Decode(*bin)) {
                if ((m <<= 1) == kOverflow)
                    return false;
                ++bin;
            }
        }
        for (int bit = m >> 1; bit != 0; bit >>= 1)
            decoder.Decode(bin[kMagnitudeBitsOffset]);
        coded |= std::uint64_t{1} << k;
    }
    return true;
}

// A refinement of the AC coefficients ss to se of a block (G.1.3.3): a correction bit for
// each coefficient coded before, new coefficients of magnitude one after the last of them;
// false when a run of zeros passes se.
bool RefineAcBand(ArithmeticDecoder& decoder, Statistics& stats, std::uint8_t* bins, int ss,
                  int se, std::uint64_t& coded)
{
    int last = se;  // the last coefficient coded before, 0 for none
    while (last > 0 && !(coded >> last & 1))
        --last;
    for (int k = ss; k <= se; ++k) {
        std::uint8_t* bin = bins + 3 * (k - 1);
        if (k > last && decoder.Decode(*bin))
            break;  // the end of the band
        while (true) {
            if (coded >> k & 1) {
                decoder.Decode(bin[2]);
                break;
            }
            if (decoder.Decode(bin[1])) {
                decoder.Decode(stats.Fixed);  // the sign
                coded |= std::uint64_t{1} << k;
                break;
            }
            bin += 3;
            if (++k > se)
                return false;
        }
    }
    return true;
}

// Where the data after restart marker `number` (0 to 7) begin: the decoder met that marker,
// or nothing but fill bytes (0xFF) stands between what it fetched and the marker.
std::size_t AfterRestartMarker(const Bytes& data, const ArithmeticDecoder& decoder, int number)
{
    std::size_t k = decoder.MetMarker() ? decoder.Marker() : decoder.Next();
    if (k >= data.size() || data[k] != 0xFF)
        throw FormatError("the JPEG scan data run on past their last block");
    while (k < data.size() && data[k] == 0xFF)
        ++k;
    if (k >= data.size() || data[k] != 0xD0 + number)
        throw FormatError("the JPEG scan lacks a restart marker");
    return k + 1;
}

// Where the marker after the scan begins, with nothing but fill bytes between what the
// decoder fetched and it.
std::size_t MarkerAfterScan(const Bytes& data, const ArithmeticDecoder& decoder)
{
    std::size_t k = decoder.MetMarker() ? decoder.Marker() : decoder.Next();
    if (k >= data.size() || data[k] != 0xFF)
        throw FormatError("the JPEG scan data run on past their last block");
    while (k + 1 < data.size() && data[k + 1] == 0xFF)
        ++k;
    if (k + 1 >= data.size() || data[k + 1] == 0)
        throw FormatError("the JPEG scan data run on past their last block");
    return k;
}

}  // namespace

void ArithmeticDecoder::Start(std::size_t at)
{
    mAt = at;
    mMarker = kNone;
    mC = 0;
    mA = 0;
    mCt = -16;  // the first decision fetches two bytes
}

// A data byte, a 0xFF with its stuffed zero counting as one; zeros once a marker is met.
int ArithmeticDecoder::FetchByte()
{
    if (MetMarker())
        return 0;
    const auto next = [&] {
        if (mAt >= mData.size())
            throw FormatError("the JPEG data end inside their scan");
        return mData[mAt++];
    };
    int byte = next();
    if (byte != 0xFF)
        return byte;
    do
        byte = next();
    while (byte == 0xFF);
    if (byte == 0)
        return 0xFF;
    mMarker = mAt - 2;
    return 0;
}

int ArithmeticDecoder::Decode(std::uint8_t& state)
{
    ++mDecisions;
    while (mA < 0x8000) {
        if (--mCt < 0) {
            mC = (mC << 8) | FetchByte();
            mCt += 8;
            if (mCt < 0 && ++mCt == 0)
                mA = 0x8000;  // the two first bytes are in
        }
        mA <<= 1;
    }
    const Estimate& estimate = kEstimates[state & ~kMpsBit];
    int symbol = state >> 7;
    const std::uint8_t mps = state & kMpsBit;
    const std::uint8_t afterLps = estimate.NextLps | (estimate.Switch ? kMpsBit : 0);
    const std::int64_t qe = estimate.Qe;
    mA -= qe;
    const std::int64_t boundary = mA << mCt;
    if (mC >= boundary) {
        mC -= boundary;
        // The smaller interval is the more probable symbol's after a conditional exchange.
        if (mA < qe) {
            state = mps ^ estimate.NextMps;
        } else {
            state = mps ^ afterLps;
            symbol ^= 1;
        }
        mA = qe;
    } else if (mA < 0x8000) {
        if (mA < qe) {
            state = mps ^ afterLps;
            symbol ^= 1;
        } else {
            state = mps ^ estimate.NextMps;
        }
    }
    return symbol;
}

std::size_t JpegScans::DecodeArithmetic(std::size_t at, const std::vector<ScanPart>& parts,
                                        std::int64_t units, int ss, int se, int ah,
                                        const ArithmeticConditioning& conditioning,
                                        int restartInterval)
{
    ArithmeticDecoder decoder(mData, at);
    Statistics stats;
    const auto reset = [&] {
        for (const ScanPart& part : parts) {
            stats.Dc[part.DcTable].fill(0);
            stats.Ac[part.AcTable].fill(0);
        }
        stats.DcContext.fill(0);
    };
    reset();
    const bool interleaved = parts.size() > 1;
    for (std::int64_t unit = 0; unit < units; ++unit) {
        if (restartInterval > 0 && unit > 0 && unit % restartInterval == 0) {
            const int number = static_cast<int>((unit / restartInterval - 1) % 8);
            decoder.Start(AfterRestartMarker(mData, decoder, number));
            reset();
        }
        if (decoder.Decisions() > mDecisionsLeft)
            throw FormatError("the JPEG data take more decoding than their size allows");
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const ScanPart& part = parts[p];
            const int blocks = interleaved ? part.Comp->H * part.Comp->V : 1;
            std::uint8_t* dc = stats.Dc[part.DcTable].data();
            std::uint8_t* ac = stats.Ac[part.AcTable].data();
            for (int b = 0; b < blocks; ++b) {
                bool sound = true;
                if (!mProgressive || (ss == 0 && ah == 0))
                    sound = DecodeDcDifference(decoder, dc, stats.DcContext[p],
                                               conditioning.DcLower[part.DcTable],
                                               conditioning.DcUpper[part.DcTable]);
                else if (ss == 0)
                    decoder.Decode(stats.Fixed);  // the next bit of the DC coefficient
                // The coefficients coded so far, which a refinement corrects.
                std::uint64_t unused = 0;
                std::uint64_t& coded = mProgressive && ss > 0
                                           ? part.Comp->NonZero[static_cast<std::size_t>(unit)]
                                           : unused;
                if (sound && (!mProgressive || (ss > 0 && ah == 0)))
                    sound = DecodeAcBand(decoder, stats, ac, mProgressive ? ss : 1, se,
                                         conditioning.AcLimit[part.AcTable], coded);
                else if (sound && ss > 0)
                    sound = RefineAcBand(decoder, stats, ac, ss, se, coded);
                if (!sound)
                    throw BadCode();
            }
        }
    }
    mDecisionsLeft -= decoder.Decisions();
    return MarkerAfterScan(mData, decoder);
}

}  // namespace pdf
