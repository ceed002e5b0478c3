// The page tree of a source file, walked depth first into the record's page list.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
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

// A /Count that is a whole number from 1 up; any other (2.5, 0, a name) is no count.
std::optional<int> WholeCount(const Value& count)
{
    const double pages = count.Number();
    if (!count.IsNumber() || !(pages >= 1) || pages != std::floor(pages) || pages > kMaxObjectNumber)
        return std::nullopt;
    return static_cast<int>(pages);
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
    // Some node's /Kids is no array, or some kid names no page: the kids leave open how many
    // pages the tree holds, and the root's /Count says.
    bool openCount = false;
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
        openCount = openCount || !Resolved(node.Get("Kids")).Is(Value::kArray);
        // A node whose syntax is unsound may have lost a kid to the damage ("4,0 R" reads as no
        // kid at all): its kids must then hold the pages its /Count gives.
        if (const std::optional<int> count = WholeCount(Resolved(node.Get("Count"))); !ReadObject(number).sound && count) {
            double pages = 0;
            for (const int kid : kids) {
                const Value held = ObjectValue(kid);
                pages += held.Has("Kids") ? Resolved(held.Get("Count")).Number() : 1;
            }
            if (pages != *count)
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
    // What each page walked is, by its place in the list: the count decides whether a kid
    // that is no page dictionary is a page.  Past as many such kids as a whole count gives,
    // none can be one: those are passed over unkept, so that a list of them costs the bytes
    // of their references.
    std::vector<KidKind> kinds{KidKind::kPageDictionary};
    const std::optional<int> wholeCount = WholeCount(Resolved(ObjectValue(root).Get("Count")));
    std::size_t uncertain = 0;
    const auto addPage = [&](SourcePageEntry entry, KidKind kind) {
        if (kind != KidKind::kPageDictionary && wholeCount && uncertain >= static_cast<std::size_t>(*wholeCount)) {
            mFile.Charge(kAbsentKidCost);
            return;
        }
        uncertain += kind != KidKind::kPageDictionary ? 1 : 0;
        mFile.Charge(kind != KidKind::kNoObject ? kObjectReadOverhead : kAbsentKidCost);
        ++record.pageCount;
        record.pages.push_back(std::move(entry));
        kinds.push_back(kind);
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
            // A kid the table is not to blame for is a page that cannot be read.
            BlameTableFor(kid);
            openCount = true;
            SourcePageEntry entry;
            entry.object = kid;
            addPage(std::move(entry),
                    SourceEntry(kid).kind != XrefEntry::kAbsent ? KidKind::kNoDictionary : KidKind::kNoObject);
            continue;
        }
        // A kid without /Kids is a page, whatever its /Type says.
        const bool page = node.Get("Type").IsName("Page") || !node.Has("Kids");
        if (page) {
            SourcePageEntry entry = level.inherited;
            entry.object = kid;
            TakeInherited(node, kid, entry);
            addPage(std::move(entry), KidKind::kPageDictionary);
        } else if (above.count(kid) == 0) {
            enter(kid, node, level.inherited);
        }
    }
    KeepCountedPages(wholeCount, kinds, openCount);
}

// The root's /Count decides only what the kids leave open: which kids that are no page
// dictionary (that name null, a number, any object that is no dictionary, or no object) are
// pages, as many as make the count, in their order, as mutool, poppler and qpdf's count read
// them; and, where a kid names no page or a node's /Kids is no array, how many pages the tree
// holds, those the kids fall short of being pages that cannot be read.  It never passes over a
// kid that is a page dictionary, and never adds a page where every kid is one.  Without a count
// the file's objects can hold, the kids decide: one that names an object is a page, and one
// that names no object is a page but past the file's own table.
void SourceReader::KeepCountedPages(std::optional<int> count, const std::vector<KidKind>& kinds, bool openCount)
{
    SourceDocRecord& record = Current();
    const std::size_t walked = record.pages.size() - 1;
    if (walked == 0)
        return;
    // 0 for no count.
    const std::size_t counted =
        count && *count <= std::max<double>(record.xrefSize, walked) ? static_cast<std::size_t>(*count) : 0;
    const std::size_t dictionaries =
        static_cast<std::size_t>(std::count(kinds.begin() + 1, kinds.end(), KidKind::kPageDictionary));
    std::size_t uncertainWanted = counted > dictionaries ? counted - dictionaries : 0;
    std::size_t kept = 1;
    for (std::size_t page = 1; page <= walked; ++page) {
        bool keep = kinds[page] == KidKind::kPageDictionary;
        if (!keep && counted == 0)
            keep = kinds[page] == KidKind::kNoDictionary || record.tableSize == 0 ||
                   record.pages[page].object < record.tableSize;
        else if (!keep && uncertainWanted > 0) {
            keep = true;
            --uncertainWanted;
        }
        if (keep)
            record.pages[kept++] = record.pages[page];
    }
    record.pages.resize(kept);
    if (openCount && kept - 1 < counted) {
        mFile.Charge(static_cast<std::int64_t>(counted + 1 - kept) * kObjectReadOverhead);
        SourcePageEntry unnamed;
        unnamed.object = kUnnamedPage;
        record.pages.resize(counted + 1, unnamed);
    }
    record.pageCount = static_cast<int>(record.pages.size() - 1);
}

}  // namespace pdf
