// The walk of what a page draws, proving each part allowed under PDF/A-1b or ending the
// claim: it passes only what it knows, so what it has never met counts as forbidden.
#include "pdf/reader/pdfa_allowed.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "pdf/fonts/font_programs.h"
#include "pdf/reader/pdfa_content.h"
#include "pdf/reader/stream_data.h"

namespace pdf {

namespace {

// Parts judged inside one another deeper than this (resources holding forms or Type 3 fonts
// whose resources hold more, colour spaces over colour spaces) are not followed, and end the
// claim: no sound page nests so deep, and the walk must not exhaust the stack.
constexpr int kMaxNesting = 256;

// The operators of content streams that PDF/A-1b allows with an RGB output intent: every
// operator of PDF 1.4 but those that set DeviceCMYK colours (k, K) and PostScript (PS).
bool IsAllowedOperator(std::string_view op)
{
    static const std::set<std::string_view> allowed{
        "b",  "B",  "b*", "B*", "BDC", "BI", "BMC", "BT", "BX", "c",  "cm", "CS", "cs", "d",
        "d0", "d1", "Do", "DP", "EMC", "ET", "EX",  "f",  "F",  "f*", "G",  "g",  "gs", "h",
        "i",  "j",  "J",  "l",  "m",   "M",  "MP",  "n",  "q",  "Q",  "re", "RG", "rg", "ri",
        "s",  "S",  "SC", "sc", "SCN", "scn", "sh", "T*", "Tc", "Td", "TD", "Tf", "Tj", "TJ",
        "TL", "Tm", "Tr", "Ts", "Tw",  "Tz", "v",   "w",  "W",  "W*", "y",  "'",  "\""};
    return allowed.count(op) != 0;
}

bool IsRenderingIntent(const Value& intent)
{
    return intent.IsName("RelativeColorimetric") || intent.IsName("AbsoluteColorimetric") ||
           intent.IsName("Perceptual") || intent.IsName("Saturation");
}

// Colour spaces given by name: the device spaces our RGB intent covers, and Pattern.
bool IsAllowedSpaceName(const Value& name)
{
    return name.IsName("DeviceGray") || name.IsName("DeviceRGB") || name.IsName("Pattern");
}

// An image filter PDF/A-1b refuses: LZW, and JPEG 2000.
bool IsForbiddenFilter(const Value& filter)
{
    if (filter.Is(Value::kArray)) {
        for (const Value& item : filter.Items()) {
            if (IsForbiddenFilter(item))
                return true;
        }
        return false;
    }
    return filter.IsName("LZWDecode") || filter.IsName("LZW") || filter.IsName("JPXDecode");
}

// Device colour spaces: their names mean the device's, whatever resource bears the name.
bool IsDeviceSpaceName(const Value& name)
{
    return IsAllowedSpaceName(name) || name.IsName("DeviceCMYK");
}

// The CMaps every reader holds: a Type 0 font whose CMap is none of these embeds its own.
bool IsPredefinedCMap(const std::string& name)
{
    static const std::set<std::string, std::less<>> predefined{
        "Identity-H", "Identity-V", "GB-EUC-H", "GB-EUC-V", "GBpc-EUC-H", "GBpc-EUC-V", "GBK-EUC-H",
        "GBK-EUC-V", "GBKp-EUC-H", "GBKp-EUC-V", "GBK2K-H", "GBK2K-V", "UniGB-UCS2-H", "UniGB-UCS2-V",
        "UniGB-UTF16-H", "UniGB-UTF16-V", "B5pc-H", "B5pc-V", "HKscs-B5-H", "HKscs-B5-V", "ETen-B5-H",
        "ETen-B5-V", "ETenms-B5-H", "ETenms-B5-V", "CNS-EUC-H", "CNS-EUC-V", "UniCNS-UCS2-H",
        "UniCNS-UCS2-V", "UniCNS-UTF16-H", "UniCNS-UTF16-V", "83pv-RKSJ-H", "90ms-RKSJ-H", "90ms-RKSJ-V",
        "90msp-RKSJ-H", "90msp-RKSJ-V", "90pv-RKSJ-H", "Add-RKSJ-H", "Add-RKSJ-V", "EUC-H", "EUC-V",
        "Ext-RKSJ-H", "Ext-RKSJ-V", "H", "V", "UniJIS-UCS2-H", "UniJIS-UCS2-V", "UniJIS-UCS2-HW-H",
        "UniJIS-UCS2-HW-V", "UniJIS-UTF16-H", "UniJIS-UTF16-V", "KSC-EUC-H", "KSC-EUC-V", "KSCms-UHC-H",
        "KSCms-UHC-V", "KSCms-UHC-HW-H", "KSCms-UHC-HW-V", "KSCpc-EUC-H", "UniKS-UCS2-H", "UniKS-UCS2-V",
        "UniKS-UTF16-H", "UniKS-UTF16-V"};
    return predefined.count(name) != 0;
}

// Whether a stream's dictionary says its data lie in another file.
bool KeptElsewhere(const Value& stream)
{
    return stream.Has("F") || stream.Has("FFilter") || stream.Has("FDecodeParms");
}

// Calls `visit` with the value, when it is a dictionary, and every dictionary inside it.
template <class Visit>
void ForEachDictionary(const Value& value, const Visit& visit)
{
    if (value.Is(Value::kDictionary))
        visit(value);
    for (const Value& item : value.Items())
        ForEachDictionary(item, visit);
    for (const auto& entry : value.Entries())
        ForEachDictionary(entry.second, visit);
}

// PDF/A-1's largest CID and count of a DeviceN space's colourants.
constexpr double kMaxCid = 65535;
constexpr std::size_t kMaxColourants = 8;

// The number a hexadecimal code token stands for, its bytes read big-endian.
double CodeValue(std::string_view hex)
{
    double value = 0;
    for (const char byte : HexStringBytes(hex.substr(1)))
        value = value * 256 + static_cast<std::uint8_t>(byte);
    return value;
}

// Every CMap the program's usecmap operators name is one every reader holds (a reader
// looks no other up by its name), and every CID its cidchar, cidrange, notdefchar and
// notdefrange sections map codes to is within PDF/A-1's largest, a range's last CID
// counted from its first by the codes it spans.
bool EmbeddedCMapAllowed(std::string_view program)
{
    enum Section { kOther, kChars, kRanges };
    Section section = kOther;
    SyntaxToken last;
    double codes[2] = {0, 0};  // the range's first and last code
    for (std::size_t at = 0;;) {
        const SyntaxToken token = NextToken(program, at);
        if (token.kind == SyntaxToken::kNone)
            return true;
        at = std::max(token.end, at + 1);
        const std::string_view text = token.In(program);
        double cid = 0;
        if (token.kind == SyntaxToken::kWord && text == "usecmap" &&
            (last.kind != SyntaxToken::kName || !IsPredefinedCMap(DecodedName(last.In(program)))))
            return false;
        if (token.kind == SyntaxToken::kWord && (text == "begincidchar" || text == "beginnotdefchar"))
            section = kChars;
        else if (token.kind == SyntaxToken::kWord && (text == "begincidrange" || text == "beginnotdefrange"))
            section = kRanges;
        else if (token.kind == SyntaxToken::kWord && text.starts_with("end"))
            section = kOther;
        else if (token.kind == SyntaxToken::kHex) {
            codes[0] = codes[1];
            codes[1] = CodeValue(text);
        } else if (section != kOther && token.kind == SyntaxToken::kWord && NumberOfWord(text, cid) &&
                   cid + (section == kRanges ? std::max(0.0, codes[1] - codes[0]) : 0) > kMaxCid)
            return false;
        if (token.kind != SyntaxToken::kComment)
            last = token;
    }
}

// Ends a stream's reading once its verdict is known.
struct ReadingDone {};

class AllowedWalk {
public:
    AllowedWalk(const PdfaSource& source, AllowedParts& allowed) : mSource(source), mAllowed(allowed) {}

