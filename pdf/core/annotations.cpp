// Annotation objects: free-text notes, icons, stamps and file attachments, and the routine
// that writes every annotation, links included.
#include <array>
#include <cmath>

#include "pdf/core/colour.h"
#include "pdf/core/input_file.h"
#include "pdf/core/text_utils.h"
#include "pdf/pagelith_state.h"

namespace pdf {

namespace {

// Text-annotation icon names, indexed directly by the icon number 0 to 6; any other icon below
// kFirstStamp still writes a Text annotation, but one with no /Name entry.
constexpr std::array<const char*, 7> kTextIcons{
    {"Note", "Comment", "Help", "Insert", "Key", "Paragraph", "NewParagraph"}};
// Stamp names, picked by icon numbers from kFirstStamp (256) to 269; for example, icon 260 gives
// 260 - 256 = 4, which is "Draft".
constexpr std::array<const char*, 14> kStamps{
    {"Approved", "AsIs", "Confidential", "Departmental", "Draft", "Experimental", "Expired",
     "Final", "ForComment", "ForPublicRelease", "NotApproved", "NotForPublicRelease", "Sold",
     "TopSecret"}};
// Attachment icons for numbers 512 to 515; a higher number still attaches the file, but it gets no
// /Name entry.
constexpr std::array<const char*, 4> kAttachmentIcons{{"PushPin", "Graph", "Paperclip", "Tag"}};
constexpr int kFirstStamp = 256;
constexpr int kFirstAttachment = 512;

// The name entry starts with a CR, so it goes on its own line inside the dictionary.
std::string IconName(const char* name)
{
    return std::string("\r /Name /") + name;
}

}  // namespace

// In PDF/A mode, Print is set and Invisible, Hidden and NoView are cleared. For example, flags 3
// become (3|4) & ~35 = 4. Outside that mode, the flags come back unchanged.
int Pagelith::WrittenAnnotFlags(int flags) const
{
    constexpr int kInvisible = 1;
    constexpr int kHidden = 2;
    constexpr int kPrint = 4;
    constexpr int kNoView = 32;
    return mPdfa.on ? (flags | kPrint) & ~(kInvisible | kHidden | kNoView) : flags;
}

// Writes a Form XObject with the content as its stream and a bounding box from the origin to width
// and height, and returns the object's number. The resources text goes in just as it is given.
int Pagelith::WriteAppearanceStream(float width, float height, const std::string& content,
                                    const std::string& resources)
{
    const int object = BeginObj(0);
    WriteLine("<< /Type /XObject /Subtype /Form /BBox [0 0 " + FormatReal(width) + " " +
              FormatReal(height) + "] /Resources " + resources);
    Bytes data(content.begin(), content.end());
    WriteStream(data, 0, {}, 0, StreamKind::Content);
    EndObj();
    return object;
}

// Completes the dictionary, writes it (with the embedded file right after it) and lists the
// annotation on the page being built, or on the template being recorded.
void Pagelith::WriteAnnotation(std::string dict, const std::string& contents,
                               const std::string& title, const std::string& appearance,
                               const std::string& target, bool embed)
{
    // The file is read before the annotation object begins, so that its stream can take the very
    // next number, object + 1.
    Bytes file;
    if (embed)
        file = ReadWholeFile(target);
    const int object = BeginObj(0);
    if (!title.empty())
        dict += " /T " + PdfDictText(title);
    if (!contents.empty())
        dict += " /Contents " + PdfDictText(contents);
    if (!appearance.empty())
        dict += " /DA " + PdfTextString(appearance);
    if (embed) {
        // /EF names object + 1 before that object exists. WriteEmbeddedFile writes it once this
        // object ends, so no object may begin between the two.
        dict += " /FS << /Type /Filespec /F " + PdfDictText(BareFileName(target)) + " /EF << /F " +
                std::to_string(object + 1) + " 0 R >> >>";
    } else if (StartsWith(target, "file:")) {
        dict += " /A << /Type /Action /S /GoToR /F " + PdfTextString(target.substr(5)) +
                " /D [-1 /XYZ 0 0 0] >> ";
    } else if (!target.empty()) {
        // Any other non-empty target becomes a URI action on the whole target string.
        dict += " /A << /S /URI /URI " + PdfTextString(target) + " >> ";
    }
    WriteLine(dict + " >>");
    EndObj();
    if (embed)
        WriteEmbeddedFile(object + 1, file);
    // The trailing space keeps this reference apart from the next one in the page's /Annots list.
    AddAnnotRefs(std::to_string(object) + " 0 R ");
}

void Pagelith::DrawNote(const std::string& text, float x, float y, float w, float h,
                        int alignment, int borderStyle, float dash, float gap, int flags)
{
    RequireFinite({x, y, w, h, dash, gap});
    // The call is refused when no annotation may be drawn now, or when the text and author
    // together go past the PDF/A string limit.
    if (!CanDraw("DrawNote", Landing::Annotation) ||
        RefusesPast(PdfaLimit::StringBytes, TextStringBytes({text, mInfo.author}), "DrawNote"))
        return;
    // User units are scaled to points, and y is measured down from the top. For example, with
    // scale 2 and height 842, a y of 10 gives a top of 822.
    const float left = x * mGeometry.scale;
    const float top = mGeometry.height - y * mGeometry.scale;
    // The rectangle runs from left/top to right/bottom. h is subtracted because the caller's y
    // grows downward.
    std::string dict = "<< /Type /Annot /Subtype /FreeText\r/Rect [" + FormatReal(left) + " " +
                       FormatReal(top) + " " + FormatReal(left + w * mGeometry.scale) + " " +
                       FormatReal(top - h * mGeometry.scale) + "]\r /F " +
                       std::to_string(WrittenAnnotFlags(flags));
    // Alignment 2 writes /Q 2 (right-justified) and 4 writes /Q 1 (centred); any other value
    // leaves the reader's default, which is left.
    if (alignment == 2)
        dict += "\r/Q 2";
    else if (alignment == 4)
        dict += "\r/Q 1";

    // Without an appearance of its own, a reader draws a note in a font of its choosing,
    // which the document may lack, and some readers fail to find the /DA font at all.
    if (mFont.fullName.empty())
        SetFont("Arial", 0, 0, 0);
    // Uses the absolute sizes, since w or h may be negative when the rectangle is given from the
    // other corner.
    dict += NoteAppearance(text, std::abs(w * mGeometry.scale), std::abs(h * mGeometry.scale), alignment,
                           borderStyle, dash, gap);

    // The /DA string selects the current font and size, then adds the line colour as fill
    // operands, so the note's text is painted in the line colour.
    std::string appearance = FontResourceName() + " " + FormatReal(mFont.size) + " Tf";
    const std::string lineColour = mColours.noLine ? std::string() : PlainFillOperands(mColours.line);
    if (!lineColour.empty())
        appearance += " " + lineColour + " ";
    // The fill colour gives the annotation's /C entry, unless filling is turned off.
    const std::string fill = mColours.noFill ? std::string() : PlainComponents(mColours.fill);
    if (!fill.empty())
        dict += "\r/C [" + fill + "]";

    // The border width is the current line width; the style number below picks the /S entry.
    dict += "\r/BS << /Type /Border /W " + FormatReal(mGs.lineWidth);
    // Style 0 is solid, 1 is dashed with the given dash and gap, 2 is beveled, 3 is inset and 4 is
    // underlined; any other value writes no /S.
    switch (borderStyle) {
    case 0: dict += "/S /S"; break;
    case 1: dict += "/S /D /D [" + FormatReal(dash) + " " + FormatReal(gap) + "]"; break;
    case 2: dict += "/S /B"; break;
    case 3: dict += "/S /I"; break;
    case 4: dict += "/S /U"; break;
    default: break;
    }
    dict += ">>\r";
    WriteAnnotation(dict, text, mInfo.author, appearance, {}, false);
}

void Pagelith::DrawPlaceHolder(const std::string& text, int icon, float x, float y, float w,
                               float h, int flags)
{
    // Checks that the coordinates are finite before any of them goes into the dictionary.
    RequireFinite({x, y, w, h});
    if (!CanDraw("DrawPlaceHolder", Landing::Annotation) ||
        RefusesPast(PdfaLimit::StringBytes, TextStringBytes({text, mInfo.author}), "DrawPlaceHolder"))
        return;
    const float left = x * mGeometry.scale;
    const float top = mGeometry.height - y * mGeometry.scale;
    const std::string point = FormatReal(left) + " " + FormatReal(top);
    // The dictionary starts with only the flags; the subtype and rectangle depend on the icon
    // range chosen below.
    std::string dict = "<< /Type /Annot\r/F " + std::to_string(WrittenAnnotFlags(flags));
    // A CMYK fill marks the document as breaking PDF/A, because /C is written from that fill.
    if (!mColours.noFill)
        NoteColour(mColours.fill);
    const std::string fill = mColours.noFill ? std::string() : PlainComponents(mColours.fill);
    if (!fill.empty())
        dict += "\r/C [" + fill + "]";

    // A stamp gets a full rectangle, computed the same way as a note's.
    if (icon >= kFirstStamp && icon < kFirstStamp + static_cast<int>(kStamps.size())) {
        dict += "\r/Subtype /Stamp\r/Rect [" + point + " " + FormatReal(left + w * mGeometry.scale) + " " +
                FormatReal(top - h * mGeometry.scale) + "]" + IconName(kStamps[icon - kFirstStamp]);
        WriteAnnotation(dict, text, mInfo.author, {}, {}, false);
    } else if (icon >= kFirstAttachment) {
        // The text is split at its first '|'. For example, "a.pdf|Spec" gives path "a.pdf" and
        // description "Spec"; with no bar, the whole text is the path and the description is
        // empty.
        const auto bar = text.find('|');
        const std::string path = text.substr(0, bar);
        const std::string description = bar == std::string::npos ? "" : text.substr(bar + 1);
        // In PDF/A mode, or when the file cannot be read, nothing is written and no error is
        // raised.
        if (mPdfa.on || !IsReadableFile(path))
            return;
        // An attachment or text icon gets a zero-size rectangle at the point, so the reader draws
        // its icon there.
        dict += "\r/Subtype /FileAttachment \r/Rect [" + point + " " + point + "]";
        if (icon < kFirstAttachment + static_cast<int>(kAttachmentIcons.size()))
            dict += IconName(kAttachmentIcons[icon - kFirstAttachment]);
        WriteAnnotation(dict, description, mInfo.author, {}, path, true);
    } else {
        // Every other icon number lands here, including negative ones, 7 to 255, and 270 to 511.
        dict += "\r/Subtype /Text\r/Rect [" + point + " " + point + "]";
        if (icon >= 0 && icon < static_cast<int>(kTextIcons.size()))
            dict += IconName(kTextIcons[icon]);
        WriteAnnotation(dict, text, mInfo.author, {}, {}, false);
    }
}

}  // namespace pdf
