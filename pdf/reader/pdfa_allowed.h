// Whether what a page of a source file draws is all known to be allowed under PDF/A-1b with
// our RGB output intent.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "pdf/reader/import_state.h"
#include "pdf/reader/value.h"

namespace pdf {

// Takes decoded stream data a piece at a time.
using PieceTaker = std::function<void(std::string_view piece)>;

// The objects of the source file as stored, and the decoded data of the stream object of a
// number handed to a taker in pieces (false when it is no stream or cannot be decoded; a
// taker may end the reading early by throwing).
struct PdfaSource {
    ObjectLookup lookup;
    std::function<bool(int number, const PieceTaker& take)> streamData;
};

// A value the import writes, and whether it is a stream's dictionary.
struct CopiedValue {
    const Value* value;
    bool stream;
};

// Whether the page (its content, handed over as stream data is, and its resources,
// inherited or its own) uses only what is on a short list known to be allowed: each
// operator of its content and of the forms, patterns and Type 3 glyphs it reaches, colour
// spaces our RGB intent or a profile covers, fonts whose programs are embedded, opaque and
// untransferred states, images neither interpolated nor masked softly, no PostScript, no
// optional content, nothing past PDF/A-1's implementation limits.  What is not on the list,
// or cannot be read, fails.  And whether what the import writes for it, `copies`, keeps
// within PDF/A-1's limits, holds no stream kept in another file or coded in a filter
// PDF/A-1 refuses, and names through each font descriptor among it a whole font program
// of the descriptor's kind.  The parts `allowed` holds passed an earlier walk of the
// document and are not judged again; a page that passes adds its own.
bool UsesOnlyPdfaAllowed(const Value& page, const Value& resources,
                         const std::function<bool(const PieceTaker& take)>& content,
                         const std::vector<CopiedValue>& copies, const PdfaSource& source, AllowedParts& allowed);

}  // namespace pdf
