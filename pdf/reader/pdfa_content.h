// A content stream read for the PDF/A walk a piece at a time: what it keeps does not grow
// with the content, only with the token being read and what an operator reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/reader/lexer.h"
#include "pdf/reader/value.h"

namespace pdf {

// Whether the value keeps within PDF/A-1's implementation limits: integers of 32 bits,
// reals of at most 32,767, names of at most 127 bytes, strings of at most 65,535, arrays
// of at most 8,191 items and dictionaries of at most 4,095 entries.
bool WithinPdfaLimits(const Value& value);

class PdfaContentScan {
public:
    // The operator's verdict, given its last two operands (null for any that is no name or
    // dictionary, or that is missing) and how many it has; and an inline image's, given
    // its dictionary.
    struct Checks {
        std::function<bool(std::string_view op, const Value& last, const Value& before, std::int64_t count)> op;
        std::function<bool(const Value& dictionary)> inlineImage;
    };

    explicit PdfaContentScan(Checks checks) : mChecks(std::move(checks)) {}

    // Reads the next piece of the content; false once the content met something not
    // allowed, after which the rest need not be given.
    bool Take(std::string_view piece);
    // Reads what the pieces left open; the verdict on the whole content.
    bool Finish();

private:
    enum Mode { kOperands, kImageDictionary, kImageData };
    // An array or dictionary open, and the tokens read in it at its own level.
    struct Open {
        SyntaxToken::Kind kind;
        std::size_t tokens = 0;
    };

    void Scan(bool final);
    void Token(const SyntaxToken& token, std::string_view text);
    void Operand(Value value);
    void Operator(std::string_view word);
    // Passes over an inline image's data up to its "EI" between white space; false while
    // the pieces read do not reach it yet.
    bool PassImageData(bool final);
    static bool TokenWithinLimits(const SyntaxToken& token, std::string_view text);
    static bool Counted(Open* open);

    Checks mChecks;
    bool mAllowed = true;
    std::string mText;  // the bytes from the token being read on
    std::size_t mAt = 0;
    Mode mMode = kOperands;
    // The arrays and dictionaries open, and the text of a dictionary operand or an inline
    // image's dictionary being read.
    std::vector<Open> mOpen;
    Open mImageTokens{SyntaxToken::kDictOpen};
    std::string mRecord;
    Value mLast;
    Value mBefore;
    std::int64_t mOperands = 0;
    int mSaved = 0;  // q not yet closed by Q
};

}  // namespace pdf