    bool Page(const Value& page, const Value& resources, const std::function<bool(const PieceTaker&)>& content,
              const std::vector<CopiedValue>& copies)
    {
        const bool allowed = Copies(copies) && !Transparent(At(page.Get("Group"))) && Resources(resources) &&
                             Content(content, At(resources));
        // A part judged with resources of this walk alone is judged again with others.
        if (allowed) {
            for (const auto& part : mMet) {
                if (std::get<2>(part) >= 0)
                    mAllowed.insert(part);
            }
        }
        return allowed;
    }

private:
    // What a shared object is judged as: the same object may serve twice as the same thing
    // (a descriptor of two fonts) and is judged once, or as two things, judged as each.
    enum Role { kResources, kFont, kDescendants, kState, kXObject, kPattern, kShading, kSpace,
                kFunction, kGlyphs, kType1Descriptor, kTrueTypeDescriptor, kCidType0Descriptor, kCMap,
                kType1Program, kTrueTypeProgram, kCompactProgram };

    // The resources a part is judged with where it has none of its own: a resources
    // object's number, kNoResources, or a number below 0 for a direct dictionary of this
    // walk.
    static constexpr int kNoResources = std::numeric_limits<int>::max();

    // The value a part names and the number of the object that holds it, through the one
    // resolver.  Each object is looked up once in a walk, however many parts name it: a
    // resources dictionary that every form names is read once, not once per form.
    Resolution Named(const Value& value)
    {
        return ResolveObject(value, [this](int number) {
            const auto found = mObjects.find(number);
            return found != mObjects.end() ? found->second : mObjects.emplace(number, mSource.lookup(number)).first->second;
        });
    }

