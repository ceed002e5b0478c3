// The tokens of a content stream, read as its pieces come: each token whole, and of the
// operands only the last two names or dictionaries, so that a long operand list or array
// costs nothing to keep.
#include "pdf/reader/pdfa_content.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "pdf/core/pdfa_limits.h"

namespace pdf {

namespace {

// No token of a content stream that keeps within PDF/A-1's limits is longer (a string of
// 65,535 bytes written with escapes), nor any dictionary an operator reads.
constexpr std::size_t kMaxTokenBytes = std::size_t{1} << 20;
// Arrays and dictionaries nested deeper end the claim, as no sound content nests them so.
constexpr std::size_t kMaxOpen = 256;

bool IntegerWithinLimits(double value)
{
    return value >= -2147483648.0 && value <= 2147483647.0;
}

// A content token that is an operand: a number, true, false or null.
bool IsOperandWord(std::string_view word)
{
    const char first = word.front();
    return (first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.' ||
           word == "true" || word == "false" || word == "null";
}

}  // namespace

bool WithinPdfaLimits(const Value& value)
{
    switch (value.GetKind()) {
    case Value::kInteger: return IntegerWithinLimits(static_cast<double>(value.Integer()));
    case Value::kReal: return std::abs(value.Number()) <= kMaxReal;
    case Value::kName: return value.Bytes().size() <= kMaxNameBytes;
    case Value::kString: return value.Bytes().size() <= kMaxStringBytes;
    case Value::kArray:
        return value.Items().size() <= kMaxArrayItems &&
               std::all_of(value.Items().begin(), value.Items().end(), [](const Value& v) { return WithinPdfaLimits(v); });
    case Value::kDictionary:
        return value.Entries().size() <= kMaxDictionaryEntries &&
               std::all_of(value.Entries().begin(), value.Entries().end(), [](const Value::Entry& e) {
                   return e.first.size() <= kMaxNameBytes && WithinPdfaLimits(e.second);
               });
    default: return true;
    }
}

// Only a token long enough to pass a limit is decoded to be measured.
bool PdfaContentScan::TokenWithinLimits(const SyntaxToken& token, std::string_view text)
{
    const std::string_view word = token.In(text);
    switch (token.kind) {
    case SyntaxToken::kName:
        return word.size() <= kMaxNameBytes + 1 || DecodedName(word).size() <= kMaxNameBytes;
    case SyntaxToken::kLiteral:
        return word.size() <= kMaxStringBytes + 2 || LiteralStringBytes(word).size() <= kMaxStringBytes;
    case SyntaxToken::kHex:
        return word.size() <= 2 * kMaxStringBytes + 2 || HexStringBytes(word.substr(1)).size() <= kMaxStringBytes;
    case SyntaxToken::kWord: {
        double number = 0;
        if (word.size() < 5 || !NumberOfWord(word, number))
            return true;
        return word.find('.') == std::string_view::npos ? IntegerWithinLimits(number) : std::abs(number) <= kMaxReal;
    }
    default: return true;
    }
}

bool PdfaContentScan::Take(std::string_view piece)
{
    if (!mAllowed)
        return false;
    // An inline image's data keeps the byte before the next place "EI" may begin.
    const std::size_t consumed = mMode == kImageData ? mAt - 1 : mAt;
    mText.erase(0, consumed);
    mAt -= consumed;
    mText.append(piece);
    Scan(false);
    return mAllowed;
}

bool PdfaContentScan::Finish()
{
    if (mAllowed)
        Scan(true);
    // An inline image that its content's end cuts short is not allowed.
    return mAllowed && mMode == kOperands;
}

void PdfaContentScan::Scan(bool final)
{
    while (mAllowed) {
        if (mMode == kImageData) {
            if (!PassImageData(final))
                return;
            continue;
        }
        const SyntaxToken token = NextToken(mText, mAt);
        if (token.kind == SyntaxToken::kNone) {
            mAt = mText.size();
            return;
        }
        // A token the piece's end may cut is read again with the next piece.
        if (!final && token.end == mText.size()) {
            mAt = token.start;
            mAllowed = mText.size() - token.start <= kMaxTokenBytes;
            return;
        }
        mAt = token.end;
        if (token.end - token.start > kMaxTokenBytes || token.kind == SyntaxToken::kStray ||
            !TokenWithinLimits(token, mText)) {
            mAllowed = false;
            return;
        }
        Token(token, mText);
    }
}

void PdfaContentScan::Token(const SyntaxToken& token, std::string_view text)
{
    if (token.kind == SyntaxToken::kComment)
        return;
    const std::string_view word = token.In(text);
    const bool opens = token.kind == SyntaxToken::kArrayOpen || token.kind == SyntaxToken::kDictOpen;
    const bool closes = token.kind == SyntaxToken::kArrayClose || token.kind == SyntaxToken::kDictClose;
    if (mMode == kImageDictionary && mOpen.empty() && token.kind == SyntaxToken::kWord && word == "ID") {
        mAllowed = mChecks.inlineImage(ParseValue("<<" + mRecord + ">>"));
        mMode = kImageData;
        mAt = token.end + 1;
        return;
    }
    if (!closes && !Counted(mOpen.empty() ? (mMode == kImageDictionary ? &mImageTokens : nullptr) : &mOpen.back())) {
        mAllowed = false;
        return;
    }
    if (mMode != kImageDictionary && mOpen.empty() && !opens) {
        if (token.kind == SyntaxToken::kName)
            Operand(Value::Name(DecodedName(word)));
        else if (token.kind == SyntaxToken::kWord && !IsOperandWord(word))
            Operator(word);
        else
            Operand(Value());
        return;
    }
    // Inside an array or a dictionary, or an inline image's dictionary: each close ends the
    // innermost value of its kind open; one that closes nothing open is passed over.
    const bool recording = mMode == kImageDictionary ||
                           (mOpen.empty() ? token.kind == SyntaxToken::kDictOpen : mOpen.front().kind == SyntaxToken::kDictOpen);
    if (opens) {
        if (mOpen.size() >= kMaxOpen) {
            mAllowed = false;
            return;
        }
        if (mOpen.empty() && mMode == kOperands)
            mRecord.clear();
        mOpen.push_back({token.kind});
    } else if (closes) {
        const SyntaxToken::Kind open = token.kind == SyntaxToken::kDictClose ? SyntaxToken::kDictOpen : SyntaxToken::kArrayOpen;
        const auto match = std::find_if(mOpen.rbegin(), mOpen.rend(), [&](const Open& o) { return o.kind == open; });
        if (match != mOpen.rend())
            mOpen.erase(std::prev(match.base()), mOpen.end());
    }
    if (recording) {
        mRecord.append(word).push_back(' ');
        if (mRecord.size() > kMaxTokenBytes) {
            mAllowed = false;
            return;
        }
    }
    if (mMode == kOperands && closes && mOpen.empty())
        Operand(recording ? ParseValue(mRecord) : Value());
}

void PdfaContentScan::Operand(Value value)
{
    mBefore = std::move(mLast);
    mLast = std::move(value);
    ++mOperands;
}

void PdfaContentScan::Operator(std::string_view word)
{
    if (word == "q")
        mAllowed = ++mSaved <= kMaxSavedStates;
    else if (word == "Q")
        mSaved = std::max(0, mSaved - 1);
    if (mAllowed)
        mAllowed = mChecks.op(word, mLast, mBefore, mOperands);
    if (word == "BI") {
        mMode = kImageDictionary;
        mRecord.clear();
        mImageTokens = {SyntaxToken::kDictOpen};
    }
    mLast = Value();
    mBefore = Value();
    mOperands = 0;
}

// One more token inside the open array or dictionary, if any; false past PDF/A-1's count of
// items or entries.
bool PdfaContentScan::Counted(Open* open)
{
    if (open == nullptr)
        return true;
    ++open->tokens;
    return open->kind == SyntaxToken::kArrayOpen ? open->tokens <= kMaxArrayItems
                                                  : open->tokens <= 2 * kMaxDictionaryEntries;
}

bool PdfaContentScan::PassImageData(bool final)
{
    for (std::size_t k = mAt; k + 1 < mText.size(); ++k) {
        if (mText[k] != 'E' || mText[k + 1] != 'I' || !IsWhite(mText[k - 1]))
            continue;
        if (k + 2 == mText.size() && !final) {
            mAt = k;
            return false;
        }
        if (k + 2 == mText.size() || IsWhite(mText[k + 2])) {
            mAt = k + 2;
            mMode = kOperands;
            return true;
        }
    }
    if (final)
        mAllowed = false;
    else
        mAt = std::max(mAt, mText.size() - 1);
    return false;
}

}  // namespace pdf
