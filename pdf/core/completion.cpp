// Completion of the document: everything kept for the end, then the page tree, catalog,
// information, cross-reference table and trailer.
#include <algorithm>
#include <cstdio>

#include "pdf/core/fixed_objects.h"
#include "pdf/core/icc_profile.h"
#include "pdf/pagelith_state.h"

namespace pdf {

namespace {

// The pattern colour spaces and the patterns of `patternRes`, or nothing without patterns.
std::string PatternEntries(const std::string& patternRes)
{
    // With no patterns there are no entries, so the resource dictionary gets no /ColorSpace or
    // /Pattern.
    if (patternRes.empty())
        return {};
    // These colour-space names are the ones PatternOperator selects before naming a pattern.
    return "/ColorSpace << /CS-RGB [ /Pattern /DeviceRGB ] /CS-CMYK [ /Pattern /DeviceCMYK ] "
           "/CS-GRAY [ /Pattern /DeviceGray ] >> \r/Pattern <<\r" +
           patternRes + ">>\r";
}

}  // namespace

void Pagelith::EndDoc()
{
    // A document with no pages still gets one, so the page tree always has a kid.
    if (mPageList.count == 0) {
        int first = 0;
        BeginPage(first);
    }
    // Recordings and the open page are ended first, because every step below reads the finished
    // page list and resources.
    EndOpenRecordings();
    CloseOpenPage();

    // The document-level objects kept for the end are written first; each feature that
    // keeps one adds its writer here and its reference to CatalogRefs.
    CatalogRefs refs;
    // Entry 1 is the root, so an outline is written only when at least one real bookmark follows
    // it.
    if (mNav->bookmarks.size() > 1)
        refs.outlines = WriteOutlines();
    if (!mNav->links.empty())
        refs.dests = WriteDestinations();
    WriteRefLinks();
    WriteDocumentScripts(refs);
    WriteLayers();
    WriteRadioGroups();
    // The pages' annotation lists are written after the metadata that states the claim.
    for (int position = 1; position <= mPageList.count; ++position) {
        const std::string annots = PageAnnots(position);
        // Each "n 0 R" reference holds exactly one 'R', so this counts the page's annotation
        // references against the PDF/A array limit.
        KeepsPdfaLimit(PdfaLimit::ArrayItems, static_cast<std::size_t>(std::count(annots.begin(), annots.end(), 'R')));
    }
    refs.metadata = WriteMetadata();
    WriteSharedResources();
    // Page-tree nodes are numbered before the pages are written, because each page's /Parent must
    // name its node.
    const int firstNode = ReservePageNodes();
    WritePageObjects(firstNode);
    WritePageTree(firstNode);
    refs.outputIntent = WriteOutputIntent();
    const int catalog = WriteCatalog(refs);
    const int info = WriteInfo();
    const int encrypt = WriteEncryptionDict();
    WriteXrefAndTrailer(catalog, info, encrypt);
    FinishFile();
    // Written; those set from now on are for the next document.
    mGeometry.labels.clear();
    mScripts.events = {};
    mNav->bookmarks.resize(1);
}

// The XMP packet, never filtered: readers look for it as it is.
int Pagelith::WriteMetadata()
{
    const int object = BeginObj(0);
    WriteLine("<< /Type /Metadata /Subtype /XML");
    const std::string packet = BuildXmpMetadata();
    Bytes data(packet.begin(), packet.end());
    WriteStream(data, 0, "none", 0, StreamKind::Content);
    EndObj();
    return object;
}

// The entries of the resource dictionary that every page shares, without the patterns.
std::string Pagelith::ResourceEntries()
{
    std::string text;
    if (!mResources->fonts.empty())
        text += "/Font <<\r" + mResources->fonts + ">>\r";
    // /PDF and /Text are always listed; the image sets are added only once an image exists.
    text += "/ProcSet [/PDF /Text";
    if (mImages->Count > 0)
        text += " /ImageB /ImageC /ImageI";
    text += "]\r";
    if (!mLayers->PropertiesRes.empty())
        text += "/Properties <<" + mLayers->PropertiesRes + ">>\r";
    if (!mResources->xObjects.empty())
        text += "/XObject <<\r" + mResources->xObjects + ">>\r";
    if (!mResources->extGStates.empty())
        text += "/ExtGState << " + mResources->extGStates + " >>\r";
    return text;
}

// Object 3 serves tiling cells, which paint with gradients only: of the patterns it holds
// the gradients.  Object 2 serves every page and template.
void Pagelith::WriteSharedResources()
{
    const std::string entries = ResourceEntries();
    // Both shared dictionaries take the same entries and differ only in which patterns they carry.
    BeginObj(kResourcesWithoutPatternsObject);
    WriteLine("<< " + entries + PatternEntries(mResources->shadings) + ">>");
    EndObj();

    BeginObj(kResourcesObject);
    WriteLine("<< " + entries + PatternEntries(mResources->patterns) + ">>");
    EndObj();
}

int Pagelith::ReservePageNodes()
{
    const auto pages = static_cast<std::size_t>(mPageList.count);
    // Zero means no intermediate nodes; they are needed only in PDF/A mode, with more pages than
    // one array may hold.
    if (!mPdfa.on || FitsPdfaLimit(PdfaLimit::ArrayItems, pages))
        return 0;
    const int first = mOutput.objCount + 1;
    // Reserves ceil(pages / kMaxArrayItems) numbers without writing them; for a limit of L, 2L + 1
    // pages reserve 3. WritePageTree fills them in.
    mOutput.objCount += static_cast<int>((pages + kMaxArrayItems - 1) / kMaxArrayItems);
    return first;
}

void Pagelith::WritePageObjects(int firstNode)
{
    const std::string rootParent = "/Parent " + IndirectRef(kPageTreeObject);
    for (int position = 1; position <= mPageList.count; ++position) {
        const PageRecord& page = PageAt(position);
        std::string dict = page.PageDict;
        if (firstNode != 0) {
            // Pages 1 to L go under firstNode, pages L+1 to 2L under firstNode + 1, and so on,
            // matching the groups WritePageTree forms.
            const int node = firstNode + (position - 1) / static_cast<int>(kMaxArrayItems);
            // PageDict must begin with the root /Parent entry, since exactly that many leading
            // characters are replaced.
            dict.replace(0, rootParent.size(), "/Parent " + IndirectRef(node));
        }
        BeginObj(page.PageObject);
        // A page's first content stream is always the object right after the page; any extra
        // streams follow it in an array.
        const std::string first = IndirectRef(page.PageObject + 1) + " ";
        WriteLine("<< /Type /Page /Contents " +
                  (page.ExtraContents.empty() ? first : "[" + first + page.ExtraContents + "] "));
        const std::string annots = PageAnnots(position);
        // A list of only spaces, or an empty one, writes no /Annots.
        if (annots.find_first_not_of(' ') != std::string::npos)
            WriteLine("/Annots [ " + annots + " ] ");
        WriteLine(dict);
        EndObj();
    }
}

// The references of the page's annotations, those of the templates it paints among them.
std::string Pagelith::PageAnnots(int position) const
{
    const PageRecord& page = PageAt(position);
    return page.HasPlaceholders ? ExpandPlaceholders(page.Annots, *mTemplates) : page.Annots;
}

void Pagelith::WritePageTree(int firstNode)
{
    // Without nodes, the loop runs once and every page becomes a kid of the root.
    const int perNode = firstNode == 0 ? mPageList.count : static_cast<int>(kMaxArrayItems);
    std::string nodes;
    // Each pass takes the next perNode pages, and the last group may be shorter.
    for (int first = 1, node = firstNode; first <= mPageList.count; first += perNode, ++node) {
        std::string kids;
        const int last = std::min(mPageList.count, first + perNode - 1);
        for (int position = first; position <= last; ++position)
            kids += IndirectRef(PageAt(position).PageObject) + " ";
        if (firstNode == 0) {
            nodes = kids;
            break;
        }
        BeginObj(node);
        WriteLine("<< /Type /Pages /Parent " + IndirectRef(kPageTreeObject) + " /Count " +
                  std::to_string(last - first + 1) + " /Kids [" + kids + "] >>");
        EndObj();
        nodes += IndirectRef(node) + " ";
    }
    // The root counts every page, even when its kids are intermediate nodes.
    BeginObj(kPageTreeObject);
    WriteLine("<<\r/Type /Pages /Count " + std::to_string(mPageList.count) + "\r/Kids [" + nodes +
              "] \r>>");
    EndObj();
}

// In PDF/A mode: the output intent and the RGB profile it names.
int Pagelith::WriteOutputIntent()
{
    if (!mPdfa.on)
        return 0;
    const int intent = BeginObj(0);
    WriteLine("<<\r/Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier " +
              PdfTextString("Custom") + " /Info " + PdfTextString("AdobeRGB1998") +
              " /DestOutputProfile " + IndirectRef(intent + 1) + "\r>>");
    EndObj();
    // The profile takes the number the intent already named, intent + 1.
    BeginObj(intent + 1);
    WriteLine("<</N 3 ");
    Bytes profile = BuildRgbDisplayProfile();
    WriteStream(profile, 0, {}, 0, StreamKind::Content);
    EndObj();
    return intent;
}

int Pagelith::WriteCatalog(const CatalogRefs& refs)
{
    const int catalog = BeginObj(0);
    WriteLine("<< /Type /Catalog\r/Pages " + IndirectRef(kPageTreeObject));
    if (refs.outputIntent != 0)
        WriteLine("/OutputIntents [" + IndirectRef(refs.outputIntent) + "]");
    if (refs.outlines != 0)
        WriteLine("/Outlines " + IndirectRef(refs.outlines));
    if (refs.dests != 0)
        WriteLine("/Dests " + IndirectRef(refs.dests));
    if (!mGeometry.labels.empty())
        WriteLine("/PageLabels << /Nums [ " + PageLabelEntries() + " ] >>");
    WriteLine("/Metadata " + IndirectRef(refs.metadata));
    WriteNamesAndActionLines(refs);
    if (HasLayers())
        WriteLine(OCPropertiesLine());
    WriteViewerOptionLines();
    WriteLine(">>");
    EndObj();
    return catalog;
}

int Pagelith::WriteInfo()
{
    // Each information string goes through InfoText before PdfDictText; the creation date below
    // skips InfoText.
    const auto text = [this](const std::string& given) { return PdfDictText(InfoText(given)); };
    const int info = BeginObj(0);
    WriteLine("<<\r/Title " + text(mInfo.title) + "\r/Author " + text(mInfo.author) + "\r/Creator " +
              text(mInfo.creator) + "\r/Producer " + text(mInfo.producer) + "\r/CreationDate " +
              PdfTextString(mInfo.creationDate) + "\r/Subject " + text(mInfo.subject) + "\r/Keywords " +
              text(mInfo.keywords) + "\r>>");
    EndObj();
    return info;
}

// Under protection: the encryption dictionary, whose strings are never enciphered.
int Pagelith::WriteEncryptionDict()
{
    if (!mProtection.Encrypt)
        return 0;
    const int object = BeginObj(0);
    WriteLine(EncryptionDictionary(mProtection));
    EndObj();
    return object;
}

// Numbers allocated but never written are free entries, chained from entry 0.
void Pagelith::WriteXrefAndTrailer(int catalog, int info, int encrypt)
{
    // startxref must give the offset where the "xref" keyword begins, so it is taken before
    // anything more is written.
    const std::int64_t offset = mOutput.file.Position();
    // The xref vector is indexed by object number; an entry still empty belongs to a number that
    // was allocated but never written.
    mOutput.xref.resize(static_cast<std::size_t>(mOutput.objCount) + 1);
    int nextFree = 0;
    // Walking down links each free entry to the next higher free number. For example, with 5
    // objects and 2 and 4 unwritten, entry 4 points to 0, entry 2 to 4, and entry 0 to 2.
    for (int number = mOutput.objCount; number >= 1; --number) {
        std::string& entry = mOutput.xref[static_cast<std::size_t>(number)];
        if (entry.empty()) {
            char text[32];
            std::snprintf(text, sizeof text, "%010d 00001 f\r", nextFree);
            entry = text;
            nextFree = number;
        }
    }
    char first[32];
    std::snprintf(first, sizeof first, "%010d 65535 f\r", nextFree);
    WriteLine("xref\n0 " + std::to_string(mOutput.objCount + 1) + "\n" + first);
    for (int number = 1; number <= mOutput.objCount; ++number)
        WriteLine(mOutput.xref[static_cast<std::size_t>(number)]);

    // The document ID is hex-encoded and written twice, as both parts of /ID.
    Bytes id(mInfo.docId.begin(), mInfo.docId.end());
    EncodeASCIIHex(id);
    const std::string hex(id.begin(), id.end());
    const std::string encryptEntry = encrypt != 0 ? " /Encrypt " + IndirectRef(encrypt) : "";
    WriteLine("trailer\n<< /Size " + std::to_string(mOutput.objCount + 1) + " /Info " + IndirectRef(info) +
              " /Root " + IndirectRef(catalog) + encryptEntry + "/ID [<" + hex + "><" + hex + ">] >>\nstartxref\n" +
              std::to_string(offset) + "\n%%EOF");
}

void Pagelith::FinishFile()
{
    // When a feature raised the required version, the header is rewritten at offset 0; for
    // example, versionInc 1 gives "%PDF-1.4".
    if (mOutput.versionInc != 0)
        mOutput.file.WriteAt(0, "%PDF-1." + std::to_string(3 + mOutput.versionInc) + "\n");
    // The file length is read before closing, while the position still marks the end of the file.
    mOutput.fileLen = mOutput.file.Position();
    mOutput.file.Close();
}

}  // namespace pdf