    Value At(const Value& value) { return Named(value).value; }

    bool Passed(Role role, int number, int context) const
    {
        const std::tuple<int, int, int> part{role, number, context};
        return mMet.count(part) != 0 || mAllowed.count(part) != 0;
    }

    // The judgement of the value, resolved, with the number of the object that holds it (0
    // for a direct value), and whether it depended on the resources around it (`context`);
    // of an object that passed before as the same with the same resources or any, its
    // verdict.  A walk ends at the first part it cannot allow, so an object being judged
    // that is met again is allowed as far as it goes.
    template <class Judge>
    bool Once(Role role, const Value& value, int context, Judge judge)
    {
        const Resolution part = Named(value);
        const int number = part.number;
        if (number != 0) {
            if (Passed(role, number, 0) || Passed(role, number, context) ||
                !mJudging.insert({role, number}).second)
                return true;
        }
        if (mNesting >= kMaxNesting)
            return false;
        ++mNesting;
        bool dependent = false;
        const bool allowed = judge(part.value, number, dependent);
        --mNesting;
        if (number != 0) {
            mJudging.erase({role, number});
            if (allowed)
                mMet.insert({role, number, dependent ? context : 0});
        }
        return allowed;
    }

    template <class Check>
    bool EachValue(const Value& dictionary, Check check)
    {
        for (const auto& entry : At(dictionary).Entries()) {
            if (!check(entry.second))
                return false;
        }
        return true;
    }

    static bool Transparent(const Value& group) { return group.Get("S").IsName("Transparency"); }

    // Reads a stream through `read`, giving each piece to `take`, which ends the reading
    // by throwing ReadingDone; false when the stream cannot be read.
    template <class Read>
    static bool ReadPieces(const Read& read, const PieceTaker& take)
    {
        try {
            return read(take);
        } catch (const ReadingDone&) {
            return true;
        }
    }

    // The content handed over by `read`, drawn with `resources`.
    bool Content(const std::function<bool(const PieceTaker&)>& read, const Value& resources)
    {
        PdfaContentScan scan({[&](std::string_view op, const Value& last, const Value& before, std::int64_t count) {
                                  return Operator(op, last, before, count, resources);
                              },
                              [&](const Value& image) { return InlineImage(image, resources); }});
        const bool readable = ReadPieces(read, [&](std::string_view piece) {
            if (!scan.Take(piece))
                throw ReadingDone{};
        });
        return readable && scan.Finish();
    }

    // The content of a stream object drawn with `resources`.
    bool StreamContent(int number, const Value& resources)
    {
        return number != 0 &&
               Content([&](const PieceTaker& take) { return mSource.streamData(number, take); }, resources);
    }

    // A stream object's data decoded whole; none when it cannot be read or would not fit.
    std::optional<Bytes> StreamBytes(int number)
    {
        Bytes data;
        bool fits = true;
        const bool read = number != 0 && ReadPieces([&](const PieceTaker& take) { return mSource.streamData(number, take); },
                                                    [&](std::string_view piece) {
                                                        fits = piece.size() <= kMaxDecodedBytes - data.size();
                                                        if (!fits)
                                                            throw ReadingDone{};
                                                        data.insert(data.end(), piece.begin(), piece.end());
                                                    });
        return read && fits ? std::optional<Bytes>(std::move(data)) : std::nullopt;
    }

