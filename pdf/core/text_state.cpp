// Text state written as operators (spacings, scaling, rendering mode), the text-box style,
// the rich-text tags, and the measuring of text in the current font.
#include <limits>

#include "pdf/pagelith_state.h"

namespace pdf {

namespace {

// Once this many tags are held, a new name is ignored, but an existing tag can still be redefined.
constexpr int kMaxTextTags = 255;

}  // namespace

// The value is checked as finite, stored in the text state, then written as a Tc operator; the two
// setters below follow the same order.
void Pagelith::SetCharSpacing(float spacing)
{
    RequireFinite({spacing});
    mText.charSpacing = spacing;
    PutLine(FormatReal(spacing) + " Tc");
}

void Pagelith::SetWordSpacing(float spacing)
{
    RequireFinite({spacing});
    mText.wordSpacing = spacing;
    PutLine(FormatReal(spacing) + " Tw");
}

void Pagelith::SetTextHorizontalScaling(float percent)
{
    RequireFinite({percent});
    mText.horizScaling = percent;
    PutLine(FormatReal(percent) + " Tz");
}

// Any 16-bit value is written, meaningful (0 to 7) or not.
void Pagelith::SetTextMode(int mode)
{
    // The bounds are -32768 to 32767: 40000 throws Overflow, 9 is written as "9 Tr". The mode is
    // written but never stored.
    if (mode < std::numeric_limits<std::int16_t>::min() ||
        mode > std::numeric_limits<std::int16_t>::max())
        throw Error(err::kOverflow, "Overflow");
    PutLine(std::to_string(mode) + " Tr");
}

void Pagelith::SetBoxStyle(float lineSpacing, float indent, float left, float top, float right,
                           float bottom, int borderMask, float radius)
{
    RequireFinite({lineSpacing, indent, left, top, right, bottom, radius});
    // A negative line spacing keeps the previous one.
    if (lineSpacing >= 0)
        mText.lineSpacing = lineSpacing;
    // The margins and indent are converted by mGeometry.scale; the radius and border mask are
    // stored as given.
    mTextBoxes.style.Indent = indent * mGeometry.scale;
    mTextBoxes.style.Left = left * mGeometry.scale;
    mTextBoxes.style.Top = top * mGeometry.scale;
    mTextBoxes.style.Right = right * mGeometry.scale;
    mTextBoxes.style.Bottom = bottom * mGeometry.scale;
    mTextBoxes.style.BorderMask = borderMask;
    mTextBoxes.style.Radius = radius;
}

void Pagelith::SetTextTag(const std::string& tag, const std::string& font, float size,
                          int style, int charset, const std::string& textColour,
                          const std::string& fillColour)
{
    RequireFinite({size});
    // An empty tag empties the table by count only; the old records stay and are overwritten by
    // later tags.
    if (tag.empty()) {
        mTextBoxes.tagCount = 0;
        return;
    }
    int index = 0;
    // The index is 1-based, with 0 meaning the tag was not found; only the first tagCount records
    // are searched.
    for (int number = 1; number <= mTextBoxes.tagCount && index == 0; ++number) {
        if (mTextBoxes.tags[static_cast<std::size_t>(number - 1)].Name == tag)
            index = number;
    }
    if (index == 0) {
        if (mTextBoxes.tagCount == kMaxTextTags)
            return;
        index = ++mTextBoxes.tagCount;
        mTextBoxes.tags.reserve(kMaxTextTags);
        // After a reset, a slot that already exists is reused rather than appended.
        if (static_cast<int>(mTextBoxes.tags.size()) < index)
            mTextBoxes.tags.emplace_back();
    }
    std::string text = textColour;
    std::string fill = fillColour;
    std::string dropped;
    ParseColor(text, dropped);
    ParseColor(fill, dropped);

    TextTagRecord& record = mTextBoxes.tags[static_cast<std::size_t>(index - 1)];
    record.Name = tag;
    record.Font = font;
    record.Style = style;
    record.Charset = charset;
    record.Size = size;
    record.TextColor = text;
    record.FillColor = fill;
}

float Pagelith::GetTextHeight() const
{
    // The font index is 1-based, so 0 or a value past count yields a height of 0.
    if (mFont.index < 1 || mFont.index > mFont.count)
        return 0;
    const FontRecord& font = mFont.records[static_cast<std::size_t>(mFont.index - 1)];
    // With LineHeight 1200, size 10 and scale 1, the height is 1200 × 10 / 1000 / 1 = 12.
    return static_cast<float>(font.LineHeight * static_cast<double>(mFont.size) / 1000 / mGeometry.scale);
}

float Pagelith::GetTextWidth(const std::string& text) const
{
    return GetStringWidth(EncodeText(text), mFont.index, mFont.size);
}

}  // namespace pdf
