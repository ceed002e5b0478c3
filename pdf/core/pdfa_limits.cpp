// The writer's own output kept within PDF/A-1's implementation limits.  In PDF/A mode a call
// whose output would pass one writes within it where the drawing stays the same (a long
// text in several strings) and is refused otherwise, with error 5 and nothing written.
// What passes a limit outside the mode is written as given, and the document then claims
// no conformance should the mode be turned on later.
#include "pdf/core/pdfa_limits.h"

#include <algorithm>

#include "pdf/core/text_string.h"
#include "pdf/core/text_utils.h"
#include "pdf/pagelith_state.h"

namespace pdf {

namespace {

const char* LimitText(PdfaLimit limit)
{
    switch (limit) {
    case PdfaLimit::StringBytes: return "PDF/A-1 holds a string to 65,535 bytes";
    case PdfaLimit::ArrayItems: return "PDF/A-1 holds an array to 8,191 items";
    case PdfaLimit::NameBytes: return "PDF/A-1 holds a name to 127 bytes";
    case PdfaLimit::SavedStates: return "PDF/A-1 nests saved graphics states 28 deep at most";
    }
    return "";
}

}  // namespace

bool Pagelith::KeepsPdfaLimit(PdfaLimit limit, std::size_t size)
{
    if (FitsPdfaLimit(limit, size))
        return true;
    mPdfa.broken = true;
    return false;
}

bool Pagelith::RefusesPast(PdfaLimit limit, std::size_t size, const char* operation)
{
    if (!mPdfa.on) {
        KeepsPdfaLimit(limit, size);
        return false;
    }
    if (FitsPdfaLimit(limit, size))
        return false;
    RaiseError(Error(err::kInvalidArgument, "Invalid procedure call or argument"), operation,
               LimitText(limit));
    return true;
}

bool Pagelith::RefusesResourceName(std::string_view name, const char* operation)
{
    return RefusesPast(PdfaLimit::NameBytes, mInfo.resPrefix.size() + name.size(), operation);
}

std::size_t Pagelith::TextStringBytes(std::initializer_list<std::string_view> utf8)
{
    std::size_t longest = 0;
    for (std::string_view text : utf8)
        longest = std::max(longest, EncodeTextString(text).size());
    return longest;
}

// Each "Tj" moves the text position on by what it showed, so strings shown one after the
// other draw as the whole text in one would.
std::string Pagelith::ShowTextOperators(std::string_view bytes)
{
    if (!mPdfa.on) {
        KeepsPdfaLimit(PdfaLimit::StringBytes, bytes.size());
        return "(" + EscapeString(bytes) + ") Tj";
    }
    std::string text;
    std::size_t at = 0;
    do {
        text += (at == 0 ? "(" : " (") + EscapeString(bytes.substr(at, kMaxStringBytes)) + ") Tj";
        at += kMaxStringBytes;
    } while (at < bytes.size());
    return text;
}

// The state a page's part begins with, and the local spaces begun in the content and not
// ended.
int Pagelith::SavedStatesHere() const
{
    const int serial = ContentSerialHere();
    int open = !mContent.inTemplate && !mContent.inTiling && mContent.pageOpen ? 1 : 0;
    for (const GraphicStateRecord& state : mGs.stack) {
        if (state.Opener == StateOpener::Space && state.SpaceContent == serial)
            ++open;
    }
    return open;
}

// With no content open, no state is written to save.
bool Pagelith::RefusesToSaveState(const char* operation)
{
    return ContentSerialHere() != 0 &&
           RefusesPast(PdfaLimit::SavedStates, static_cast<std::size_t>(SavedStatesHere()) + 1, operation);
}

}  // namespace pdf
