#pragma once
// A descriptor parser for tests: records each command it is handed, written
// back as text, with the line it started on. A command named "Fail" fails.

#include "NuzoAppFramework/text/DescParser.h"

#include <string>
#include <vector>

namespace ZrTest {

class RecordingDescParser : public Nuzo::DescParser {
public:
    bool HandleCommand(const Nuzo::ListDataElement& params) override {
        mCommands.push_back(DataElementToString(params, false));
        mLines.push_back(mCurrentLineNum);
        if (mCommands.back().rfind(L"Fail", 0) == 0)
            return Error(L"Command Failed");
        return true;
    }

    // Adds a define from descriptor text: a single token or a parenthesised list.
    void Define(const std::wstring& name, const std::wstring& text) {
        Nuzo::ListDataElement parsed;
        if (ParseToList(text, &parsed, false, nullptr) && !parsed.mElementVector.empty())
            mDefineMap[name] = std::move(parsed.mElementVector.front());
    }

    std::vector<std::wstring> mCommands;
    std::vector<int> mLines;
};

} // namespace ZrTest
