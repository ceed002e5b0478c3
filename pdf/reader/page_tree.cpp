// The page tree of a source file, walked depth first into the record's page list.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "pdf/reader/source_reader.h"

namespace pdf {

namespace {

// The nodes that hold what a page inherits: each node's own entries over its parent's.
void TakeInherited(const Value& node, int number, SourcePageEntry& inherited)
{
    if (node.Has("MediaBox"))
        inherited.mediaBoxHolder = number;
    if (node.Has("Rotate"))
        inherited.rotateHolder = number;
    if (node.Has("Resources"))
        inherited.resourcesHolder = number;
}

Error DamagedNode(int number)
{
    return Error(err::kInvalidFileFormat, "Page tree node " + std::to_string(number) + " is damaged");
}

}  // namespace

// A node's /Kids lists references only: one that lists anything else (a reference a changed
// byte broke, a number, a word) is a tree no walk can count, never one with fewer pages.  Each
// kid is the object the resolver ends at, so that the page or node an object holding a
// reference names is the one the walk, its inherited values and its pages are known by.
std::vector<int> SourceReader::KidsOf(int number, const Value& node)
{
    std::vector<int> kids = ReferenceList(node.Get("Kids"));
    const Value listed = Resolved(node.Get("Kids"));
    if (kids.size() != (listed.Is(Value::kArray) ? listed.Items().size() : node.Has("Kids") ? 1 : 0))
        throw DamagedNode(number);
    for (int& kid : kids) {
        if (const int resolved = ObjectNumber(Value::Reference(kid, 0)); resolved > 0)
            kid = resolved;
    }
    return kids;
}

Value SourceReader::PageObject(const SourcePageEntry& entry)
{
    const int number = entry.object;
    if (number == kUnnamedPage)
        throw Error(err::kInvalidFileFormat, "The page tree counts a page it names no object for");
    Value page = ObjectValue(number);
    if (!page.Is(Value::kDictionary))
        throw Error(err::kInvalidFileFormat, "Page object " + std::to_string(number) + " cannot be read");
    return page;
}

// Inherited attributes come down the walk, so that no page climbs its /Parent chain: the
// work is one read of each node, however deep the tree.
void SourceReader::WalkPageTree(int root)
{
    SourceDocRecord& record = Current();
    if (record.pages.empty())
        record.pages.resize(1);
    // A node the tree names in two places holds its pages in both, as the peers count them,
    // and is judged once: its kids serve every place.  Only a node that holds itself, one
    // on the way down to it, is passed over.  The stack replaces recursion so that a deep
    // tree cannot exhaust the call stack, and each page found is charged, so that a tree
    // naming its nodes over and over cannot list pages without end.
    std::map<int, std::vector<int>> judged;
    std::set<int> above;
    struct Level {
        int number = 0;
        const std::vector<int>* kids = nullptr;
        std::size_t next = 0;
        SourcePageEntry inherited;
    };
    std::vector<Level> stack;
    const auto kidsOf = [&](int number, const Value& node) -> const std::vector<int>& {
        if (const auto found = judged.find(number); found != judged.end())
            return found->second;
        std::vector<int> kids = KidsOf(number, node);
        // A node whose syntax is unsound may have lost a kid to the damage ("4,0 R" reads as no
        // kid at all): its kids must then hold the pages its /Count gives.
        if (const Value count = Resolved(node.Get("Count")); !ReadObject(number).sound && count.IsNumber()) {
            double pages = 0;
            for (const int kid : kids) {
                const Value held = ObjectValue(kid);
                pages += held.Has("Kids") ? Resolved(held.Get("Count")).Number() : 1;
            }
            if (pages != count.Number())
                throw DamagedNode(number);
        }
        return judged.emplace(number, std::move(kids)).first->second;
    };
    const auto enter = [&](int number, const Value& node, SourcePageEntry inherited) {
        Level level;
        level.number = number;
        level.kids = &kidsOf(number, node);
        TakeInherited(node, number, inherited);
        level.inherited = std::move(inherited);
        above.insert(number);
        stack.push_back(std::move(level));
    };
    // Kids that name no object at all, by their place in the list: the count decides whether
    // they are pages.
    std::vector<bool> absent{false};
    const auto addPage = [&](SourcePageEntry entry, bool named) {
        mFile.Charge(kObjectReadOverhead);
        ++record.pageCount;
        record.pages.push_back(std::move(entry));
        absent.push_back(!named);
    };
    enter(root, ObjectValue(root), SourcePageEntry{});
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= level.kids->size()) {
            above.erase(level.number);
            stack.pop_back();
            continue;
        }
        const int kid = (*level.kids)[level.next++];
        const Value node = ObjectValue(kid);
        if (!node.Is(Value::kDictionary)) {
            // A table that leaves out a kid it reaches, or lists it as free, is wrong, unless
            // the kid lies past the file's own table.  Once the table is rebuilt, or where it
            // says the kid is null, the kid is a page that cannot be read.
            const int kind = SourceEntry(kid).kind;
            const bool pastTable = record.tableSize > 0 && kid >= record.tableSize;
            if (!record.xrefRebuilt && kind != XrefEntry::kNull && !(pastTable && kind == XrefEntry::kAbsent))
                throw TableProvedWrong{};
            SourcePageEntry entry;
            entry.object = kid;
            addPage(std::move(entry), kind != XrefEntry::kAbsent);
            continue;
        }
        // A kid without /Kids is a page, whatever its /Type says.
        const bool page = node.Get("Type").IsName("Page") || !node.Has("Kids");
        if (page) {
            SourcePageEntry entry = level.inherited;
            entry.object = kid;
            TakeInherited(node, kid, entry);
            addPage(std::move(entry), true);
        } else if (above.count(kid) == 0) {
            enter(kid, node, level.inherited);
        }
    }
    KeepCountedPages(Resolved(ObjectValue(root).Get("Count")), absent);
}

