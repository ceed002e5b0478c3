// PDF/A-1's implementation limits on what a file holds: the writer keeps its own output
// within them, and the import judges what it copies by them.
#pragma once

#include <cstddef>

namespace pdf {

constexpr int kMaxSavedStates = 28;  // q nested in one content stream
constexpr std::size_t kMaxArrayItems = 8191;
constexpr std::size_t kMaxDictionaryEntries = 4095;
constexpr std::size_t kMaxNameBytes = 127;
constexpr std::size_t kMaxStringBytes = 65535;
constexpr double kMaxReal = 32767;

// The limits the writer's own output could pass, each counted in its own unit: a string's
// bytes, an array's items, a name's bytes, the saved states open in a content stream.
enum class PdfaLimit { StringBytes, ArrayItems, NameBytes, SavedStates };

constexpr bool FitsPdfaLimit(PdfaLimit limit, std::size_t size)
{
    switch (limit) {
    case PdfaLimit::StringBytes: return size <= kMaxStringBytes;
    case PdfaLimit::ArrayItems: return size <= kMaxArrayItems;
    case PdfaLimit::NameBytes: return size <= kMaxNameBytes;
    case PdfaLimit::SavedStates: return size <= static_cast<std::size_t>(kMaxSavedStates);
    }
    return false;
}

}  // namespace pdf
