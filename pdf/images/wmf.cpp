// Windows metafiles: the window, pens and brushes, the fill mode, polylines, polygons and
// polypolygons.  Everything else in the file is passed over.
#include <algorithm>

#include "pdf/images/byte_reader.h"
#include "pdf/images/vector_import.h"
#include "pdf/pagelith_state.h"

namespace pdf {

namespace {

// The first four bytes of the data are compared with this key to tell a placeable header from a
// bare one.
constexpr std::uint8_t kPlaceableKey[4] = {0xD7, 0xCD, 0xC6, 0x9A};
// Logical units per inch: the placeable header's own, else twips.
constexpr int kPlaceableUnitsPerInch = 14;
constexpr int kTwipsPerInch = 1440;

namespace record {
constexpr int kEndOfFile = 0x0000;
constexpr int kSetFillMode = 0x0106;
constexpr int kSetWindowOrigin = 0x020B;
constexpr int kSetWindowExtent = 0x020C;
constexpr int kCreatePen = 0x02FA;
constexpr int kCreateBrush = 0x02FC;
constexpr int kDeleteObject = 0x01F0;
constexpr int kSelectObject = 0x012D;
constexpr int kPolyline = 0x0325;
constexpr int kPolygon = 0x0324;
constexpr int kPolyPolygon = 0x0538;
}  // namespace record

// Creations of objects we do not use, which still take their place in the table.
bool CreatesOtherObject(int function)
{
    // Each of these creations takes a table slot of kind 'D', so the indexes that later
    // SelectObject and DeleteObject records name still line up with the slots.
    for (const int f : {0x00F7, 0x00F8, 0x0142, 0x01F9, 0x02FB, 0x02FD, 0x06FE, 0x06FF})
        if (function == f)
            return true;
    return false;
}

// Compared with mFillMode: only this value turns "f" and "b" into "f*" and "b*". Any other value,
// the default 0 included, keeps the nonzero rule.
constexpr int kAlternate = 1;
constexpr int kNullBrush = 1;
// Select compares these with the selected object's Style: a brush of style 1 or a pen of style 5
// paints nothing.
constexpr int kNullPen = 5;

// One slot of the object table. Free marks a deleted slot that NewObject may reuse. A 'D' object
// only holds its place, and its other fields go unused.
struct WmfObject {
    bool Free = false;
    int Style = 0;
    char Kind = 'D';  // 'P' pen, 'B' brush, 'D' any other object
    float Width = 0;
    std::uint8_t Red = 0, Green = 0, Blue = 0;
};

// Reads the records one by one and writes operators into the vector handed to Run. mData is held
// by reference, so the bytes must outlive the walk.
class WmfWalk {
public:
    WmfWalk(const Bytes& data, float x, float y, float w, float h, const ContentNumbers& n)
        : mData(data), mX(x), mY(y), mW(w), mH(h), mNumbers(n)
    {
    }

    // False when no record drew anything.
    bool Run(std::vector<std::string>& out)
    {
        // Handle and every helper write through mOut, so it must be set before the first record is
        // handled.
        mOut = &out;
        const bool placeable = mData.size() >= 4 &&
                               std::equal(kPlaceableKey, kPlaceableKey + 4, mData.begin());
        // kPlaceableUnitsPerInch is used here as the byte offset of the header's units-per-inch
        // word. A zero there keeps twips.
        if (placeable && Word(kPlaceableUnitsPerInch) > 0)
            mUnitsPerInch = static_cast<float>(Word(kPlaceableUnitsPerInch));
        // Records begin at byte 40 after a placeable header, else at byte 18.
        std::int64_t at = placeable ? 40 : 18;
        const std::int64_t size = static_cast<std::int64_t>(mData.size());
        // A record of size 0 and the end of the data end the walk like the end record.
        while (at + 6 <= size) {
            // The size counts 16-bit words, its 6 header bytes included. A record of 5 words
            // advances 10 bytes, and its parameters begin at at + 6.
            const std::int64_t words = ReadIntLE(mData, at, 4);
            const int function = ReadIntLE(mData, at + 4, 2);
            if (words == 0 || function == record::kEndOfFile)
                break;
            Handle(function, at + 6);
            at += words * 2;
        }
        return mDrew;
    }

private:
    std::int32_t Word(std::int64_t at) const { return ReadIntLE(mData, at, 2); }
    std::int32_t Signed(std::int64_t at) const
    {
        // For example, 65535 gives -1, 32768 gives -32768, and 32767 stays as it is.
        const std::int32_t v = Word(at);
        return v > 32767 ? v - 65536 : v;
    }
    std::uint8_t Byte(std::int64_t at) const { return ByteAt(mData, at); }

