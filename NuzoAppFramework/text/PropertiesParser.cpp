/*
 * Pulls items one at a time from an XMLParser and turns them into entries of the caller's property
 * maps. Control goes down one level per nested section: DoParseProperties takes the top-level
 * tags, ReadSection walks the entries, and ParseTypedValue or ParseStringArray fetches the text
 * through ParseSingleElement. They share one reader position, so each handler must consume its
 * section up to and including the end tag before it returns true. A false return unwinds the whole
 * chain and ends the read.
 */
#include "NuzoAppFramework/text/PropertiesParser.h"

#include "NuzoAppFramework/util/NumberParsing.h"
#include "NuzoAppFramework/util/StringCase.h"
#include "NuzoAppFramework/util/StringConversion.h"

#include <functional>
#include <optional>

namespace Nuzo {

namespace {

bool IsStartTag(const XMLElement& element) { return element.mKind == XMLElement::KIND_START_TAG; }
bool IsEndTag(const XMLElement& element) { return element.mKind == XMLElement::KIND_END_TAG; }
bool IsText(const XMLElement& element) { return element.mKind == XMLElement::KIND_TEXT; }

// The value of an upper-cased boolean word; empty for any other text.
std::optional<bool> BooleanWord(const std::wstring& upperValue) {
    for (const wchar_t* word : {L"1", L"YES", L"ON", L"TRUE"}) {
        if (upperValue == word)
            return true;
    }
    for (const wchar_t* word : {L"0", L"NO", L"OFF", L"FALSE"}) {
        if (upperValue == word)
            return false;
    }
    return std::nullopt;
}

} // namespace

PropertiesParser::PropertiesParser(PropertyMaps& ownerProperties) : mOwnerProperties(ownerProperties) {}

PropertiesParser::~PropertiesParser() = default;

void PropertiesParser::Fail(const std::wstring& text) {
    if (mFailed)
        return;
    mFailed = true;
    int line = mReader ? mReader->GetCurrentLineNum() : 0;
    std::string fileName = mReader ? mReader->GetFileName() : std::string();
    mErrorText = text;
    if (line > 0)
        mErrorText += L" on Line " + std::to_wstring(line);
    if (!fileName.empty())
        mErrorText += L" in File '" + StringToWString(fileName) + L"'";
}

bool PropertiesParser::FailWithQuoted(const std::wstring& prefix, const std::wstring& quoted) {
    Fail(prefix + quoted + L"'");
    return false;
}

bool PropertiesParser::ParsePropertiesFile(const std::string& fileName) {
    mReader = std::make_unique<XMLParser>();
    mReader->OpenFile(fileName);
    return DoParseProperties();
}

bool PropertiesParser::DoParseProperties() {
    if (!mReader->HasFailed()) {
        XMLElement element;
        while (mReader->NextElement(&element)) {
            // Items of other kinds, such as an XML declaration before the first section, match
            // neither test and are skipped.
            if (IsStartTag(element)) {
                if (element.mContent != L"Properties") {
                    FailWithQuoted(L"Invalid Section '", element.mContent);
                    break;
                }
                if (!ParseProperties())
                    break;
            } else if (IsText(element)) {
                FailWithQuoted(L"Element Not Expected '", element.mContent);
                break;
            }
        }
    }
    // The reader's own error counts only when this class recorded none first.
    if (mReader->HasFailed())
        Fail(mReader->GetErrorText());
    // Released only now because Fail asks the reader for its line number and file name.
    mReader.reset();
    return !mFailed;
}

// An end tag met here is the section's own: the handler has consumed nested sections through their
// end tags, and the reader rejects an end tag that does not match the innermost open start tag.
bool PropertiesParser::ReadSection(const std::function<bool(const XMLElement&)>& onStartTag) {
    XMLElement element;
    while (mReader->NextElement(&element)) {
        if (IsEndTag(element))
            return true;
        if (IsText(element))
            return FailWithQuoted(L"Element Not Expected '", element.mContent);
        if (IsStartTag(element) && !onStartTag(element))
            return false;
    }
    return false;
}

bool PropertiesParser::ParseProperties() {
    return ReadSection([this](const XMLElement& entry) { return ParseEntry(entry); });
}

bool PropertiesParser::ParseEntry(const XMLElement& entry) {
    // An entry without an id attribute is still read and stored, under the empty key.
    auto idAttribute = entry.mAttrs.find(L"id");
    std::string id = idAttribute == entry.mAttrs.end() ? std::string() : WStringToString(idAttribute->second);
    if (entry.mContent == L"StringArray") {
        std::list<std::string> values;
        if (!ParseStringArray(&values))
            return false;
        // emplace does nothing when the id is already present, so a repeated StringArray is read
        // to its end and dropped, while a repeated entry of another kind replaces the earlier
        // value.
        mOwnerProperties.mStringArrayProps.emplace(id, std::move(values));
        return true;
    }
    return ParseTypedValue(entry.mContent, id);
}

bool PropertiesParser::ParseTypedValue(const std::wstring& kind, const std::string& id) {
    // Checked before the reader moves on, so an unknown section is reported at its start tag. The
    // final else below relies on this list: a kind added here needs its own branch, or it would be
    // parsed as a Double.
    bool known = kind == L"String" || kind == L"Boolean" || kind == L"Integer" || kind == L"Double";
    if (!known)
        return FailWithQuoted(L"Invalid Section '", kind);

    std::wstring value;
    if (!ParseSingleElement(&value))
        return false;

    if (kind == L"String") {
        mOwnerProperties.SetString(id, value);
    } else if (kind == L"Boolean") {
        // Upper-casing makes the match ignore case: "yes" becomes "YES" and gives true. An empty
        // value matches no word and fails.
        std::wstring upper = Upper(value);
        std::optional<bool> word = BooleanWord(upper);
        if (!word)
            return FailWithQuoted(L"Invalid Boolean Value: '", upper);
        mOwnerProperties.SetBoolean(id, *word);
    } else if (kind == L"Integer") {
        int number = 0;
        if (!StringToInt(value, &number))
            return FailWithQuoted(L"Invalid Integer Value: '", value);
        mOwnerProperties.SetInteger(id, number);
    } else {
        double number = 0.0;
        if (!StringToDouble(value, &number))
            return FailWithQuoted(L"Invalid Double Value: '", value);
        mOwnerProperties.SetDouble(id, number);
    }
    return true;
}

// An empty section succeeds and leaves the value empty, so refusing it is up to the caller.
bool PropertiesParser::ParseSingleElement(std::wstring* value) {
    value->clear();
    XMLElement element;
    while (mReader->NextElement(&element)) {
        if (IsStartTag(element))
            return FailWithQuoted(L"Unexpected Section: '", element.mContent);
        if (IsText(element))
            *value = element.mContent; // text split by a comment: the last part counts
        else if (IsEndTag(element))
            return true;
    }
    return false;
}

// The list goes to the caller's local variable, so an error halfway through an array stores none
// of its strings.
bool PropertiesParser::ParseStringArray(std::list<std::string>* values) {
    values->clear();
    return ReadSection([this, values](const XMLElement& entry) {
        if (entry.mContent != L"String")
            return FailWithQuoted(L"Invalid Section '", entry.mContent);
        std::wstring value;
        if (!ParseSingleElement(&value))
            return false;
        values->push_back(WStringToString(value));
        return true;
    });
}

} // namespace Nuzo
