/*
 * Turns UTF-8 text into the bytes a font is indexed by, and gives the characters a reader shows
 * for it. TextCharsetOf picks the code page, Western for Symbol and ZapfDingbats; EncodeFontText
 * converts the text once, and ShownCharacters converts it and back, then maps each byte through
 * those two fonts' own character tables.
 */
#include "pdf/fonts/font_encoding.h"

#include "pdf/fonts/code_pages.h"
#include "pdf/fonts/width_tables.h"

namespace pdf {

namespace {

// Whether text, its ASCII letters in upper case, is `upper`.
bool MatchesUpper(std::string_view text, std::string_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only ASCII a to z are folded to upper case, so "ZapfDingbats" and "zapfdingbats" both
        // match.
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A')
                                                        : text[i];
        if (c != upper[i])
            return false;
    }
    return true;
}

}  // namespace

bool HasBuiltinEncoding(const FontRecord& font)
{
    return MatchesUpper(font.BaseFont, "SYMBOL") || MatchesUpper(font.BaseFont, "ZAPFDINGBATS");
}

FontCharset TextCharsetOf(const FontRecord& font)
{
    return HasBuiltinEncoding(font) ? charset::kWestern : font.Charset;
}

std::string EncodeFontText(const FontRecord& font, std::string_view utf8)
{
    return ToCodePage(utf8, TextCharsetOf(font));
}

std::optional<std::string> ShownCharacters(const FontRecord& font, std::string_view utf8)
{
    const FontCharset charset = TextCharsetOf(font);
    const std::string bytes = ToCodePage(utf8, charset);
    // A round trip that differs means the code page lacked a character, so not every one is shown.
    if (FromCodePage(bytes, charset) != utf8)
        return std::nullopt;
    if (!HasBuiltinEncoding(font))
        return std::string(utf8);
    const FontCharacters& characters =
        MatchesUpper(font.BaseFont, "SYMBOL") ? kSymbolCharacters : kZapfDingbatsCharacters;
    std::string shown;
    for (const char byte : bytes) {
        // Line breaks and tabs lay the text out rather than pick a glyph.
        if (byte == '\n' || byte == '\r' || byte == '\t') {
            shown += byte;
            continue;
        }
        const char32_t character = characters[static_cast<unsigned char>(byte)];
        // A zero entry is a code with no glyph in that built-in encoding.
        if (character == 0)
            return std::nullopt;
        AppendUtf8(shown, static_cast<std::int32_t>(character));
    }
    return shown;
}

}  // namespace pdf
