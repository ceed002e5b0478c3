/*
 * Keeps the UTF-8 form of the last laid-out text so that a rest handed back by GiveBack is
 * recognised by Continue and resumed at its byte offset without encoding it again. GiveBack
 * decodes once for each new laid text, then moves a byte offset and its UTF-8 offset forward
 * together; Continue compares the incoming text with that rest byte for byte.
 */
#include "pdf/draw/given_back_text.h"

#include <cstring>

#include "pdf/fonts/code_pages.h"

namespace pdf {

std::shared_ptr<const BoxText> GivenBackText::Continue(std::string_view text, FontCharset charset,
                                                       bool collapsing, std::size_t& from,
                                                       bool& continued) const
{
    // Collapsing would change a text with double blanks, so its layout cannot be reused.
    if (!mLaid || charset != mCharset || (collapsing && mLaid->HasDoubleBlanks()))
        return nullptr;
    const std::size_t mark = mContinued ? 1 : 0;
    const std::size_t length = mDecoded.size() - mDecodedAt;
    if (text.size() != mark + length || (mContinued && text.front() != kContinuedMark) ||
        std::memcmp(text.data() + mark, mDecoded.data() + mDecodedAt, length) != 0)
        return nullptr;
    from = mAt;
    continued = mContinued;
    return mLaid;
}

std::string GivenBackText::GiveBack(std::shared_ptr<const BoxText> laid, FontCharset charset,
                                    std::size_t at, bool continued)
{
    const std::string_view bytes = laid->Text();
    if (laid != mLaid || charset != mCharset) {
        // Given back in UTF-8, the text must come back to the same bytes to be known again.
        std::string decoded = FromCodePage(bytes, charset);
        // A text that does not come back to the same bytes is returned without being remembered,
        // so Continue finds no match for it.
        if (ToCodePage(decoded, charset) != bytes) {
            Clear();
            return (continued ? std::string(1, kContinuedMark) : std::string()) +
                   FromCodePage(bytes.substr(at), charset);
        }
        mLaid = std::move(laid);
        mCharset = charset;
        mDecoded = std::move(decoded);
        for (int byte = 0; byte < 256; ++byte)
            mDecodedLength[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(
                FromCodePage(std::string(1, static_cast<char>(byte)), charset).size());
        mAt = 0;
        mDecodedAt = 0;
    }
    // Each byte's UTF-8 length, tabled once per character set, keeps mDecodedAt in step with mAt.
    for (; mAt < at; ++mAt)
        mDecodedAt += mDecodedLength[static_cast<unsigned char>(bytes[mAt])];
    mContinued = continued;
    std::string rest;
    rest.reserve(mDecoded.size() - mDecodedAt + 1);
    if (continued)
        rest += kContinuedMark;
    rest.append(mDecoded, mDecodedAt);
    return rest;
}

}  // namespace pdf
