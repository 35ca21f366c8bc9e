#pragma once
// The more-games feed ("net_content/more_games.xml"): an introductory text
// in "lexText" and one "entry" per game with a banner image file name and a
// link. Every tag empties the text gathered so far, so text split by inner
// markup keeps only its last piece; a parse error ends the reading with what
// was read before it. The feed comes from a download: an entry whose image
// name could leave its folder ('/', '\' or "..") is left out, and the feed
// is read within bounds the screen can hold: its file's size, one item's
// length and the number of rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Nuzo {

class XMLParser;

struct MoreGamesEntry {
    std::string image;
    std::string link;
};

struct MoreGamesFeed {
    // The most rows the screen keeps. Its list shows three rows at a time (a
    // fourth in part: 338 points of 100-point rows upright, 320 turned);
    // 32 are ten screens of them, more than any maker's list of games.
    static constexpr size_t kMaxRows = 32;
    // The most characters of one item (the introductory text, a banner's
    // name, a link): the text fills three lines of the screen, and a link
    // seldom passes 2,000 characters. A longer one ends the reading there.
    static constexpr size_t kMaxItemLength = 4096;
    // The most bytes of a feed file, held against its size before it is
    // read [the bundle's: 383 bytes].
    static constexpr uint64_t kMaxFileBytes = uint64_t{256} << 10;

    // The feed's file name in its folder.
    static constexpr const char* kFileName = "more_games.xml";

    // The byte limit of a file of the more-games content folder by its name:
    // the feed's for the feed, a picture's from outside the bundle for any
    // other (the banners, whatever their names).
    static uint64_t ContentFileLimit(const std::string& fileName);

    std::wstring introText;
    std::vector<MoreGamesEntry> entries;

    // Sets the parser's bounds for a feed file, before it is opened.
    static void Bound(XMLParser& parser);
    // Reads the items the parser returns; entries without an image or a link
    // are left out, and those past kMaxRows too, with one log line.
    void Read(XMLParser& parser);
    // Whether a banner name names a file in the feed's own folder.
    static bool IsPlainFileName(const std::string& name);
};

} // namespace Nuzo