    void Handle(int function, std::int64_t p)
    {
        // SelectObject counts as drawing because the pen width it writes is in logical units and
        // must come after the window's scaling. The transform is written once, before the first of
        // these records.
        const bool draws = function == record::kSelectObject || function == record::kPolyline ||
                           function == record::kPolygon || function == record::kPolyPolygon;
        if (draws && !mTransformWritten)
            WriteTransform();
        switch (function) {
        case record::kSetFillMode:
            mFillMode = Word(p);
            break;
        case record::kSetWindowOrigin:
            // Once the transform is written, later window records change nothing. The parameters
            // are read y first, then x.
            if (!mTransformWritten) {
                mOy = static_cast<float>(Signed(p));
                mOx = static_cast<float>(Signed(p + 2));
                mOriginSeen = true;
            }
            break;
        case record::kSetWindowExtent:
            if (!mTransformWritten) {
                mEy = static_cast<float>(Signed(p));
                mEx = static_cast<float>(Signed(p + 2));
                mExtentSeen = true;
            }
            break;
        case record::kCreatePen: {
            WmfObject& pen = NewObject('P');
            pen.Style = Word(p);
            // In logical units, which the window's transformation scales like the points.
            pen.Width = static_cast<float>(Word(p + 2));
            pen.Red = Byte(p + 6);
            pen.Green = Byte(p + 7);
            pen.Blue = Byte(p + 8);
            break;
        }
        case record::kCreateBrush: {
            WmfObject& brush = NewObject('B');
            brush.Style = Word(p);
            brush.Red = Byte(p + 2);
            brush.Green = Byte(p + 3);
            brush.Blue = Byte(p + 4);
            break;
        }
        case record::kDeleteObject: {
            // An index past the table is ignored. A freed slot keeps its contents until NewObject
            // reuses it.
            const std::size_t index = static_cast<std::size_t>(Word(p));
            if (index < mObjects.size())
                mObjects[index].Free = true;
            break;
        }
        case record::kSelectObject:
            Select(static_cast<std::size_t>(Word(p)));
            break;
        case record::kPolyline:
            if (Path(Word(p), p + 2))
                mOut->push_back("S");
            break;
        case record::kPolygon:
            if (Path(Word(p), p + 2))
                mOut->push_back(ClosedShapeOperator());
            break;
        case record::kPolyPolygon:
            PolyPolygon(p);
            break;
        default:
            // Every other record is skipped, except the creations listed in CreatesOtherObject,
            // which still take a slot.
            if (CreatesOtherObject(function))
                NewObject('D');
        }
    }

    // The window mapped onto the box; the metafile's y axis already points down.
    void WriteTransform()
    {
        mTransformWritten = true;
        // Without both an origin and an extent, no cm is written: points are drawn untransformed,
        // and the box is not applied.
        if (!mOriginSeen || !mExtentSeen)
            return;
        if (mEx == 0 || mEy == 0)
            throw FormatError("the metafile's window has no extent");
        float w = mW, h = mH;
        // Natural size, for example: an extent of 1440 by 720 at twips with Scale 1 gives w = 1440
        // * 72 / 1440 = 72 and h = 36.
        if (w == 0 && h == 0) {
            w = mEx * 72 / (mUnitsPerInch * mNumbers.Scale);
            h = mEy * 72 / (mUnitsPerInch * mNumbers.Scale);
        } else if (w == 0) {
            // One side given: the other follows the window's proportions, so w = 0, h = 50 and an
            // extent of 200 by 100 give w = 100.
            w = mEx * h / mEy;
        } else if (h == 0) {
            h = mEy * w / mEx;
        }
        // For the example above, sx = 72 * 1 / 1440 = 0.05.
        const float sx = w * mNumbers.Scale / mEx;
        const float sy = h * mNumbers.Scale / mEy;
        mOut->push_back(mNumbers.Real(sx) + " 0 0 " + mNumbers.Real(sy) + " " +
                        mNumbers.Coord(mX) + " " + mNumbers.Coord(mY) + " cm");
        // The scale comes first and the shift by minus the origin second, so the window origin
        // lands at (mX, mY) and origin + (1440, 0) lands at mX + 72.
        mOut->push_back("1 0 0 1 " + mNumbers.Real(-mOx) + " " + mNumbers.Real(-mOy) + " cm");
    }

    WmfObject& NewObject(char kind)
    {
        // Takes the lowest free slot, else appends one. With slots 0 and 1 taken and 0 deleted,
        // the next creation takes 0. Resetting with WmfObject{} drops the old values.
        std::size_t index = 0;
        while (index < mObjects.size() && !mObjects[index].Free)
            ++index;
        if (index == mObjects.size())
            mObjects.emplace_back();
        mObjects[index] = WmfObject{};
        mObjects[index].Kind = kind;
        return mObjects[index];
    }

