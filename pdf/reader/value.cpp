#include "pdf/reader/value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "pdf/core/error.h"
#include "pdf/reader/lexer.h"

namespace pdf {

namespace {

// Arrays and dictionaries nested deeper than this come from no producer.
constexpr int kMaxNesting = 256;
// A chain of objects that each hold only a reference is followed this far.
constexpr int kMaxReferenceChain = 32;

const std::vector<Value> kNoItems;
const std::vector<Value::Entry> kNoEntries;


// A word that is a whole number within 64 bits is an integer, any other number a real.
Value WordValue(std::string_view word)
{
    if (word == "true" || word == "false")
        return Value::Boolean(word == "true");
    std::int64_t whole = 0;
    const char* begin = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, word.data() + word.size(), whole);
    if (error == std::errc() && end == word.data() + word.size())
        return Value::Integer(whole);
    double number = 0;
    return NumberOfWord(word, number) ? Value::Real(number) : Value();
}

// Reads values from one text, noting how it read.  Reading a damaged object, a dictionary's
// value that the peers take for null is null, and sound.
class Parser {
public:
    Parser(std::string_view text, Syntax* syntax, bool damaged = false)
        : mText(text), mSyntax(syntax), mDamaged(damaged)
    {
    }

    // What stands where a value should and is none is passed over.
    Value Read(std::size_t& at, int depth)
    {
        const SyntaxToken token = Next(at);
        Value value;
        if (!ValueOf(token, at, depth, value)) {
            Require(token.kind == SyntaxToken::kNone);
            at = token.end;
        }
        return value;
    }

private:
    // qpdf gives up on an object after more faults than this with fewer sound tokens between
    // them than kSoundTokensBetweenFaults; mutool gives up on it sooner.
    static constexpr int kMaxFaults = 5;
    static constexpr int kSoundTokensBetweenFaults = 4;

    void Require(bool sound)
    {
        if (!sound && mSyntax && *mSyntax == Syntax::kSound)
            *mSyntax = Syntax::kQuirks;
    }

    void Garbled()
    {
        if (mSyntax)
            *mSyntax = Syntax::kGarbled;
    }

    void Sound(int tokens = 1)
    {
        mSoundTokens += tokens;
        if (mSoundTokens >= kSoundTokensBetweenFaults)
            mSoundTokens = mFaults = 0;
    }

    // A token the peers read past, counted whether or not it leaves the syntax sound.
    void Fault(bool sound = false)
    {
        Require(sound);
        mSoundTokens = 0;
        if (++mFaults > kMaxFaults)
            Garbled();
    }

    SyntaxToken Next(std::size_t at) const
    {
        SyntaxToken token = NextToken(mText, at);
        while (token.kind == SyntaxToken::kComment)
            token = NextToken(mText, token.end);
        return token;
    }

    // The value the token begins, `at` moved past it; false, `at` left before it, for what
    // begins none: a close, a stray delimiter, a keyword such as "endobj", the text's end.
    bool ValueOf(const SyntaxToken& token, std::size_t& at, int depth, Value& value)
    {
        switch (token.kind) {
        case SyntaxToken::kDictOpen:
        case SyntaxToken::kArrayOpen:
            // Deeper than any producer nests, the value is null, as the peers read it.
            if (depth >= kMaxNesting) {
                Require(false);
                at = NextValue(mText, token.start).end;
                value = Value();
                return true;
            }
            Sound();
            at = token.end;
            value = token.kind == SyntaxToken::kDictOpen ? ReadDictionary(at, depth + 1) : ReadArray(at, depth + 1);
            return true;
        case SyntaxToken::kLiteral:
            at = token.end;
            Require(token.closed);
            Sound();
            value = Value::String(LiteralStringBytes(token.In(mText)));
            return true;
        case SyntaxToken::kHex: {
            at = token.end;
            Require(token.closed);
            Sound();
            value = Value::String(HexStringBytes(mText.substr(token.start + 1, token.end - token.start - (token.closed ? 2 : 1))));
            return true;
        }
        case SyntaxToken::kName:
            at = token.end;
            Sound();
            value = Value::Name(DecodedName(token.In(mText)));
            return true;
        case SyntaxToken::kWord:
            return ReadWord(token, at, value);
        default:
            return false;
        }
    }

