// Generated width tables of the built-in fonts (see scripts/generate_font_widths.py).
#pragma once

#include <array>

#include "pdf/fonts/code_pages.h"
#include "pdf/fonts/font_record.h"

namespace pdf {

// Indexed by CodePage, then by style: regular, bold, italic, bold italic.
using FamilyWidths = std::array<std::array<FontWidths, 4>, kCodePageCount>;

extern const FamilyWidths kArialWidths;
extern const FamilyWidths kTimesNewRomanWidths;
extern const FontWidths kSymbolWidths;
extern const FontWidths kZapfDingbatsWidths;

// The character that each byte shows in a font of its own built-in encoding, as readers
// name the glyph; 0 where readers draw none.
using FontCharacters = std::array<char32_t, 256>;
extern const FontCharacters kSymbolCharacters;
extern const FontCharacters kZapfDingbatsCharacters;

}  // namespace pdf
