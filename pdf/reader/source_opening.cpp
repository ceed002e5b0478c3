// A source file read for the first time: its header, its table (rebuilt when it proves wrong),
// its information, its page tree, its PDF/A claim and its layers, into its record.
#include <array>
#include <tuple>
#include <unordered_map>

#include "pdf/reader/source_reader.h"

namespace pdf {

// Header, cross-reference sections, information dictionary, page tree and PDF/A claim of
// the file just opened.  Each step that fails is recorded and the next one goes on with
// what there is.  When no document catalog or page tree can be read, the first failure
// says why.
std::string SourceReader::ReadSourceFile(std::vector<Error>& failures)
{
    std::string failure;
    const auto step = [&](auto&& work) {
        try {
            work();
        } catch (const Error& e) {
            failures.push_back(e);
            if (failure.empty())
                failure = e.what();
        }
    };
    SourceDocRecord& record = Current();
    step([&] { ReadHeader(); });

    int root = 0;
    int info = 0;
    // A table that cannot be read, or names no catalog, is rebuilt from the objects the
    // file holds; only when that finds no catalog either does its failure stand.
    bool ended = false;  // the file ends with its "startxref"
    EncryptionSigns signs;
    try {
        const std::int64_t start = StartXref();
        ended = true;
        signs.trailerNamesEncryption = ReadXref(start + record.headerOffset, root, info);
        if (root == 0)
            throw Error(err::kInvalidFileFormat, "No document catalog in the trailer");
        record.tableSize = record.xrefSize;
    } catch (const Error& e) {
        record.xref.clear();
        record.xrefSize = 1;
        root = 0;
        info = 0;
        signs = {};
        step([&] { signs = RebuildXref(root, info); });
        // A file whose table cannot be read, not one cut short, may keep its catalog only in
        // an object stream, where the peers find it.
        if (root == 0 && ended)
            step([&] { root = CatalogInObjectStreams(); });
        if (root == 0)
            step([&] { throw e; });
    }
    record.encrypted = IsEncrypted(signs);
    record.xrefComplete = true;
    // Objects read while the sections were still coming in may have been looked up in an
    // unfinished table.
    record.objects.clear();
    record.cachedObjectBytes = 0;
    const std::size_t failuresBefore = failures.size();
    const std::string failureBefore = failure;
    if (record.encrypted)
        return {};
    try {
        return ReadDocument(root, info, failure, step);
    } catch (const TableProvedWrong&) {
        // Read again from the start on the rebuilt table: what the first reading took from
        // the wrong one, the errors it recorded among it, counts for nothing.
        failures.erase(failures.begin() + static_cast<std::ptrdiff_t>(failuresBefore), failures.end());
        failure = failureBefore;
        record.pages.clear();
        record.pageCount = 0;
        record.title = record.author = record.creator = record.producer = record.subject = {};
        int rebuiltRoot = 0;
        int rebuiltInfo = 0;
        RebuildXref(rebuiltRoot, rebuiltInfo);
        if (root == 0)
            std::tie(root, info) = std::pair(rebuiltRoot, rebuiltInfo);
        return ReadDocument(root, info, failure, step);
    }
}

// Information, page tree, PDF/A claim and layers of the catalog.
std::string SourceReader::ReadDocument(int root, int info, std::string& failure, const ReadStep& step)
{
    SourceDocRecord& record = Current();
    step([&] {
        if (info == 0)
            return;
        const Value dict = ObjectValue(info);
        const std::array<std::pair<const char*, std::string*>, 5> keys{{
            {"Title", &record.title}, {"Author", &record.author}, {"Creator", &record.creator},
            {"Producer", &record.producer}, {"Subject", &record.subject}}};
        for (const auto& [name, value] : keys) {
            if (const Value string = Resolved(dict.Get(name)); string.Is(Value::kString))
                *value = string.Bytes();
        }
    });
    record.catalog = root;
    // A page tree that cannot be read, or a page of it, refuses the file: never fewer pages,
    // never none.
    bool listed = false;
    step([&] {
        ReadPageList();
        listed = true;
    });
    if (!listed)
        return failure;
    Value catalog;
    step([&] { catalog = ObjectValue(root); });
    step([&] { record.pdfa = ClaimsPdfA(catalog); });
    step([&] { record.layers = DefaultLayerView(catalog); });
    return {};
}

// The pages are decided in this one place, on the table as it stands when the file is first
// read and again whenever a later call rebuilds it, so that what a page reads never depends
// on which call found the table wrong.  A page tree that cannot be found proves the table wrong.
void SourceReader::ReadPageList()
{
    SourceDocRecord& record = Current();
    record.pages.clear();
    record.pageCount = 0;
    int root = 0;
    try {
        const Value catalog = record.catalog == 0 ? Value() : ObjectValue(record.catalog);
        // A page tree whose root is no dictionary (a free or missing object) cannot be read.
        const Value& tree = catalog.Get("Pages");
        if (tree.Is(Value::kReference) && Resolved(tree).Is(Value::kDictionary))
            root = ObjectNumber(tree);
    } catch (const Error&) {
        if (record.xrefRebuilt)
            throw;
    }
    if (root == 0 && !record.xrefRebuilt)
        throw TableProvedWrong{};
    if (root == 0)
        throw Error(err::kInvalidFileFormat, "no page tree");
    WalkPageTree(root);
    if (record.pageCount == 0)
        throw Error(err::kInvalidFileFormat, "the page tree holds no page");
}

SourcePageEntry SourceReader::PageEntry(int page)
{
    const SourceDocRecord& record = Current();
    if (page < 1 || page > record.pageCount)
        throw Error(err::kInvalidFileFormat, "The page tree holds no page " + std::to_string(page));
    return record.pages[static_cast<std::size_t>(page)];
}

void SourceReader::WithSoundTable(const std::function<void()>& work)
{
    // Each time round mends the table for the first time or takes one object it omits from
    // the scan: the loop ends.
    for (bool mended = false;; mended = true) {
        try {
            if (mended)
                DecidePagesAgain();
            work();
            return;
        } catch (const TableProvedWrong& wrong) {
            MendTable(wrong.number);
        }
    }
}

void SourceReader::DecidePagesAgain()
{
    try {
        ReadPageList();
    } catch (const Error& e) {
        SourceDocRecord& record = Current();
        record.pages.resize(1);
        record.pageCount = 0;
        record.pagesLost = e.what();
        throw;
    }
}

// Calls before this one read objects through the table, and gave what they read.  The scan
// of the file replaces only the offsets that hold no object of their number (an object the
// scan does not find either is lost), and gives the object the table omits that this call
// needs; every entry the table answered with stays as it was, so that each object, and each
// page, reads the same whichever call found the table wrong.
void SourceReader::MendTable(int needed)
{
    SourceDocRecord& record = Current();
    if (!record.xrefRebuilt) {
        std::unordered_map<int, XrefEntry> mended = record.xref;
        const int size = record.xrefSize;
        int known = -1;
        RebuildXref(known, known);
        for (auto& [number, entry] : mended) {
            if (entry.kind != XrefEntry::kInFile || ObjectBeginsAt(entry.offset, number))
                continue;
            const auto found = record.xref.find(number);
            entry = found != record.xref.end() ? found->second : XrefEntry{XrefEntry::kLost, 0, 0, 0};
        }
        for (const auto& [number, entry] : record.xref) {
            const auto listed = mended.find(number);
            if (number < size && (entry.kind == XrefEntry::kInFile || entry.kind == XrefEntry::kInStream) &&
                (listed == mended.end() || listed->second.kind == XrefEntry::kAbsent))
                record.unlisted.emplace(number, entry);
        }
        record.xref.swap(mended);
        record.xrefSize = size;
    }
    if (const auto found = record.unlisted.find(needed); found != record.unlisted.end()) {
        record.xref[needed] = found->second;
        record.unlisted.erase(found);
    }
    record.objects.clear();
    record.cachedObjectBytes = 0;
    record.objectStreams.clear();
    record.objectStreamBytes = 0;
}

}  // namespace pdf