    // What the import writes: every value within PDF/A-1's limits, no stream whose data lie in another
    // file or are coded in a filter PDF/A-1 refuses, and every font program a descriptor among them names a whole program of its
    // kind.
    bool Copies(const std::vector<CopiedValue>& copies)
    {
        for (const CopiedValue& copy : copies) {
            if (!WithinPdfaLimits(*copy.value) ||
                (copy.stream && (KeptElsewhere(*copy.value) || RefusedFilter(copy.value->Get("Filter")))))
                return false;
            bool whole = true;
            ForEachDictionary(*copy.value, [&](const Value& dictionary) { whole = whole && Programs(dictionary); });
            if (!whole)
                return false;
        }
        return true;
    }

    // A stream's filter, or one of its filters, that PDF/A-1 refuses, each named directly or
    // through an object.
    bool RefusedFilter(const Value& value)
    {
        const Value filter = At(value);
        if (!filter.Is(Value::kArray))
            return IsForbiddenFilter(filter);
        return std::any_of(filter.Items().begin(), filter.Items().end(),
                           [&](const Value& item) { return IsForbiddenFilter(At(item)); });
    }

    // Each program a dictionary names as a font descriptor does, judged as a program of its
    // key's kind.
    bool Programs(const Value& descriptor)
    {
        for (const auto& [key, role] : {std::pair{"FontFile", kType1Program}, std::pair{"FontFile2", kTrueTypeProgram},
                                        std::pair{"FontFile3", kCompactProgram}}) {
            const Value& reference = descriptor.Get(key);
            if (reference.Is(Value::kNull))
                continue;
            const auto judge = [&, role = role](const Value& stream, int number, bool&) {
                return WholeProgram(role, stream, number);
            };
            if (!reference.Is(Value::kReference) || !Once(role, reference, 0, judge))
                return false;
        }
        return true;
    }

    bool WholeProgram(Role role, const Value& stream, int number)
    {
        const std::optional<Bytes> program = StreamBytes(number);
        if (!program)
            return false;
        if (role == kTrueTypeProgram)
            return IsWholeTrueType(*program);
        if (role == kType1Program)
            return IsWholeType1(*program, At(stream.Get("Length1")).Integer(), At(stream.Get("Length2")).Integer(),
                                At(stream.Get("Length3")).Integer());
        const Value subtype = At(stream.Get("Subtype"));
        return (subtype.IsName("Type1C") || subtype.IsName("CIDFontType0C")) && IsWholeCff(*program);
    }

    bool Resources(const Value& resources)
    {
        return Once(kResources, resources, 0, [&](const Value& dictionary, int number, bool&) {
            if (dictionary.Is(Value::kNull))
                return true;
            if (!dictionary.Is(Value::kDictionary))
                return false;
            const int context = number != 0 ? number : --mDirectResources;
            for (const auto& [kind, entries] : dictionary.Entries()) {
                bool allowed = true;
                if (kind == "Font")
                    allowed = EachValue(entries, [&](const Value& v) { return Font(v, dictionary, context); });
                else if (kind == "ExtGState")
                    allowed = EachValue(entries, [&](const Value& v) { return State(v, dictionary, context); });
                else if (kind == "XObject")
                    allowed = EachValue(entries, [&](const Value& v) { return XObject(v, dictionary, context); });
                else if (kind == "Pattern")
                    allowed = EachValue(entries, [&](const Value& v) { return Pattern(v); });
                else if (kind == "ColorSpace")
                    allowed = EachValue(entries, [&](const Value& v) { return Space(v); });
                else if (kind == "Shading")
                    allowed = EachValue(entries, [&](const Value& v) { return Shading(v); });
                else if (kind == "Properties")
                    allowed = EachValue(entries, [&](const Value& v) { return Property(At(v)); });
                else
                    allowed = kind == "ProcSet";
                if (!allowed)
                    return false;
            }
            return true;
        });
    }

