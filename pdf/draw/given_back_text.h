// The rest of a text that a full box gave back, kept with the text as it was laid out, so
// that the box it is fed to next goes on from where the last one stopped instead of
// encoding and splitting it again: boxes fed a long text's rest cost what they lay out.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/draw/text_layout.h"
#include "pdf/fonts/font_record.h"

namespace pdf {

class GivenBackText {
public:
    // The text laid out when `text` is the rest given back last, in the same character set
    // and with no blanks that `collapsing` would take out; `from` and `continued` then say
    // where and how that rest begins.  Null otherwise.
    std::shared_ptr<const BoxText> Continue(std::string_view text, FontCharset charset,
                                            bool collapsing, std::size_t& from,
                                            bool& continued) const;
    // The rest of `laid`, in `charset`, from `at` on (marked as continued when `continued`),
    // in UTF-8, remembered for the next box.
    std::string GiveBack(std::shared_ptr<const BoxText> laid, FontCharset charset,
                         std::size_t at, bool continued);
    void Clear() { *this = GivenBackText(); }

private:
    std::shared_ptr<const BoxText> mLaid;
    FontCharset mCharset = 0;
    std::string mDecoded;  // the text laid out, in UTF-8
    std::array<std::uint8_t, 256> mDecodedLength{};  // of each byte, in UTF-8
    std::size_t mAt = 0;  // where the rest begins, in the text laid out and in mDecoded
    std::size_t mDecodedAt = 0;
    bool mContinued = false;
};

}  // namespace pdf