    // Past the close of the kind expected.  Only the text's end ends a value otherwise: the
    // value is then left open, and garbled.
    void Close(const SyntaxToken& token, SyntaxToken::Kind close, std::size_t& at)
    {
        if (token.kind != close) {
            Garbled();
            at = token.start;
            return;
        }
        Sound();
        at = token.end;
    }

    // A word that is no value, a stray delimiter or a close of the other kind (`foreign`),
    // passed over: what follows it is read, as every peer reads past it.
    bool PassedOver(const SyntaxToken& token, std::size_t& at, SyntaxToken::Kind foreign)
    {
        if (token.kind != SyntaxToken::kWord && token.kind != SyntaxToken::kStray && token.kind != foreign)
            return false;
        Fault();
        at = token.end;
        return true;
    }

    Value ReadArray(std::size_t& at, int depth)
    {
        std::vector<Value> items;
        SyntaxToken token = Next(at);
        for (Value item;; token = Next(at)) {
            if (ValueOf(token, at, depth, item))
                items.push_back(std::move(item));
            else if (!PassedOver(token, at, SyntaxToken::kDictClose))
                break;
        }
        Close(token, SyntaxToken::kArrayClose, at);
        return Value::Array(std::move(items));
    }

    // What stands where a key should is passed over whole; a key without a value makes no
    // entry.  A key whose last value is null has none: it is dropped once the last value of
    // each key is known, so that "/A 1 /A null" leaves no /A.
    Value ReadDictionary(std::size_t& at, int depth)
    {
        std::vector<Value::Entry> entries;
        entries.reserve(4);
        bool nulls = false;
        SyntaxToken key = Next(at);
        for (Value name;; key = Next(at)) {
            if (!ValueOf(key, at, depth, name)) {
                if (PassedOver(key, at, SyntaxToken::kArrayClose))
                    continue;
                break;
            }
            Require(key.kind == SyntaxToken::kName);
            if (key.kind != SyntaxToken::kName)
                continue;
            const SyntaxToken next = Next(at);
            Value entry;
            if (!ValueOf(next, at, depth, entry)) {
                if (mDamaged && next.kind == SyntaxToken::kWord) {
                    Fault(true);
                    at = next.end;
                    continue;
                }
                Require(false);
                PassedOver(next, at, SyntaxToken::kArrayClose);
                continue;
            }
            if (mDamaged && next.kind == SyntaxToken::kWord && NoReference(entry, at)) {
                Fault(true);
                entry = Value();
            }
            nulls = nulls || entry.Is(Value::kNull);
            entries.emplace_back(name.Bytes(), std::move(entry));
        }
        Close(key, SyntaxToken::kDictClose, at);
        Value dictionary = Value::Dictionary(std::move(entries));
        if (!nulls)
            return dictionary;
        std::vector<Value::Entry> kept;
        for (const Value::Entry& entry : dictionary.Entries()) {
            if (!entry.second.Is(Value::kNull))
                kept.push_back(entry);
        }
        return Value::Dictionary(std::move(kept));
    }

    bool ReadWord(const SyntaxToken& token, std::size_t& at, Value& value)
    {
        const std::size_t referenceEnd = ReferenceEnd(mText, token);
        if (referenceEnd == 0) {
            const std::string_view word = token.In(mText);
            value = WordValue(word);
            if (value.Is(Value::kNull) && word != "null")
                return false;
            Sound();
            at = token.end;
            return true;
        }
        Sound(3);
        at = referenceEnd;
        const SyntaxToken generation = NextToken(mText, token.end);
        int number = 0;
        int gen = 0;
        const std::string_view n = token.In(mText);
        const std::string_view g = generation.In(mText);
        value = std::from_chars(n.data(), n.data() + n.size(), number).ec == std::errc() &&
                        std::from_chars(g.data(), g.data() + g.size(), gen).ec == std::errc()
                    ? Value::Reference(number, gen)
                    : Value();
        return true;
    }

