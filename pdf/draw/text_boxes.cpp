// Text laid out in a rectangle: lines broken at blanks, aligned across and down, the frame
// drawn first, and the text that did not fit given back.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "pdf/draw/text_layout.h"
#include "pdf/fonts/code_pages.h"
#include "pdf/fonts/font_encoding.h"
#include "pdf/pagelith_state.h"

namespace pdf {

namespace {

constexpr int kNoFrame = 1;

}  // namespace

// Bounds a word's width by its widest byte, with a margin for rounding, so the rest of a
// full box need not measure every word it gives back.
std::size_t Pagelith::SureFitBytes(const FontRecord& font, float width) const
{
    // The largest entry in the font's width table. Like the font size it is divided by 1000 below.
    const std::int16_t widest = *std::max_element(font.Widths.begin(), font.Widths.end());
    // Upper bound on one byte's advance in user units. Example: widest 1000, size 12, no character
    // spacing, scaling 100, scale 1 gives 12 per byte, so a width of 120 yields 9 bytes, not 10.
    const double perByte = (static_cast<double>(widest) * mFont.size / 1000 + mText.charSpacing) *
                           mText.horizScaling / 100 / mGeometry.scale;
    // The negated tests also catch NaN. Returning 0 means no word counts as sure to fit.
    if (!(perByte > 0) || !(width > 0))
        return 0;
    return static_cast<std::size_t>(std::min(width / perByte * (1 - 1e-5), 1e9));
}

// Draws the frame before the lines, and gives back whatever did not fit. A box with zero width
// reaches to the right edge of the page. A box with zero height reaches the page bottom while the
// text is laid out, and then shrinks to the lines that were drawn.
std::string Pagelith::DrawTextBox(float x, float y, float w, float h, const std::string& text,
                                  int align, int options)
{
    RequireFinite({x, y, w, h});
    if (!CanDraw("DrawTextBox"))
        return text;
    const float s = mGeometry.scale;
    if (w == 0)
        w = GetPageWidth(true) - x;
    const float x1 = x + mTextBoxes.style.Left / s;
    const float innerWidth = w - (mTextBoxes.style.Left + mTextBoxes.style.Right) / s;
    const float y1 = y + mTextBoxes.style.Top / s;
    const float insetsHeight = (mTextBoxes.style.Top + mTextBoxes.style.Bottom) / s;
    float innerHeight = h != 0 ? h - insetsHeight : GetPageHeight(true) - y - insetsHeight;
    const float indent = mTextBoxes.style.Indent / s;
    // The line pitch is kept in scaled units, like innerHeight * s and the baselines below. These
    // values are divided by s only where they are drawn.
    const float advance = GetTextHeight() * s * mText.lineSpacing;
    const TextMeasure measure = [this](std::string_view bytes) {
        return GetStringWidth(bytes, mFont.index, mFont.size);
    };

    std::string rest;
    int count = 0;
    if (!text.empty()) {
        // Lines need a font: without one nothing is drawn, the frame included.
        const FontRecord& font = CurrentFont();
        const FontCharset charset = TextCharsetOf(font);
        bool continued = false;
        std::size_t from = 0;
        // When this text is the rest an earlier box gave back, the kept layout is reused from
        // offset `from`. Otherwise the text is encoded and split again, and SplitParagraphs reads
        // the continued mark.
        std::shared_ptr<const BoxText> laid = mTextBoxes.givenBack.Continue(
            text, charset, (align & align::kJustify) != 0, from, continued);
        if (!laid)
            laid = std::make_shared<const BoxText>(
                SplitParagraphs(EncodeText(text), align, continued));
        const TextBoxGeometry geometry{innerWidth, indent, measure(" "), advance,
                                       innerHeight * s, align,
                                       SureFitBytes(font, innerWidth)};
        TextBoxLayout layout = LayOutTextBox(*laid, from, continued, geometry, measure);
        count = static_cast<int>(layout.Lines.size());

        // A box that grows to its text is aligned down its own height.
        if (h == 0) {
            // The grown height is the insets plus one pitch per line, converted back to user
            // units.
            h = (mTextBoxes.style.Bottom + mTextBoxes.style.Top + advance * static_cast<float>(count)) / s;
            innerHeight = h - insetsHeight;
        }
        float baseline;
        if (align & align::kMiddle)
            baseline = (y1 + innerHeight / 2) * s + advance * static_cast<float>(2 - count) / 2;
        else if (align & align::kBottom)
            baseline = (y1 + innerHeight) * s - advance * static_cast<float>(count - 1);
        else
            baseline = y1 * s + advance;
        // Every baseline is shifted by the font's descent at the current size.
        baseline += mFont.size * static_cast<float>(font.Descent) / 1000;

        if (options != kNoFrame)
            DrawRect(x, y, w, h, options, mTextBoxes.style.BorderMask, mTextBoxes.style.Radius);
        for (int i = 0; i < count; ++i) {
            BoxLine& line = layout.Lines[static_cast<std::size_t>(i)];
            // In a justified box, the last line of each paragraph is written with flags 1 rather
            // than the box's alignment.
            const int flags = line.Last && (align & align::kJustify) ? 1 : align;
            WriteTextLine(x1, (baseline + static_cast<float>(i) * advance) / s, innerWidth,
                          line.Text, line.First ? indent : 0, flags, false);
        }
        // The last box is recorded in page coordinates with y flipped. Its bottom is set by the
        // lines drawn, not by h.
        SetLastBox(x * s, mGeometry.height - y * s, (x + w) * s,
                   mGeometry.height - y * s - advance * static_cast<float>(count));
        // A rest that stands as written keeps the laid-out text, so the next box can resume at
        // RestAt. A rest built as a new string clears that store and is converted back from the
        // code page.
        if (layout.RestAt != std::string::npos) {
            rest = mTextBoxes.givenBack.GiveBack(std::move(laid), charset, layout.RestAt,
                                                 layout.RestContinued);
        } else {
            mTextBoxes.givenBack.Clear();
            rest = FromCodePage(layout.Rest, charset);
        }
    }
    // A framed box leaves the cursor below the whole box. Otherwise the cursor goes only below the
    // lines drawn.
    if (options != kNoFrame)
        SetXY(x, y + h);
    else
        SetXY(x, y + advance * static_cast<float>(count) / s);
    return rest;
}

}  // namespace pdf
