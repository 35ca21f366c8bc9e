/*
 * Turns a descriptor file into command trees and runs them one after another. LoadDescriptor
 * gathers the characters of one command in mCurrentLine, cuts that text into a tree and passes the
 * tree to the subclass before reading the next command, so a define made by one command can serve
 * the following ones. Gathering and cutting each track quotes on their own, so a change to the
 * quoting rules touches both. A failure travels up as false, and the first text given to Error is
 * the one kept.
 */
#include "NuzoAppFramework/text/DescParser.h"

#include "Common/RegularFile.h"
#include "NuzoAppFramework/util/StringCase.h"
#include "NuzoAppFramework/util/StringConversion.h"

namespace Nuzo {

namespace {

// A line end counts because GatherCommand keeps it inside a command that spans lines; a carriage
// return is dropped there and cannot reach this test.
bool IsItemSeparator(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L',' || c == L'\n';
}

} // namespace

// The descriptor language is the font descriptors' language.
DescParser::DescParser() { SetMaxFileBytes(NuzoCommon::kMaxFontDescriptorFileBytes); }

DescParser::~DescParser() = default;

// Later texts are ignored, so an outer caller may report again without hiding the cause. The fixed
// false lets a caller write return Error(...).
bool DescParser::Error(const std::wstring& text) {
    if (mError.empty())
        mError = text;
    return false;
}

DataElement* DescParser::Dereference(const std::wstring& name) {
    auto found = mDefineMap.find(Upper(name));
    return found == mDefineMap.end() ? nullptr : found->second.get();
}

// The line number and text of the command are reset before returning, even on failure, so a
// handler that wants them must read them while it runs. mDefineMap is not cleared, so defines
// carry over to the next load.
bool DescParser::LoadDescriptor(const std::string& fileName) {
    mCurrentLineNum = 0;
    mError.clear();
    mCurrentLine.clear();
    if (!OpenFile(fileName))
        return Error(L"Unable to open file: " + StringToWString(fileName));

    int lineCount = 0;
    bool succeeded = true;
    while (!EndOfFile()) {
        if (GatherCommand(&lineCount) == CommandEnd::Failed) {
            succeeded = false;
            break;
        }
        // The end of the file shows only after a read has run into it, so the last round often
        // gathers nothing, as after the final line end in "A 1;". A last command without a ';' is
        // still executed.
        if (!mCurrentLine.empty() && !ParseDescriptorLine(mCurrentLine)) {
            succeeded = false;
            break;
        }
        mCurrentLine.clear();
    }
    mCurrentLine.clear();
    mCurrentLineNum = 0;
    CloseFile();
    return succeeded;
}

// Reads characters into mCurrentLine until the command ends: at a ';' outside
// quotes, or at the end of the data. Comment lines and leading blanks are
// dropped; a backslash inside quotes protects the next character.
DescParser::CommandEnd DescParser::GatherCommand(int* lineCount) {
    bool atLineStart = true;
    bool inComment = false;
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    bool escaped = false;
    bool indented = false;

    for (;;) {
        wchar_t c = 0;
        GetCharResult result = GetChar(&c);
        if (result == GETCHAR_END_OF_DATA)
            return CommandEnd::EndOfData;
        if (result != GETCHAR_SUCCESS) {
            Error(result == GETCHAR_INVALID_CHAR ? L"Invalid Character" : L"Internal Error");
            return CommandEnd::Failed;
        }

        if (c == L'\r')
            continue;
        if (c == L'\n') {
            ++*lineCount;
            if (atLineStart)
                continue; // a blank line
            atLineStart = true;
            indented = false;
            if (inComment)
                inComment = false;
            else
                mCurrentLine.push_back(c); // separates items like a blank
            continue;
        }
        if (atLineStart) {
            if (c == L' ' || c == L'\t') {
                indented = true;
                continue;
            }
            // With bit 2 set, an unindented line starts a new command: "A 1", "  2", "B" gives one
            // command with the items A, 1 and 2, then B. The character goes back so that the next
            // call sees it at a line start; the caller must have emptied mCurrentLine by then, or
            // this test would end that command too.
            if ((mCmdSep & 2) && !indented && !mCurrentLine.empty()) {
                PutChar(c);
                return CommandEnd::Separator;
            }
            if (c == L'#') {
                inComment = true;
                atLineStart = false;
                continue;
            }
        }
        if (inComment) {
            atLineStart = false;
            continue;
        }

        bool inQuotes = inSingleQuotes || inDoubleQuotes;
        // The backslash is held back until its partner arrives, then stored in front of it, since
        // the later steps expect the token as written. Outside quotes it is a plain character
        // here, so it does not stop a ';' from ending the command.
        if (c == L'\\' && inQuotes && !escaped) {
            escaped = true;
            continue;
        }
        if (c == L'\'' && !inDoubleQuotes && !escaped)
            inSingleQuotes = !inSingleQuotes;
        else if (c == L'"' && !inSingleQuotes && !escaped)
            inDoubleQuotes = !inDoubleQuotes;
        else if (c == L';' && !inQuotes && (mCmdSep & 1))
            return CommandEnd::Separator;

        if (mCurrentLine.empty())
            mCurrentLineNum = *lineCount + 1;
        if (escaped)
            mCurrentLine.push_back(L'\\');
        mCurrentLine.push_back(c);
        escaped = false;
        atLineStart = false;
    }
}

bool DescParser::ParseDescriptorLine(const std::wstring& text) {
    ListDataElement params;
    if (!ParseToList(text, &params, false, nullptr))
        return false;
    // A command made of separators alone, such as ",", holds no items and succeeds without
    // reaching the handler.
    if (params.mElementVector.empty())
        return true;
    if (params.mElementVector.front()->mIsList)
        return Error(L"Missing Command");
    return HandleCommand(params);
}

bool DescParser::ParseToList(const std::wstring& text, ListDataElement* list, bool listEnd, int* position) {
    return ParseNestedList(text, list, listEnd, position, 0);
}

// depth counts the lists and name=value values around the list being filled
// (0 for a command). A nested list or a value is one level deeper than what
// holds it; plain items share their list's level.
bool DescParser::ParseNestedList(const std::wstring& text, ListDataElement* list, bool listEnd, int* position,
                                 int depth) {
    int localPosition = 0;
    // Nested calls advance the same position, so the outer list goes on right after the inner ')'.
    int& pos = position != nullptr ? *position : localPosition;
    bool escaped = false;
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    bool separated = false;
    // pendingName and current point at elements owned by the tree. They stay valid while the
    // vector grows, because only the owning pointers move.
    SingleDataElement* pendingName = nullptr;
    int pendingLevel = 0;
    SingleDataElement* current = nullptr;
    int currentLevel = 0;

    // The level of the next element attached: a value, or a list in this list.
    auto levelOf = [&](bool isList) {
        // In "a=b=c" at depth 0, a is on level 0, b on 1 and c on 2. Such a chain adds no
        // recursion here, but writing it back does recurse, so it counts toward the limit as well.
        if (pendingName != nullptr)
            return pendingLevel + 1;
        return isList ? depth + 1 : depth;
    };
    auto attach = [&](std::unique_ptr<DataElement> element) {
        if (pendingName != nullptr) {
            pendingName->mValue = std::move(element);
            pendingName = nullptr;
        } else {
            list->mElementVector.push_back(std::move(element));
        }
    };
    auto startItem = [&] {
        currentLevel = levelOf(false);
        if (currentLevel > kMaxNestingDepth)
            return Error(L"List Nesting Too Deep");
        auto item = std::make_unique<SingleDataElement>();
        current = item.get();
        attach(std::move(item));
        separated = false;
        return true;
    };

    while (pos >= 0 && static_cast<size_t>(pos) < text.size()) {
        wchar_t c = text[static_cast<size_t>(pos++)];
        if (escaped) {
            // An escaped character extends the current item even after a separator.
            if (current == nullptr && !startItem())
                return false;
            current->mString.push_back(L'\\');
            current->mString.push_back(c);
            escaped = false;
            continue;
        }
        if (c == L'\\') {
            escaped = true;
            continue;
        }
        if (c == L'\'' && !inDoubleQuotes)
            inSingleQuotes = !inSingleQuotes;
        else if (c == L'"' && !inSingleQuotes)
            inDoubleQuotes = !inDoubleQuotes;

        if (!inSingleQuotes && !inDoubleQuotes) {
            if (c == L')')
                return listEnd ? true : Error(L"Unexpected List End");
            // A list must stand apart from the item before it: "a(1)" fails, while "a (1)" gives
            // two elements and "a=(1)" makes the list the value of a.
            if (c == L'(') {
                if (current != nullptr && !separated)
                    return Error(L"Unexpected List Start");
                int level = levelOf(true);
                if (level > kMaxNestingDepth)
                    return Error(L"List Nesting Too Deep");
                auto nested = std::make_unique<ListDataElement>();
                if (!ParseNestedList(text, nested.get(), true, &pos, level))
                    return false;
                attach(std::move(nested));
                separated = true;
                pendingName = nullptr;
                current = nullptr;
                continue;
            }
            // Since current outlives a separator, "a = b" reads like "a=b". After a list current
            // is null, so a list cannot take a value.
            if (c == L'=') {
                pendingName = current;
                pendingLevel = currentLevel;
                separated = true;
                continue;
            }
            // Separators only mark the item as finished; the next one starts with its first
            // character. Runs of them therefore make no empty items, and "a,,b" gives two.
            if (IsItemSeparator(c)) {
                if (current != nullptr && !current->mString.empty())
                    separated = true;
                continue;
            }
        }
        if ((separated || current == nullptr) && !startItem())
            return false;
        current->mString.push_back(c);
    }

    // Quotes are tested before the list, because an open quote also swallows the ')' that would
    // have closed it.
    if (inSingleQuotes)
        return Error(L"Unterminated Single Quotes");
    if (inDoubleQuotes)
        return Error(L"Unterminated Double Quotes");
    if (listEnd)
        return Error(L"Unterminated List");
    return true;
}

} // namespace Nuzo