    // Two whole numbers and a word that make no reference ("2 0 T"), the first read as
    // `first`: `at` moves past the word.
    bool NoReference(const Value& first, std::size_t& at) const
    {
        if (!first.Is(Value::kInteger))
            return false;
        const SyntaxToken second = Next(at);
        if (second.kind != SyntaxToken::kWord || !WordValue(second.In(mText)).Is(Value::kInteger))
            return false;
        const SyntaxToken third = Next(second.end);
        if (third.kind != SyntaxToken::kWord)
            return false;
        at = third.end;
        return true;
    }

    std::string_view mText;
    Syntax* mSyntax;
    bool mDamaged;
    int mFaults = 0;
    int mSoundTokens = 0;
};

// Every byte as it is but those a literal string reads otherwise.
std::string LiteralSyntax(std::string_view bytes)
{
    std::string literal = "(";
    for (const char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            literal += '\\';
        if (c == '\r')
            literal += "\\r";
        else
            literal += c;
    }
    return literal + ")";
}

std::string NumberSyntax(double number)
{
    if (!std::isfinite(number))
        return "0";
    std::array<char, 400> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number + 0.0,
                                      std::chars_format::fixed);
    std::string syntax(digits.data(), result.ptr);
    // Written without a point, a real beyond the 64-bit integers would read as an integer
    // that overflows.
    if (syntax.find('.') == std::string::npos && std::abs(number) >= 0x1p63)
        syntax += ".0";
    return syntax;
}

void Write(const Value& value, const ValueWriters& writers, std::string& out)
{
    switch (value.GetKind()) {
    case Value::kNull:
        out += "null";
        break;
    case Value::kBoolean:
        out += value.Boolean() ? "true" : "false";
        break;
    case Value::kInteger:
        out += std::to_string(value.Integer());
        break;
    case Value::kReal:
        out += NumberSyntax(value.Number());
        break;
    case Value::kString:
        out += LiteralSyntax(writers.string ? writers.string(value.Bytes()) : value.Bytes());
        break;
    case Value::kName:
        out += NameSyntax(value.Bytes());
        break;
    case Value::kReference:
        out += writers.reference ? writers.reference(value.ReferenceNumber(), value.Generation())
                                 : std::to_string(value.ReferenceNumber()) + " " +
                                       std::to_string(value.Generation()) + " R";
        break;
    case Value::kArray:
        out += '[';
        for (const Value& item : value.Items()) {
            out += ' ';
            Write(item, writers, out);
        }
        out += " ]";
        break;
    case Value::kDictionary:
        out += "<<";
        for (const auto& [key, item] : value.Entries()) {
            out += ' ';
            out += NameSyntax(key);
            out += ' ';
            Write(item, writers, out);
        }
        out += " >>";
        break;
    }
}

}  // namespace

std::string NameSyntax(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string name = "/";
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code <= ' ' || code >= 127 || c == '#' || IsDelimiter(c)) {
            name += '#';
            name += kDigits[code >> 4];
            name += kDigits[code & 15];
        } else {
            name += c;
        }
    }
    return name;
}

Value Value::Boolean(bool value)
{
    Value v;
    v.mKind = kBoolean;
    v.mInteger = value ? 1 : 0;
    return v;
}

Value Value::Integer(std::int64_t value)
{
    Value v;
    v.mKind = kInteger;
    v.mInteger = value;
    return v;
}

Value Value::Real(double value)
{
    Value v;
    v.mKind = kReal;
    v.mReal = value;
    return v;
}

Value Value::String(std::string bytes)
{
    Value v;
    v.mKind = kString;
    v.mBytes = std::move(bytes);
    return v;
}

Value Value::Name(std::string bytes)
{
    Value v;
    v.mKind = kName;
    v.mBytes = std::move(bytes);
    return v;
}

Value Value::Reference(int number, int generation)
{
    Value v;
    v.mKind = kReference;
    v.mInteger = number;
    v.mGeneration = generation;
    return v;
}

