// The content of a source page: its streams, decoded and joined.

#include "pdf/reader/source_reader.h"
#include "pdf/reader/stream_data.h"

namespace pdf {

Bytes SourceReader::ReadPageContent(const std::string& fileName, int page)
{
    SourceFileSession session(mFile, fileName);
    Bytes joined;
    WithSoundTable([&] { joined = JoinedContent(ContentStreams(PageObject(PageEntry(page)).Get("Contents"))); });
    return joined;
}

// An array of references, or a reference to such an array or to the one object listed.  A
// stream is the object its reference names, never one further along a chain: the peers read
// no content through an object that holds a reference.
std::vector<int> SourceReader::ReferenceList(const Value& value)
{
    Value listed = value;
    if (value.Is(Value::kReference)) {
        if (Value named = Resolved(value); named.Is(Value::kArray))
            listed = std::move(named);
    }
    std::vector<int> refs;
    const auto take = [&refs](const Value& item) {
        if (item.ReferenceNumber() > 0)
            refs.push_back(item.ReferenceNumber());
    };
    if (!listed.Is(Value::kArray))
        take(listed);
    for (const Value& item : listed.Items())
        take(item);
    return refs;
}

// As qpdf and mutool read a page's content: an entry that names no object (one the table
// leaves out, lists as free or past its /Size, or lists at offset 0, or the object null) is
// passed over once the table is not to blame for it, and the streams that exist are read.
// One that names an object that is lost, garbled or no stream stays an error.
std::vector<int> SourceReader::ContentStreams(const Value& contents)
{
    std::vector<int> streams = ReferenceList(contents);
    std::erase_if(streams, [this](int number) {
        const int kind = SourceEntry(number).kind;
        const SourceObject& object = ReadObject(number);
        const bool null = object.sound && object.textBytes > 0 && object.value.Is(Value::kNull) && !object.hasStream;
        if (kind != XrefEntry::kAbsent && kind != XrefEntry::kNull && !null)
            return false;
        BlameTableFor(number);
        return true;
    });
    return streams;
}

// A stream the table is to blame for not finding proves it wrong; once it is rebuilt, or where
// the table is not to blame, the stream cannot be read.
SourceObject SourceReader::ReadStream(int number)
{
    SourceObject stream = ReadObject(number);
    if (!stream.hasStream) {
        BlameTableFor(number);
        throw Error(err::kInvalidFileFormat, "Stream " + std::to_string(number) + " cannot be read");
    }
    ReadData(stream);
    return stream;
}

// A content stream may end right after its last token: a line feed keeps it apart from
// the next.
Bytes SourceReader::JoinedContent(const std::vector<int>& refs)
{
    Bytes content;
    for (const int ref : refs) {
        const SourceObject stream = ReadStream(ref);
        if (!content.empty())
            content.push_back('\n');
        if (content.size() > kMaxPageContentBytes)
            ThrowLimitReached(kMaxPageContentBytes);
        const Bytes data =
            DecodeStored(stream.data, stream.filter, stream.decodeParms, mFile,
                         kMaxPageContentBytes - content.size());
        content.insert(content.end(), data.begin(), data.end());
    }
    return content;
}

}  // namespace pdf
