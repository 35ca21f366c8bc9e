#pragma once
// The more-games feed ("net_content/more_games.xml"): an introductory text
// in "lexText" and one "entry" per game with a banner image file name and a
// link. Every tag empties the text gathered so far, so text split by inner
// markup keeps only its last piece; a parse error ends the reading with what
// was read before it. The feed comes from a download: an entry whose image
// name could leave its folder ('/', '\' or "..") is left out.

#include <string>
#include <vector>

namespace Nuzo {

class XMLParser;

struct MoreGamesEntry {
    std::string image;
    std::string link;
};

struct MoreGamesFeed {
    std::wstring introText;
    std::vector<MoreGamesEntry> entries;

    // Reads the items the parser returns; entries without an image or a link
    // are left out.
    void Read(XMLParser& parser);
    // Whether a banner name names a file in the feed's own folder.
    static bool IsPlainFileName(const std::string& name);
};

} // namespace Nuzo