Value Value::Array(std::vector<Value> items)
{
    Value v;
    v.mKind = kArray;
    auto container = std::make_shared<Container>();
    container->items = std::move(items);
    v.mContainer = std::move(container);
    return v;
}

// Dictionaries of a few keys are looked up and freed of a key given twice by a walk; larger
// ones through their keys sorted once, so that a dictionary of a million keys costs n log n.
constexpr std::size_t kSmallDictionary = 12;

Value Value::Dictionary(std::vector<Entry> entries)
{
    Container dict;
    if (entries.size() <= kSmallDictionary) {
        dict.entries = std::move(entries);
        for (std::size_t i = 1; i < dict.entries.size();) {
            const auto given = std::find_if(dict.entries.begin(), dict.entries.begin() + static_cast<std::ptrdiff_t>(i),
                                            [&](const Entry& e) { return e.first == dict.entries[i].first; });
            if (given == dict.entries.begin() + static_cast<std::ptrdiff_t>(i)) {
                ++i;
                continue;
            }
            given->second = std::move(dict.entries[i].second);
            dict.entries.erase(dict.entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    } else {
        dict.entries.reserve(entries.size());
        std::vector<std::uint32_t> order(entries.size());
        for (std::uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return entries[a].first < entries[b].first; });
        // Of a run of one key, the first place takes the last value.
        std::vector<bool> kept(entries.size(), true);
        for (std::size_t i = 0; i < order.size();) {
            std::size_t j = i + 1;
            while (j < order.size() && entries[order[j]].first == entries[order[i]].first)
                ++j;
            if (j - i > 1) {
                entries[order[i]].second = std::move(entries[order[j - 1]].second);
                for (std::size_t k = i + 1; k < j; ++k)
                    kept[order[k]] = false;
            }
            i = j;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (kept[i])
                dict.entries.push_back(std::move(entries[i]));
        }
        dict.byKey.resize(dict.entries.size());
        for (std::uint32_t i = 0; i < dict.byKey.size(); ++i)
            dict.byKey[i] = i;
        std::sort(dict.byKey.begin(), dict.byKey.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return dict.entries[a].first < dict.entries[b].first; });
    }
    Value v;
    v.mKind = kDictionary;
    v.mContainer = std::make_shared<const Container>(std::move(dict));
    return v;
}

double Value::Number() const
{
    if (mKind == kReal)
        return mReal;
    return static_cast<double>(Integer());
}

const std::vector<Value>& Value::Items() const
{
    return mKind == kArray ? mContainer->items : kNoItems;
}

const std::vector<Value::Entry>& Value::Entries() const
{
    return mKind == kDictionary ? mContainer->entries : kNoEntries;
}

const Value& Value::Get(std::string_view key) const
{
    if (mKind != kDictionary)
        return Null();
    const auto& entries = mContainer->entries;
    const auto& byKey = mContainer->byKey;
    if (byKey.empty()) {
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; });
        return found != entries.end() ? found->second : Null();
    }
    const auto found = std::lower_bound(byKey.begin(), byKey.end(), key,
                                        [&](std::uint32_t index, std::string_view k) { return entries[index].first < k; });
    return found != byKey.end() && entries[*found].first == key ? entries[*found].second : Null();
}

const Value& Value::Null()
{
    static const Value kNull{};
    return kNull;
}

Value ParseValue(std::string_view text, std::size_t& at, Syntax* syntax)
{
    return Parser(text, syntax).Read(at, 0);
}

Value ParseValue(std::string_view text, Syntax* syntax)
{
    std::size_t at = 0;
    return Parser(text, syntax).Read(at, 0);
}

Value ParseDamagedValue(std::string_view text, std::size_t& at, Syntax* syntax)
{
    return Parser(text, syntax, true).Read(at, 0);
}

std::string Serialise(const Value& value, const ValueWriters& writers)
{
    std::string out;
    Write(value, writers, out);
    return out;
}

