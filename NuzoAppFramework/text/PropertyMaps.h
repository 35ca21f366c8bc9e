#pragma once
// The application's property maps: typed values read from properties files,
// looked up by a narrow identifier. The application base holds one instance
// and forwards its property setters and getters to it; PropertiesParser fills
// it. All maps are ordered by the key as a byte string.

#include <list>
#include <map>
#include <string>

namespace Nuzo {

struct PropertyMaps {
    std::map<std::string, std::wstring> mStringProps;
    std::map<std::string, bool> mBoolProps;
    std::map<std::string, int> mIntProps;
    std::map<std::string, double> mDoubleProps;
    // Filled directly by the properties reader; an identifier keeps its first list.
    std::map<std::string, std::list<std::string>> mStringArrayProps;

    void SetString(const std::string& id, const std::wstring& value) { mStringProps[id] = value; }
    void SetBoolean(const std::string& id, bool value) { mBoolProps[id] = value; }
    void SetInteger(const std::string& id, int value) { mIntProps[id] = value; }
    void SetDouble(const std::string& id, double value) { mDoubleProps[id] = value; }

    // The stored value, or the default when the key is absent.
    std::wstring GetString(const std::string& id, const std::wstring& defaultValue = std::wstring()) const {
        auto found = mStringProps.find(id);
        return found == mStringProps.end() ? defaultValue : found->second;
    }
    int GetInteger(const std::string& id) const {
        auto found = mIntProps.find(id);
        return found == mIntProps.end() ? 0 : found->second;
    }
};

} // namespace Nuzo
