// Content lines and the operands they are made of.
#include "pdf/core/number_format.h"
#include "pdf/core/text_string.h"
#include "pdf/core/text_utils.h"
#include "pdf/pagelith_state.h"

namespace pdf {

// The buffer that content goes to now, as ForContentHere chooses among the template, tiling-cell
// and page buffers. It is null when none of them is open, and PutLine and CanDraw treat that as
// nothing to draw on.
TextBuffer* Pagelith::ContentHere()
{
    return ForContentHere(mContent.templateBuf, mContent.tilingBuf, mContent.pageBuf);
}

bool Pagelith::CanDraw(const char* operation, Landing landing)
{
    bool open = mContent.pageOpen;
    const char* missing = "no page";
    switch (landing) {
    case Landing::Content:
        open = ContentHere() != nullptr;
        missing = "no page, template or tiling cell";
        break;
    case Landing::Annotation:
        open = mContent.inTemplate || mContent.pageOpen;
        missing = "no page or template";
        break;
    // A field keeps the default test, an open page, and the message naming no page.
    case Landing::Field: break;
    }
    // The error is only recorded, not thrown, so callers must act on the returned flag.
    if (!open)
        RaiseError(Error(err::kInvalidArgument, "Invalid procedure call or argument"), operation,
                   std::string(missing) + " is open");
    return open;
}

void Pagelith::BeginContent(TextBuffer& content, bool& pathOpen, int& serial)
{
    BufReset(content);
    pathOpen = false;
    // Each content begun takes a new serial from one shared counter, so EndSpace can tell a space
    // saved in this content from one saved in another.
    serial = ++mContent.serials.Last;
}

int Pagelith::ContentSerialHere() const
{
    const ContentSerials& s = mContent.serials;
    const int* serial = ForContentHere(s.Template, s.Tiling, s.Page);
    // 0 stands for no open content.
    return serial ? *serial : 0;
}

// Every content line begins with a carriage return; a line with no content open is dropped.
void Pagelith::PutLine(std::string_view line)
{
    TextBuffer* target = ContentHere();
    if (!target)
        return;
    EndOpenPath(*target, *OpenPathHere());
    BufAppend(*target, "\r");
    BufAppend(*target, line);
}

void Pagelith::SetPrecision(int decimals)
{
    // Values outside 0 to 6 are ignored and the precision is left as it was.
    if (decimals >= 0 && decimals <= 6)
        mContent.precision = decimals;
}

std::string Pagelith::FormatCoord(float value) const
{
    // User units are scaled to points before rounding: 10 at scale 2.5 and precision 3 writes 25.
    return FormatRounded(value * mGeometry.scale, mContent.precision);
}

std::string Pagelith::FormatReal(float value) const
{
    return FormatRounded(value, mContent.precision);
}

std::string Pagelith::FormatColorComponent(int component) const
{
    // A 0-255 component becomes a fraction: 128 gives 0.50196, written as 0.502 at precision 3.
    return FormatRounded(static_cast<float>(component / 255.0), mContent.precision);
}

std::string Pagelith::PdfTextString(std::string_view bytes) const
{
    // Empty strings stay unencrypted, as do all strings when protection is off.
    if (!mProtection.Encrypt || bytes.empty())
        return "(" + EscapeString(bytes) + ")";
    return "(" + EscapeString(mProtection.Cipher.Crypt(ObjectKey(0), std::string(bytes))) + ")";
}

std::string Pagelith::PdfDictText(std::string_view utf8) const
{
    // The UTF-8 text is turned into a PDF text string's bytes before it is escaped and perhaps
    // encrypted.
    return PdfTextString(EncodeTextString(utf8));
}

}  // namespace pdf