    // A font whose program is embedded; a Type 3 font's glyphs drawn with its resources or,
    // without them, those of where it is used.
    bool Font(const Value& value, const Value& around, int context)
    {
        return Once(kFont, value, context, [&](const Value& font, int, bool& dependent) {
            const Value& subtype = font.Get("Subtype");
            if (subtype.IsName("Type3")) {
                const Value own = At(font.Get("Resources"));
                dependent = !own.Is(Value::kDictionary);
                const Value& resources = dependent ? around : own;
                return Resources(font.Get("Resources")) &&
                       Once(kGlyphs, font.Get("CharProcs"), context, [&](const Value& procs, int, bool& uses) {
                           uses = dependent;
                           for (const auto& entry : procs.Entries()) {
                               if (!StreamContent(Named(entry.second).number, resources))
                                   return false;
                           }
                           return true;
                       });
            }
            if (subtype.IsName("Type0")) {
                return CMap(font.Get("Encoding")) &&
                       Once(kDescendants, font.Get("DescendantFonts"), 0, [&](const Value& fonts, int, bool&) {
                           return fonts.Items().size() == 1 && Font(fonts.Items()[0], around, context);
                       });
            }
            if (subtype.IsName("CIDFontType2") && !font.Has("CIDToGIDMap"))
                return false;
            if (subtype.IsName("Type1") || subtype.IsName("MMType1"))
                return Descriptor(kType1Descriptor, font.Get("FontDescriptor"));
            if (subtype.IsName("TrueType") || subtype.IsName("CIDFontType2"))
                return Descriptor(kTrueTypeDescriptor, font.Get("FontDescriptor"));
            return subtype.IsName("CIDFontType0") && Descriptor(kCidType0Descriptor, font.Get("FontDescriptor"));
        });
    }

    // A descriptor that names a program of its font's kind, under that kind's key; the
    // program's bytes are judged where the descriptor is copied.
    bool Descriptor(Role role, const Value& value)
    {
        return Once(role, value, 0, [&](const Value& descriptor, int, bool&) {
            const auto names = [&](std::string_view key) { return descriptor.Get(key).Is(Value::kReference); };
            const Value compact = At(descriptor.Get("FontFile3"));
            if (role == kTrueTypeDescriptor)
                return names("FontFile2");
            if (role == kCidType0Descriptor)
                return compact.Get("Subtype").IsName("CIDFontType0C") && names("FontFile3");
            if (descriptor.Has("FontFile"))
                return names("FontFile");
            return compact.Get("Subtype").IsName("Type1C") && names("FontFile3");
        });
    }

    // A Type 0 font's CMap: one every reader holds, or one the file embeds whose program
    // reads whole, maps to CIDs PDF/A-1 allows and whose CMaps used are each predefined or
    // embedded.
    bool CMap(const Value& value)
    {
        if (value.Is(Value::kName))
            return IsPredefinedCMap(value.Bytes());
        return Once(kCMap, value, 0, [&](const Value& cmap, int number, bool&) {
            if (cmap.Is(Value::kName))
                return IsPredefinedCMap(cmap.Bytes());
            if (cmap.Has("UseCMap") && !CMap(cmap.Get("UseCMap")))
                return false;
            const std::optional<Bytes> program = StreamBytes(number);
            return program && !program->empty() &&
                   EmbeddedCMapAllowed(std::string_view(reinterpret_cast<const char*>(program->data()), program->size()));
        });
    }

    // A graphics state that is opaque, blends normally, transfers colours unchanged and
    // keeps the halftone of the device; every key one this walk knows.
    bool State(const Value& value, const Value& around, int context)
    {
        return Once(kState, value, context, [&](const Value& state, int, bool& dependent) {
            if (!state.Is(Value::kDictionary))
                return false;
            for (const auto& [key, entry] : state.Entries()) {
                const Value v = At(entry);
                bool allowed = true;
                if (key == "CA" || key == "ca")
                    allowed = v.IsNumber() && v.Number() >= 1;
                else if (key == "SMask")
                    allowed = v.IsName("None");
                else if (key == "BM")
                    allowed = v.IsName("Normal") || v.IsName("Compatible") ||
                              (v.Items().size() == 1 &&
                               (At(v.Items()[0]).IsName("Normal") || At(v.Items()[0]).IsName("Compatible")));
                else if (key == "TR2" || key == "HT")
                    allowed = v.IsName("Default");
                else if (key == "RI")
                    allowed = IsRenderingIntent(v);
                else if (key == "AIS")
                    allowed = !v.Boolean();
                else if (key == "Font") {
                    dependent = true;
                    allowed = !v.Items().empty() && Font(v.Items()[0], around, context);
                } else
                    allowed = key == "Type" || key == "LW" || key == "LC" || key == "LJ" ||
                              key == "ML" || key == "D" || key == "OP" || key == "op" ||
                              key == "OPM" || key == "FL" || key == "SM" || key == "SA" ||
                              key == "BG" || key == "BG2" || key == "UCR" || key == "UCR2" ||
                              key == "TK";
                if (!allowed)
                    return false;
            }
            return true;
        });
    }

