// Breaking a text box's text into paragraphs, words and lines.
#include "pdf/draw/text_layout.h"

#include <algorithm>
#include <cstddef>

#include "pdf/core/text_utils.h"

namespace pdf {

namespace {

constexpr std::string_view kParagraphEnd = "\r\n";

// The words of a paragraph, split at its blanks and shortened to the inner width when the
// layout reaches them: a full box spends on the words it gives back only the work of
// giving them back, however long the paragraph.
class ParagraphWords {
public:
    // The paragraph's words from `at`, the start of one, to `end`.
    ParagraphWords(const BoxText& text, std::size_t at, std::size_t end,
                   const TextBoxGeometry& box, const TextMeasure& measure)
        : mText(text), mAt(at), mEnd(end), mInnerWidth(box.InnerWidth),
          mSureFitBytes(box.SureFitBytes), mMeasure(measure)
    {
        Next();
    }

    bool Done() const { return mDone; }
    const std::string& Word() const { return mWord; }
    float WordWidth() const { return mWordWidth; }

    void Next()
    {
        mDone = mAt > mEnd;
        if (mDone)
            return;
        mWordAt = mAt;
        const std::string_view piece = Piece();
        mWord = ShortenToWidth(std::string(piece), mInnerWidth, mMeasure);
        mShortened = mWord != piece;
        mWordWidth = mMeasure(mWord);
    }

    void DropTheRest() { mDone = true; }

    // Whether the current word and those after it stand in the text as they are given
    // back: none of them is too wide.
    bool RestAsWritten() const
    {
        return !mShortened && (mAt > mEnd || mText.LongestWordFrom(mAt, mEnd) <= mSureFitBytes);
    }
    std::size_t WordAt() const { return mWordAt; }

    // The current word and those after it, joined by single blanks and shortened.  When no
    // later word can be too wide, they stand in the paragraph as they are given back.
    std::string Rest()
    {
        std::string rest = mWord;
        if (mAt <= mEnd && mText.LongestWordFrom(mAt, mEnd) <= mSureFitBytes) {
            rest += ' ';
            rest += mText.Text().substr(mAt, mEnd - mAt);
            return rest;
        }
        while (mAt <= mEnd) {
            rest += ' ';
            rest += ShortenToWidth(std::string(Piece()), mInnerWidth, mMeasure);
        }
        return rest;
    }

private:
    // The text up to the next blank, moving past that blank.
    std::string_view Piece()
    {
        const std::string_view text = mText.Text();
        const std::size_t blank = text.substr(0, mEnd).find(' ', mAt);
        const std::size_t end = blank == std::string_view::npos ? mEnd : blank;
        const std::string_view piece = text.substr(mAt, end - mAt);
        mAt = end + 1;
        return piece;
    }

    const BoxText& mText;
    std::size_t mAt;
    std::size_t mEnd;
    float mInnerWidth;
    std::size_t mSureFitBytes;
    const TextMeasure& mMeasure;
    std::string mWord;
    std::size_t mWordAt = 0;
    bool mShortened = false;
    float mWordWidth = 0;
    bool mDone = false;
};

// What a full box leaves: the rest of the paragraph ending at `end` being laid out, marked
// as continued, and every later paragraph.
void SetRest(const BoxText& text, std::size_t end, ParagraphWords& words, TextBoxLayout& layout)
{
    const std::string_view all = text.Text();
    const bool later = end < all.size();
    if (words.Done()) {
        if (later)
            layout.RestAt = end + kParagraphEnd.size();
        return;
    }
    // A rest that begins with the end of a paragraph is read again with a blank before it.
    if (words.RestAsWritten() && !(later && words.WordAt() == end)) {
        layout.RestAt = words.WordAt();
        layout.RestContinued = true;
        return;
    }
    layout.Rest = kContinuedMark + words.Rest();
    if (later)
        layout.Rest += all.substr(end);
}

}  // namespace

std::string CollapseBlanks(std::string text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == ' ' && !result.empty() && result.back() == ' ')
            continue;
        result += c;
    }
    return result;
}

