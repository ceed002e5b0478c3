// What a page of a source file becomes a form from, read before the import writes anything.
#include <set>

#include "pdf/reader/pdfa_allowed.h"
#include "pdf/reader/source_reader.h"
#include "pdf/reader/stream_data.h"
#include "pdf/reader/streamed_decoding.h"

namespace pdf {

PageFormSource SourceReader::ReadPageForm(const std::string& fileName, int page, const CopiedTest& copied,
                                          AllowedParts* allowed)
{
    SourceFileSession session(mFile, fileName);
    PageFormSource form;
    WithSoundTable([&] {
        form = PageFormSource{};
        const SourcePageEntry entry = PageEntry(page);
        const Value pageValue = PageObject(entry);
        // An indirect resource dictionary is copied as an object.
        form.resources = HeldEntry(entry.resourcesHolder, "Resources");
        if (!form.resources.Is(Value::kDictionary) && !form.resources.Is(Value::kReference))
            form.resources = Value::Dictionary({});
        form.geometry = {PageBox(entry), PageTurn(entry)};
        // One stream is kept as stored, with its filter and parameters; several are decoded
        // and joined, and stored without a filter.
        const std::vector<int> refs = ContentStreams(pageValue.Get("Contents"));
        form.hasStream = !refs.empty();
        if (refs.size() == 1) {
            SourceObject stream = ReadStream(refs[0]);
            form.data = std::move(stream.data);
            form.filter = std::move(stream.filter);
            form.decodeParms = std::move(stream.decodeParms);
            // Written into the form, a reference would name one of our objects instead.
            bool refers = false;
            ForEachReference(form.filter, [&](int) { refers = true; });
            ForEachReference(form.decodeParms, [&](int) { refers = true; });
            if (refers)
                throw Error(err::kInvalidFileFormat, "The filter of content stream " + std::to_string(refs[0]) +
                                                         " names more objects than can be read");
        } else if (form.hasStream) {
            form.data = JoinedContent(refs);
        }
        form.copies = ReadObjectTree(form.resources, copied);
        if (allowed)
            form.breaksPdfa = !KeepsPdfa(pageValue, form, *allowed);
    });
    return form;
}

// What the form writes keeps within PDF/A-1's limits and keys (each copy is judged as it
// is made, once), and what the page draws is allowed.
bool SourceReader::KeepsPdfa(const Value& page, const PageFormSource& form, AllowedParts& allowed)
{
    // The form's own stream keeps the page content's filter and its parameters.
    const Value stream = Value::Dictionary({{"Filter", form.filter}, {"DecodeParms", form.decodeParms}});
    std::vector<CopiedValue> copies{{&form.resources, false}, {&stream, true}};
    for (const auto& copy : form.copies)
        copies.push_back({&copy.second.value, copy.second.hasStream});
    // A single stream is kept as stored and decoded as the walk reads it.
    const auto content = [&](const PieceTaker& take) {
        return PdfaDecoded([&] { DecodeInPieces(form.data, form.filter, form.decodeParms, mFile, take); });
    };
    return UsesOnlyPdfaAllowed(page, form.resources, content, copies,
                               {[this](int number) { return ReadObject(number).value; },
                                [this](int number, const PieceTaker& take) {
                                    return PdfaDecoded([&] {
                                        const SourceObject stream = ReadStream(number);
                                        DecodeInPieces(stream.data, stream.filter, stream.decodeParms, mFile, take);
                                    });
                                }},
                               allowed);
}

// Whether the decoding of a stream the PDF/A walk reads succeeds; one that fails ends the
// claim.
bool SourceReader::PdfaDecoded(const std::function<void()>& decode)
{
    try {
        decode();
        return true;
    } catch (const Error&) {
        return false;
    }
}

// Every object the value refers to, and what those refer to, not copied before, each read
// once.  An object that holds only a reference is copied as the object its chain of
// references ends in, null where it ends in none or in a circle: written as a bare
// reference, it is an object no reader finds the end of.
std::vector<std::pair<int, SourceObject>> SourceReader::ReadObjectTree(const Value& value, const CopiedTest& copied)
{
    std::vector<std::pair<int, SourceObject>> objects;
    std::set<int> met;
    std::vector<int> pending;
    const auto collect = [&](int source) {
        if (source > 0 && source < Current().xrefSize && !copied(source) && met.insert(source).second)
            pending.push_back(source);
    };
    ForEachReference(value, collect);
    while (!pending.empty()) {
        const int source = pending.back();
        pending.pop_back();
        SourceObject object = CopiedObject(source);
        ForEachReference(object.value, collect);
        objects.emplace_back(source, std::move(object));
    }
    for (auto& [source, object] : objects) {
        if (object.value.Is(Value::kReference)) {
            const int end = ObjectNumber(object.value);
            object = end == 0 ? SourceObject{} : CopiedObject(end);
        }
    }
    return objects;
}

// The object as a copy writes it, a stream's /Length that of its data (an object that held
// its length is not copied).  An object whose syntax is not sound cannot be copied.
SourceObject SourceReader::CopiedObject(int number)
{
    SourceObject object = ReadObject(number);
    if (!object.sound)
        throw Error(err::kInvalidFileFormat, "Object " + std::to_string(number) + " holds a value that cannot be read");
    ReadData(object);
    if (object.hasStream) {
        std::vector<Value::Entry> entries = object.value.Entries();
        entries.emplace_back("Length", Value::Integer(static_cast<std::int64_t>(object.data.size())));
        object.value = Value::Dictionary(std::move(entries));
    }
    return object;
}

}  // namespace pdf
