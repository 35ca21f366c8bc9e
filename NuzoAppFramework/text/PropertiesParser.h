#pragma once
// Reads a properties file (an XML document of "Properties" sections holding
// typed entries with an "id") into the application's property maps. Stops at
// the first error and keeps its text with the line and file name added;
// values stored before the error stay stored.

#include "NuzoAppFramework/text/PropertyMaps.h"
#include "NuzoAppFramework/text/XMLParser.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace Nuzo {

class PropertiesParser {
public:
    explicit PropertiesParser(PropertyMaps& ownerProperties);
    virtual ~PropertiesParser();
    PropertiesParser(const PropertiesParser&) = delete;
    PropertiesParser& operator=(const PropertiesParser&) = delete;

    // True when the whole file was read without an error.
    bool ParsePropertiesFile(const std::string& fileName);
    std::wstring GetErrorText() const { return mErrorText; }

protected:
    // Records the first error only, with " on Line N" and " in File 'name'".
    void Fail(const std::wstring& text);
    bool DoParseProperties();
    bool ParseProperties();
    bool ParseSingleElement(std::wstring* value);
    bool ParseStringArray(std::list<std::string>* values);

    PropertyMaps& mOwnerProperties;
    std::unique_ptr<XMLParser> mReader;
    std::wstring mErrorText;
    bool mFailed = false;

private:
    bool FailWithQuoted(const std::wstring& prefix, const std::wstring& quoted);
    // Reads up to the section's end tag: text fails, start tags go to the
    // handler. False on an error or when the input ends first.
    bool ReadSection(const std::function<bool(const XMLElement&)>& onStartTag);
    bool ParseEntry(const XMLElement& entry);
    bool ParseTypedValue(const std::wstring& kind, const std::string& id);
};

} // namespace Nuzo