Resolution ResolveObject(const Value& value, const ObjectLookup& lookup)
{
    Value current = value;
    std::array<int, kMaxReferenceChain> followed{};
    std::size_t count = 0;
    while (current.Is(Value::kReference)) {
        const int number = current.ReferenceNumber();
        const auto end = followed.begin() + static_cast<std::ptrdiff_t>(count);
        if (number < 1 || count == followed.size() || std::find(followed.begin(), end, number) != end)
            return {};
        followed[count++] = number;
        current = lookup(number);
    }
    return {std::move(current), count == 0 ? 0 : followed[count - 1]};
}

Value Resolve(const Value& value, const ObjectLookup& lookup)
{
    if (!value.Is(Value::kReference))
        return value;
    return ResolveObject(value, lookup).value;
}

int ResolveNumber(const Value& value, const ObjectLookup& lookup)
{
    return ResolveObject(value, lookup).number;
}

namespace {

bool HoldsReference(const Value& value)
{
    if (value.Is(Value::kReference))
        return true;
    for (const Value& item : value.Items()) {
        if (HoldsReference(item))
            return true;
    }
    for (const auto& entry : value.Entries()) {
        if (HoldsReference(entry.second))
            return true;
    }
    return false;
}

// Objects each nested within the nesting limit could, put one inside another, nest as deep
// as the objects are many: past the limit an array or dictionary that still holds a
// reference is null, as one parsed that deep is, so that no walk of the value runs out of
// stack.  Nothing when the value holds no reference to replace: each part of a value is
// walked once, and only what holds a reference is copied.
std::optional<Value> DirectAt(const Value& value, const ObjectLookup& lookup, int& objects, int depth)
{
    if (value.Is(Value::kReference)) {
        if (objects <= 0)
            return std::nullopt;
        --objects;
        Value named = Resolve(value, lookup);
        std::optional<Value> direct = DirectAt(named, lookup, objects, depth);
        return direct ? std::move(direct) : std::move(named);
    }
    if (!value.Is(Value::kArray) && !value.Is(Value::kDictionary))
        return std::nullopt;
    if (depth >= kMaxNesting)
        return HoldsReference(value) ? std::optional<Value>(Value()) : std::nullopt;
    const auto replaced = [&](const auto& parts, const auto& part, const auto& with) {
        using Part = typename std::decay_t<decltype(parts)>::value_type;
        std::vector<Part> made;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            std::optional<Value> direct = DirectAt(part(parts[i]), lookup, objects, depth + 1);
            if (direct && made.empty()) {
                made.reserve(parts.size());
                made.assign(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (direct)
                made.push_back(with(parts[i], std::move(*direct)));
            else if (!made.empty())
                made.push_back(parts[i]);
        }
        return made;
    };
    if (value.Is(Value::kArray)) {
        std::vector<Value> items = replaced(value.Items(), [](const Value& item) -> const Value& { return item; },
                                            [](const Value&, Value direct) { return direct; });
        return items.empty() ? std::nullopt : std::optional<Value>(Value::Array(std::move(items)));
    }
    std::vector<Value::Entry> entries = replaced(
        value.Entries(), [](const Value::Entry& entry) -> const Value& { return entry.second; },
        [](const Value::Entry& entry, Value direct) { return Value::Entry(entry.first, std::move(direct)); });
    return entries.empty() ? std::nullopt : std::optional<Value>(Value::Dictionary(std::move(entries)));
}

}  // namespace

Value Direct(const Value& value, const ObjectLookup& lookup, int& objects)
{
    std::optional<Value> direct = DirectAt(value, lookup, objects, 0);
    return direct ? std::move(*direct) : value;
}

void ForEachReference(const Value& value, const std::function<void(int number)>& visit)
{
    if (value.Is(Value::kReference))
        visit(value.ReferenceNumber());
    for (const Value& item : value.Items())
        ForEachReference(item, visit);
    for (const auto& entry : value.Entries())
        ForEachReference(entry.second, visit);
}

int WholeNumber(double value)
{
    const double whole = std::nearbyint(value);
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        throw Error(err::kOverflow, "Overflow");
    return static_cast<int>(whole);
}

}  // namespace pdf