    void Select(std::size_t index)
    {
        // An index past the table is ignored, and a 'D' object writes nothing.
        if (index >= mObjects.size())
            return;
        const WmfObject& o = mObjects[index];
        const std::string rgb = mNumbers.Component(o.Red) + " " + mNumbers.Component(o.Green) +
                                " " + mNumbers.Component(o.Blue);
        if (o.Kind == 'B') {
            mNullBrush = o.Style == kNullBrush;
            if (!mNullBrush)
                mOut->push_back(rgb + " rg");
        } else if (o.Kind == 'P') {
            static const char* const kDashes[] = {"[ ] 0 d", "[3 1] 0 d", "[0.5 0.5] 0 d",
                                                  "[2 1 0.5 1] 0 d", "[2 1 0.5 1 0.5 1] 0 d"};
            mNullPen = o.Style == kNullPen;
            if (mNullPen)
                return;
            // Styles 0 to 4 pick a dash. Any other style, except the null pen, keeps the dash
            // already in force.
            if (o.Style >= 0 && o.Style < 5)
                mOut->push_back(kDashes[o.Style]);
            mOut->push_back(rgb + " RG");
            mOut->push_back(mNumbers.Real(o.Width) + " w");
        }
    }

    // One path, from its last point to its first; false when it has no point.
    bool Path(int count, std::int64_t points)
    {
        // The whole point list is checked before any operator is pushed.
        RequireBytes(mData, points, std::int64_t{count} * 4);
        // The last point opens the path with "m". Three points give p2 m, p1 l, p0 l.
        for (int i = count - 1; i >= 0; --i) {
            const std::int64_t at = points + std::int64_t{i} * 4;
            mOut->push_back(mNumbers.Real(static_cast<float>(Signed(at))) + " " +
                            mNumbers.Real(static_cast<float>(Signed(at + 2))) +
                            (i == count - 1 ? " m" : " l"));
        }
        // A path of no points writes nothing and gets no painting operator.
        mDrew = mDrew || count > 0;
        return count > 0;
    }

    void PolyPolygon(std::int64_t p)
    {
        const int polygons = Word(p);
        // The counts precede the points. With 2 polygons, the counts sit at p + 2 and p + 4, and
        // the points begin at p + 6.
        std::int64_t points = p + 2 + std::int64_t{polygons} * 2;
        bool any = false;
        for (int k = 0; k < polygons; ++k) {
            const int count = Word(p + 2 + std::int64_t{k} * 2);
            any = Path(count, points) || any;
            points += std::int64_t{count} * 4;
        }
        // One painting operator covers every subpath, so overlapping polygons combine under the
        // fill rule.
        if (any)
            mOut->push_back(ClosedShapeOperator());
    }

    std::string ClosedShapeOperator() const
    {
        // No pen and no brush gives "n", no pen gives "f", no brush gives "s", and both give "b".
        const std::string op = mNullPen ? (mNullBrush ? "n" : "f") : (mNullBrush ? "s" : "b");
        return (op == "f" || op == "b") && mFillMode == kAlternate ? op + "*" : op;
    }

    const Bytes& mData;
    float mX, mY, mW, mH;
    const ContentNumbers& mNumbers;
    std::vector<std::string>* mOut = nullptr;
    std::vector<WmfObject> mObjects;
    float mOx = 0, mOy = 0, mEx = 0, mEy = 0;
    // Twips, unless a placeable header gives a nonzero value.
    float mUnitsPerInch = kTwipsPerInch;
    bool mDrew = false;
    bool mOriginSeen = false;
    bool mExtentSeen = false;
    bool mTransformWritten = false;
    bool mNullPen = false;
    bool mNullBrush = false;
    // Stays 0 until a SetFillMode record sets it, which means the nonzero rule.
    int mFillMode = 0;
};

}  // namespace

ImportedDrawing TranslateWmf(const Bytes& data, float x, float y, float w, float h,
                             const ContentNumbers& numbers)
{
    ImportedDrawing drawing;
    // The q ... Q pair keeps the cm, colours and dashes the metafile sets from reaching the
    // content that follows.
    drawing.Lines.push_back("q");
    try {
        if (!WmfWalk(data, x, y, w, h, numbers).Run(drawing.Lines)) {
            // When nothing was drawn, every line is dropped, the q included, so no content is
            // written.
            drawing.Lines.clear();
            drawing.Failure = FormatError("the metafile holds nothing we can draw");
            return drawing;
        }
    } catch (const Error& e) {
        // On an Error, the lines written so far are kept, the failure is recorded, and Q still
        // closes them.
        drawing.Failure = e;
    }
    drawing.Lines.push_back("Q");
    return drawing;
}

void Pagelith::ImportWmf(const std::string& fileName, float x, float y, float w, float h)
{
    // The lambda captures the box by reference and passes it on when ImportDrawing calls the
    // translation.
    ImportDrawing(fileName, [&](const Bytes& data, const ContentNumbers& numbers) {
        return TranslateWmf(data, x, y, w, h, numbers);
    });
}

}  // namespace pdf
