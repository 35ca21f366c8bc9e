/*
 * Collects an introductory text and a list of banner and link rows from the elements an XML parser
 * returns. The caller passes the parser to Bound before opening the file and to Read afterwards;
 * Read pulls elements until the parser has no more and fills introText and entries. Nothing is
 * emptied first, so a second Read on the same object adds its rows to the old ones.
 */
#include "source/screens/MoreGamesFeed.h"

#include "Common/RegularFile.h"
#include "NuzoAppFramework/images/ImageFileLoader.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/text/XMLParser.h"
#include "NuzoAppFramework/util/StringConversion.h"

namespace Nuzo {

namespace {

// A missing attribute and an empty one both come back as an empty string, so Read needs one test
// to drop either.
std::string Attribute(const XMLElement& element, const wchar_t* name) {
    const auto found = element.mAttrs.find(name);
    return found != element.mAttrs.end() ? WStringToString(found->second) : std::string();
}

} // namespace

// The ".." test looks anywhere in the name, so "a..b.png" is refused as well as "../b.png".
bool MoreGamesFeed::IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

void MoreGamesFeed::Bound(XMLParser& parser) {
    parser.SetMaxFileBytes(MoreGamesFeed::kMaxFileBytes);
    parser.SetMaxItemLength(kMaxItemLength);
}

void MoreGamesFeed::Read(XMLParser& parser) {
    std::wstring text;
    XMLElement element;
    bool cutShort = false;
    while (parser.NextElement(&element)) {
        switch (element.mKind) {
        case XMLElement::KIND_START_TAG:
            text.clear();
            if (element.mContent == L"entry") {
                MoreGamesEntry entry{Attribute(element, L"image"), Attribute(element, L"link")};
                // This break leaves the switch, not the loop: the element is still cleared below
                // and reading goes on with the next one.
                if (entry.image.empty() || entry.link.empty()) break;
                if (!IsPlainFileName(entry.image)) {
                    QokLogger::Warn(__LINE__, __FUNCTION__, "more games: banner name refused: " + entry.image);
                    break;
                }
                // Entries dropped above do not count towards the limit. With 32 rows kept, the
                // 33rd good entry logs the warning and later ones are passed over silently.
                if (entries.size() < kMaxRows) {
                    entries.push_back(std::move(entry));
                } else if (!cutShort) {
                    // Read on: the introductory text may come last.
                    cutShort = true;
                    QokLogger::Warn(__LINE__, __FUNCTION__,
                                    "more games: the feed is cut short at " + std::to_string(kMaxRows) +
                                        " rows: " + parser.GetFileName());
                }
            }
            break;
        // Appended, because several text items may come between two tags.
        case XMLElement::KIND_TEXT: text += element.mContent; break;
        case XMLElement::KIND_END_TAG:
            if (element.mContent == L"lexText") introText = text;
            text.clear();
            break;
        default: break;
        }
        element.Clear();
    }
}

uint64_t MoreGamesFeed::ContentFileLimit(const std::string& fileName) {
    // The comparison is exact, so "More_Games.xml" would get the picture limit.
    if (fileName == kFileName) return kMaxFileBytes;
    return ImageLib::MaxPictureFileBytes(kOutsidePictureMaxPixels);
}

} // namespace Nuzo