std::vector<std::string> SplitParagraphs(std::string text, int flags, bool& continued)
{
    continued = !text.empty() && text.front() == kContinuedMark;
    if (continued)
        text.erase(0, 1);
    if (flags & align::kJustify)
        text = CollapseBlanks(std::move(text));
    text = ReplaceText(ReplaceText(text, "\r\n", "\r"), "\n", "\r");
    while (text.find("\r\r") != std::string::npos)
        text = ReplaceText(text, "\r\r", "\r \r");
    if (!text.empty() && text.back() == '\r')
        text += ' ';
    if (!text.empty() && text.front() == '\r')
        text.insert(text.begin(), ' ');
    std::vector<std::string> paragraphs;
    SplitText(text, paragraphs, "\r");
    return paragraphs;
}

std::string ShortenToWidth(std::string text, float width, const TextMeasure& measure)
{
    while (!text.empty() && text != std::string(1, kEllipsis) && measure(text) > width) {
        text.resize(text.size() >= 2 ? text.size() - 2 : 0);
        text += kEllipsis;
    }
    return text;
}

BoxText::BoxText(const std::vector<std::string>& paragraphs)
{
    for (const std::string& paragraph : paragraphs) {
        if (!mText.empty())
            mText += kParagraphEnd;
        const std::size_t start = mText.size();
        mText += paragraph;
        mDoubleBlanks = mDoubleBlanks || paragraph.find("  ") != std::string::npos;
        // Its words from the last, each kept when longer than every one after it.
        std::vector<LongWord> longest;
        std::size_t wordEnd = mText.size();
        for (std::size_t at = mText.size(); at-- > start;) {
            if (mText[at] == ' ' || at == start) {
                const std::size_t wordAt = mText[at] == ' ' ? at + 1 : at;
                const std::size_t length = wordEnd - wordAt;
                if (longest.empty() || length > longest.back().Length)
                    longest.push_back({wordAt, length});
                wordEnd = at;
            }
        }
        mLongWords.insert(mLongWords.end(), longest.rbegin(), longest.rend());
        mParagraphEnds.push_back(mText.size());
    }
}

std::size_t BoxText::ParagraphEnd(std::size_t at) const
{
    return *std::lower_bound(mParagraphEnds.begin(), mParagraphEnds.end(), at);
}

std::size_t BoxText::LongestWordFrom(std::size_t at, std::size_t paragraphEnd) const
{
    const auto found =
        std::lower_bound(mLongWords.begin(), mLongWords.end(), at,
                         [](const LongWord& word, std::size_t place) { return word.At < place; });
    return found != mLongWords.end() && found->At < paragraphEnd ? found->Length : 0;
}

TextBoxLayout LayOutTextBox(const BoxText& text, std::size_t from, bool continued,
                            const TextBoxGeometry& box, const TextMeasure& measure)
{
    const bool oneLine = box.Flags & align::kOneLinePerParagraph;
    const bool fitted = box.Flags & (align::kFitIfWider | align::kFit);
    const std::string_view all = text.Text();
    TextBoxLayout layout;
    for (std::size_t start = from; start <= all.size();) {
        const std::size_t end = text.ParagraphEnd(start);
        ParagraphWords words(text, start, end, box, measure);
        bool firstLine = true;
        while (!words.Done()) {
            const bool indented = firstLine && !continued;
            const float available = box.InnerWidth - (indented ? box.Indent : 0);
            std::string line = words.Word();
            float width = words.WordWidth();
            if (width > available) {
                line = ShortenToWidth(std::move(line), available, measure);
                width = measure(line);
            }
            float running = (indented ? box.Indent : 0) + width;
            words.Next();
            for (int added = 0; !words.Done(); ++added, words.Next()) {
                const float candidate =
                    static_cast<float>(added + 1) * box.BlankWidth + running + words.WordWidth();
                if (candidate <= box.InnerWidth || fitted) {
                    line += ' ';
                    line += words.Word();
                    running += words.WordWidth();
                    continue;
                }
                if (oneLine) {
                    line += ' ' + words.Word() + kEllipsis;
                    line = ShortenToWidth(std::move(line), available, measure);
                    words.DropTheRest();
                }
                break;
            }
            layout.Lines.push_back({std::move(line), indented, words.Done()});
            firstLine = false;
            continued = false;

            const float needed = static_cast<float>(layout.Lines.size() + 1) * box.Advance;
            if (!oneLine && needed > box.InnerHeight) {
                SetRest(text, end, words, layout);
                return layout;
            }
        }
        start = end + kParagraphEnd.size();
    }
    return layout;
}

}  // namespace pdf