    bool XObject(const Value& value, const Value& around, int context)
    {
        return Once(kXObject, value, context, [&](const Value& object, int number, bool& dependent) {
            // Optional content, which the written file cannot keep: its groups are listed
            // nowhere in a PDF/A document.
            if (object.Has("OC"))
                return false;
            if (object.Get("Subtype").IsName("Image"))
                return Image(object);
            if (!object.Get("Subtype").IsName("Form") || Transparent(At(object.Get("Group"))) ||
                object.Has("OPI") || object.Has("PS") || object.Has("Ref") ||
                object.Get("Subtype2").IsName("PS"))
                return false;
            const Value own = At(object.Get("Resources"));
            dependent = !own.Is(Value::kDictionary);
            return Resources(object.Get("Resources")) && StreamContent(number, dependent ? around : own);
        });
    }

    // An image of an allowed colour space (or a stencil mask), neither interpolated nor
    // masked softly, nor coded in a filter PDF/A-1b refuses, nor kept in another file.
    bool Image(const Value& image)
    {
        if (At(image.Get("Interpolate")).Boolean() || image.Has("SMask") || image.Has("Alternates") ||
            image.Has("OPI") || KeptElsewhere(image) || RefusedFilter(image.Get("Filter")))
            return false;
        if (image.Has("Intent") && !IsRenderingIntent(At(image.Get("Intent"))))
            return false;
        const Value mask = image.Get("Mask");
        if (mask.Is(Value::kReference) && !XObject(mask, Value::Null(), kNoResources))
            return false;
        return At(image.Get("ImageMask")).Boolean() || Space(image.Get("ColorSpace"));
    }

    bool Pattern(const Value& value)
    {
        return Once(kPattern, value, 0, [&](const Value& pattern, int number, bool&) {
            const Value type = At(pattern.Get("PatternType"));
            if (type.Integer() == 2)
                return Shading(pattern.Get("Shading")) &&
                       (!pattern.Has("ExtGState") || State(pattern.Get("ExtGState"), Value::Null(), kNoResources));
            return type.Integer() == 1 && Resources(pattern.Get("Resources")) &&
                   StreamContent(number, At(pattern.Get("Resources")));
        });
    }

    bool Shading(const Value& value)
    {
        return Once(kShading, value, 0, [&](const Value& shading, int, bool&) {
            return Space(shading.Get("ColorSpace")) &&
                   (!shading.Has("Function") || Function(shading.Get("Function")));
        });
    }

    // Sampled, exponential and stitching functions; PDF/A-1b refuses PostScript ones.
    bool Function(const Value& value)
    {
        return Once(kFunction, value, 0, [&](const Value& function, int, bool&) {
            if (function.Is(Value::kArray)) {
                for (const Value& item : function.Items()) {
                    if (!Function(item))
                        return false;
                }
                return true;
            }
            const std::int64_t type = At(function.Get("FunctionType")).Integer();
            if (type == 3)
                return Function(function.Get("Functions"));
            return (type == 0 || type == 2) && function.Has("FunctionType");
        });
    }