// The pages are as many as the root's /Count gives, as the peers count them: kids that name
// no object are pages when that makes the count, passed over when leaving them out does;
// otherwise the pages past the count are none, and those the kids fall short of cannot be
// read.  A count that is no number, or larger than the objects the file holds, is a lie: the
// pages walked stand, but for kids past the file's own table, passed over.  A tree whose
// kids name no page at all holds none, whatever its count says.
void SourceReader::KeepCountedPages(const Value& count, const std::vector<bool>& absent)
{
    SourceDocRecord& record = Current();
    const std::size_t walked = record.pages.size() - 1;
    if (walked == 0)
        return;
    const auto passOver = [&](const std::function<bool(const SourcePageEntry&)>& dropped) {
        std::size_t kept = 1;
        for (std::size_t page = 1; page <= walked; ++page) {
            if (!absent[page] || !dropped(record.pages[page]))
                record.pages[kept++] = record.pages[page];
        }
        record.pages.resize(kept);
        record.pageCount = static_cast<int>(kept - 1);
    };
    if (!count.IsNumber() || count.Number() < 1 || count.Number() > std::max<double>(record.xrefSize, walked)) {
        passOver([&](const SourcePageEntry& entry) { return record.tableSize > 0 && entry.object >= record.tableSize; });
        return;
    }
    const auto counted = static_cast<std::size_t>(WholeNumber(count.Number()));
    const auto named = static_cast<std::size_t>(std::count(absent.begin(), absent.end(), false)) - 1;
    if (walked != counted && named == counted)
        passOver([](const SourcePageEntry&) { return true; });
    for (std::size_t page = walked + 1; page <= counted; ++page)
        mFile.Charge(kObjectReadOverhead);
    SourcePageEntry unnamed;
    unnamed.object = kUnnamedPage;
    record.pages.resize(counted + 1, unnamed);
    record.pageCount = static_cast<int>(counted);
}

}  // namespace pdf
