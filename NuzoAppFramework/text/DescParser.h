#pragma once
// Reader of the descriptor command language: a text file of commands, each a
// list of values, handed one at a time to the subclass's HandleCommand.
// Commands end at a ';' outside quotes; a line whose first non-blank
// character is '#' is a comment. A command is cut into a tree of single
// tokens and parenthesised lists; names defined by the subclass (mDefineMap,
// keyed in upper case) are resolved by the conversions to text, numbers,
// lists and vectors.

#include "NuzoAppFramework/text/EncodingParser.h"
#include "NuzoAppFramework/text/ListDataElement.h"
#include "NuzoAppFramework/text/SingleDataElement.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Nuzo {

class DescParser : public EncodingParser {
public:
    // Lists (and name=value chains) nest at most this deep, so a hostile file
    // cannot exhaust the stack.
    static constexpr int kMaxNestingDepth = 64;

    DescParser();
    ~DescParser() override;

    // Keeps the first error text of a load; always false.
    virtual bool Error(const std::wstring& text);
    // The define of the name, looked up in upper case; null when undefined.
    virtual DataElement* Dereference(const std::wstring& name);
    // Executes one command; false stops the load.
    virtual bool HandleCommand(const ListDataElement& params) = 0;
    // Reads and executes every command of the file; false at the first failure.
    virtual bool LoadDescriptor(const std::string& fileName);

    // Cuts one command into a list and hands it to HandleCommand.
    bool ParseDescriptorLine(const std::wstring& text);
    // Cuts text into items appended to the list. With listEnd set, a ')' ends
    // it; the position, when given, is shared with the caller.
    bool ParseToList(const std::wstring& text, ListDataElement* list, bool listEnd, int* position);

    static bool IsImmediate(const std::wstring& token);
    // Removes surrounding quotes and backslash escapes; a doubled quote inside
    // stands for one.
    static std::wstring Unquote(const std::wstring& token);

    // Copies the items with quotes removed and define names resolved.
    bool GetValues(const ListDataElement& source, ListDataElement* values);
    bool DataToString(const DataElement& element, std::wstring* out);
    bool DataToInt(const DataElement& element, int* out);
    bool DataToList(const DataElement& element, ListDataElement* out);
    bool DataToStringVector(const DataElement& element, std::vector<std::wstring>* out);
    bool DataToIntVector(const DataElement& element, std::vector<int>* out);
    bool DataToDoubleVector(const DataElement& element, std::vector<double>* out);
    // The element written back as descriptor text; nested lists and values
    // are always parenthesised, the outermost list only when enclose is set.
    static std::wstring DataElementToString(const DataElement& element, bool enclose);

    int mCmdSep = 1;
    std::wstring mError;
    int mCurrentLineNum = 0;
    std::wstring mCurrentLine;
    std::map<std::wstring, std::unique_ptr<DataElement>> mDefineMap;

private:
    enum class CommandEnd { Separator, EndOfData, Failed };

    CommandEnd GatherCommand(int* lineCount);
    bool ParseNestedList(const std::wstring& text, ListDataElement* list, bool listEnd, int* position, int depth);
};

} // namespace Nuzo