    // A colour space our RGB intent covers, or one a profile or calibration defines; a
    // DeviceN space of at most PDF/A-1's count of colourants.
    bool Space(const Value& value)
    {
        return Once(kSpace, value, 0, [&](const Value& space, int, bool&) {
            if (space.Is(Value::kName))
                return IsAllowedSpaceName(space);
            const std::vector<Value>& items = space.Items();
            if (items.empty())
                return false;
            const Value family = At(items[0]);
            if (family.IsName("ICCBased") || family.IsName("CalGray") ||
                family.IsName("CalRGB") || family.IsName("Lab"))
                return items.size() == 2;
            if (family.IsName("Indexed") || family.IsName("I"))
                return items.size() == 4 && Space(items[1]);
            if (family.IsName("Pattern"))
                return items.size() == 1 || Space(items[1]);
            if (family.IsName("Separation"))
                return items.size() == 4 && Space(items[2]) && Function(items[3]);
            if (family.IsName("DeviceN")) {
                if (items.size() < 4 || items.size() > 5 || At(items[1]).Items().size() > kMaxColourants ||
                    !Space(items[2]) || !Function(items[3]))
                    return false;
                return items.size() == 4 ||
                       EachValue(At(items[4]).Get("Colorants"), [&](const Value& v) { return Space(v); });
            }
            return false;
        });
    }

    // Marked-content properties: anything but optional content, which PDF/A-1b refuses.
    static bool Property(const Value& property)
    {
        return !property.Get("Type").IsName("OCG") && !property.Get("Type").IsName("OCMD");
    }

    // Whether the resources hold an entry of the kind and name a content operand names.
    bool HasResource(const Value& resources, std::string_view kind, const Value& name)
    {
        return name.Is(Value::kName) && At(resources.Get(kind)).Has(name.Bytes());
    }

    // An inline image's dictionary, its abbreviations read as readers read them.
    bool InlineImage(const Value& image, const Value& resources)
    {
        const auto get = [&](std::string_view full, std::string_view brief) {
            return image.Has(full) ? image.Get(full) : image.Get(brief);
        };
        if (get("Interpolate", "I").Boolean() || IsForbiddenFilter(get("Filter", "F")))
            return false;
        if (image.Has("Intent") && !IsRenderingIntent(image.Get("Intent")))
            return false;
        return get("ImageMask", "IM").Boolean() || InlineSpace(get("ColorSpace", "CS"), resources);
    }

    // An inline image's colour space: a device space by its short name or its own, one of
    // the resources, or an indexed space over one of these.
    bool InlineSpace(const Value& space, const Value& resources)
    {
        if (space.Is(Value::kName)) {
            if (space.IsName("G") || space.IsName("RGB") || IsAllowedSpaceName(space))
                return true;
            return !space.IsName("CMYK") && !IsDeviceSpaceName(space) && HasResource(resources, "ColorSpace", space);
        }
        const std::vector<Value>& items = space.Items();
        if (items.size() == 4 && (items[0].IsName("I") || items[0].IsName("Indexed")))
            return InlineSpace(items[1], resources);
        return Space(space);
    }

    // An operator allowed, and each resource its operands name.
    bool Operator(std::string_view op, const Value& last, const Value& before, std::int64_t count,
                  const Value& resources)
    {
        if (!IsAllowedOperator(op))
            return false;
        if (op == "cs" || op == "CS")
            return IsDeviceSpaceName(last) ? IsAllowedSpaceName(last) : HasResource(resources, "ColorSpace", last);
        if (op == "gs")
            return HasResource(resources, "ExtGState", last);
        if (op == "Do")
            return HasResource(resources, "XObject", last);
        if (op == "sh")
            return HasResource(resources, "Shading", last);
        if (op == "ri")
            return IsRenderingIntent(last);
        if (op == "Tf")
            return count >= 2 && HasResource(resources, "Font", before);
        if ((op == "BDC" || op == "DP") && last.Is(Value::kName))
            return HasResource(resources, "Properties", last);
        if (op == "BDC" || op == "DP")
            return Property(last);
        return true;
    }

    const PdfaSource& mSource;
    AllowedParts& mAllowed;
    // Parts that passed in this walk, and those being judged.
    std::set<std::tuple<int, int, int>> mMet;
    std::set<std::pair<int, int>> mJudging;
    std::unordered_map<int, Value> mObjects;
    int mDirectResources = 0;
    int mNesting = 0;
};

}  // namespace

bool UsesOnlyPdfaAllowed(const Value& page, const Value& resources,
                         const std::function<bool(const PieceTaker& take)>& content,
                         const std::vector<CopiedValue>& copies, const PdfaSource& source, AllowedParts& allowed)
{
    return AllowedWalk(source, allowed).Page(page, resources, content, copies);
}

}  // namespace pdf
