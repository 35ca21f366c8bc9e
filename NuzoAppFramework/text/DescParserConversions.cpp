// The value side of DescParser: unquoting tokens, resolving defines and
// converting elements to text, numbers, lists and vectors.

#include "NuzoAppFramework/text/DescParser.h"

#include "NuzoAppFramework/util/NumberParsing.h"

namespace Nuzo {

namespace {

bool IsQuote(wchar_t c) {
    return c == L'\'' || c == L'"';
}

// Looks at the first character only, so "-x" passes and is left for the number conversion to
// judge, while ".5" does not and is treated as a define name.
bool StartsNumber(wchar_t c) {
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+';
}

std::wstring DereferenceError(const std::wstring& name) {
    return L"Unable to Dereference \"" + name + L"\"";
}

// The cast is unchecked: test mIsList first, as a list passed here would be read as the wrong
// type. The same holds the other way round for AsList.
const SingleDataElement& AsSingle(const DataElement& element) {
    return static_cast<const SingleDataElement&>(element);
}

const ListDataElement& AsList(const DataElement& element) {
    return static_cast<const ListDataElement&>(element);
}

// The element's items as texts, each converted to a number; the values before
// the first text that does not convert stay in the output.
template <typename Number, typename Convert>
bool ToNumberVector(DescParser& parser, const DataElement& element, std::vector<Number>* out, Convert convert) {
    out->clear();
    std::vector<std::wstring> texts;
    if (!parser.DataToStringVector(element, &texts))
        return false;
    for (const std::wstring& text : texts) {
        Number value{};
        if (!convert(text, &value))
            return false;
        out->push_back(value);
    }
    return true;
}

} // namespace

// True for a token that stands for itself, a number or a quoted text, rather than for the name of
// a define.
bool DescParser::IsImmediate(const std::wstring& token) {
    return !token.empty() && (StartsNumber(token[0]) || IsQuote(token[0]));
}

// Inside the quotes, both "a""b" and "a\"b" come out as a"b. A backslash yields the next character
// unchanged, so \n gives the letter n and not a line end. An unquoted token is returned as it is,
// with its backslashes.
std::wstring DescParser::Unquote(const std::wstring& token) {
    if (token.empty() || !IsQuote(token[0]))
        return token;
    if (token.size() <= 2)
        return std::wstring();
    const wchar_t quote = token[0];
    std::wstring result;
    bool escaped = false;
    // Set when the previous character was an unescaped quote, which makes the next quote the
    // second of a pair.
    bool keepQuote = true;
    // The last character is taken to be the closing quote.
    for (size_t i = 1; i + 1 < token.size(); ++i) {
        wchar_t c = token[i];
        if (escaped) {
            result.push_back(c);
            escaped = false;
        } else if (c == L'\\') {
            escaped = true;
            keepQuote = false;
        } else if (c == quote) {
            // A doubled quote stands for one quote.
            if (keepQuote)
                result.push_back(c);
            keepQuote = true;
        } else {
            result.push_back(c);
            keepQuote = false;
        }
    }
    return result;
}

// The output is cleared first, so it must not be the source itself. Run this once per list: the
// results have lost their quotes, and a second pass would look up a text such as abc as a define.
// On failure the items resolved so far remain in the output.
bool DescParser::GetValues(const ListDataElement& source, ListDataElement* values) {
    values->mElementVector.clear();
    for (const auto& item : source.mElementVector) {
        if (item->mIsList) {
            auto nested = std::make_unique<ListDataElement>();
            ListDataElement* nestedValues = nested.get();
            values->mElementVector.push_back(std::move(nested));
            if (!GetValues(AsList(*item), nestedValues))
                return false;
            continue;
        }
        const std::wstring& text = AsSingle(*item).mString;
        if (text.empty())
            continue;
        if (IsQuote(text[0])) {
            values->mElementVector.push_back(std::make_unique<SingleDataElement>(Unquote(text)));
        } else if (StartsNumber(text[0])) {
            values->mElementVector.push_back(std::make_unique<SingleDataElement>(text));
        } else {
            DataElement* define = Dereference(text);
            if (define == nullptr)
                return Error(DereferenceError(text));
            // The copy leaves the map's own element untouched. It goes in as stored, without
            // resolving names inside it, and a define that is a list becomes one nested list
            // instead of being spliced in.
            values->mElementVector.push_back(define->Duplicate());
        }
    }
    return true;
}

// An undefined name is no error here, unlike in GetValues: with SIZE defined as 12, "size" gives
// "12", and without the define it gives "size". Lists and name=value items fail, and no error text
// is set for them. Only one define is followed, so a define holding another name yields that name.
bool DescParser::DataToString(const DataElement& element, std::wstring* out) {
    out->clear();
    if (element.mIsList || AsSingle(element).mValue)
        return false;
    const std::wstring& text = AsSingle(element).mString;
    DataElement* define = Dereference(text);
    if (define == nullptr) {
        *out = Unquote(text);
        return true;
    }
    if (define->mIsList)
        return false;
    *out = Unquote(AsSingle(*define).mString);
    return true;
}

bool DescParser::DataToInt(const DataElement& element, int* out) {
    *out = 0;
    std::wstring text;
    return DataToString(element, &text) && StringToInt(text, out);
}

// A list is resolved item by item, while a single token must name a define that is a list, whose
// items are taken over unresolved.
bool DescParser::DataToList(const DataElement& element, ListDataElement* out) {
    if (element.mIsList)
        return GetValues(AsList(element), out);
    DataElement* define = Dereference(AsSingle(element).mString);
    if (define == nullptr || !define->mIsList)
        return false;
    *out = AsList(*define);
    return true;
}

// Accepts flat lists only. With COLORS defined as (1 2), the token COLORS gives "1" and "2", but
// (COLORS) fails because it resolves to a list within a list. A lone 12 is looked up as a name
// too, so a single value has to be written as (12).
bool DescParser::DataToStringVector(const DataElement& element, std::vector<std::wstring>* out) {
    out->clear();
    ListDataElement resolved;
    // Points either at the local copy or straight into mDefineMap, so the define must stay in
    // place until the loop below is done.
    const ListDataElement* items = nullptr;
    if (element.mIsList) {
        if (!GetValues(AsList(element), &resolved))
            return false;
        items = &resolved;
    } else {
        const std::wstring& name = AsSingle(element).mString;
        DataElement* define = Dereference(name);
        if (define == nullptr)
            return Error(DereferenceError(name));
        if (!define->mIsList)
            return false;
        items = &AsList(*define); // a define's list is used as stored
    }
    for (const auto& item : items->mElementVector) {
        if (item->mIsList) {
            out->clear();
            return false;
        }
        out->push_back(AsSingle(*item).mString);
    }
    return true;
}

bool DescParser::DataToIntVector(const DataElement& element, std::vector<int>* out) {
    return ToNumberVector(*this, element, out, [](const std::wstring& text, int* value) {
        return StringToInt(text, value);
    });
}

bool DescParser::DataToDoubleVector(const DataElement& element, std::vector<double>* out) {
    return ToNumberVector(*this, element, out, [](const std::wstring& text, double* value) {
        return StringToDouble(text, value);
    });
}

// A command f a=(1 2) 3 written with enclose false gives f a=(1, 2) 3: blanks at the outer level,
// commas inside. The parser takes both as separators. Strings are written as held, so text that
// was unquoted earlier gets no quotes back.
std::wstring DescParser::DataElementToString(const DataElement& element, bool enclose) {
    if (!element.mIsList) {
        const SingleDataElement& single = AsSingle(element);
        if (!single.mValue)
            return single.mString;
        return single.mString + L"=" + DataElementToString(*single.mValue, true);
    }
    std::wstring result;
    bool first = true;
    for (const auto& item : AsList(element).mElementVector) {
        if (!first)
            result += enclose ? L", " : L" ";
        result += DataElementToString(*item, true);
        first = false;
    }
    return enclose ? L"(" + result + L")" : result;
}

} // namespace Nuzo
