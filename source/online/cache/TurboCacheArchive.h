#pragma once
// The online cache to and from its archive (see CacheArchive.h for the
// container). The keys, their kinds and the defaults of missing keys are
// those the cache has always had, so an older file still loads.

#include "source/online/cache/TurboCache.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Nuzo {

// The archive stores a reply's values some levels deeper than the reply
// held them: a feed variant's "actions" and "properties" stand at the fifth
// level of a configuration reply (the reply, its "feeds" list, a group, the
// variant, the value) and at the ninth of the archive (the archive, the
// cache, its "feedGroups" map, the map's entries, one entry, the group, its
// "variants", the variant, the value). No other value the cache keeps from
// a reply stands deeper in its archive than that.
inline constexpr size_t kArchiveLevelsOverReply = 4;
// So every archive written of what a reply within kMaxJsonDepth brought is
// nested at most this deep, and is read back: the reader allows that much.
inline constexpr size_t kMaxArchiveDepth = kMaxJsonDepth + kArchiveLevelsOverReply;

// Where the archive's text goes, piece by piece.
class ArchiveSink {
public:
    virtual ~ArchiveSink() = default;
    virtual void Append(std::string_view text) = 0;
    // The bytes in Base64, a piece at a time.
    virtual void AppendBase64(const std::string& bytes);
};

// Counts the text's bytes without keeping them.
class CountingArchiveSink : public ArchiveSink {
public:
    void Append(std::string_view text) override { mBytes += text.size(); }
    void AppendBase64(const std::string& bytes) override { mBytes += (bytes.size() + 2) / 3 * 4; }
    size_t Bytes() const { return mBytes; }

private:
    size_t mBytes = 0;
};

// Keeps the text.
class StringArchiveSink : public ArchiveSink {
public:
    void Reserve(size_t bytes) { mText.reserve(bytes); }
    void Append(std::string_view text) override { mText.append(text); }
    std::string& Text() { return mText; }

private:
    std::string mText;
};

// What the archive holds. Friends' pictures and the friends themselves are
// what the server and the social network give again; everything else, the
// player's earnings and purchases among it, is in every scope.
enum class ArchiveScope {
    kWhole,
    kWithoutPictures,
    kPlayerAlone, // the local user alone of the users, without a picture
};

// The archive's text. Drops the processed purchases first, as every save
// does.
void WriteTurboCacheArchive(TurboCache& cache, ArchiveScope scope, ArchiveSink& sink);
// The whole archive, parsed.
Json EncodeTurboCache(TurboCache& cache);
// None when the archive's root is not a cache. Friends' pictures are read
// while they fit in pictureBytes (a smaller figure only in tests); the rest
// are fetched again.
std::unique_ptr<TurboCache> DecodeTurboCache(const Json& archive,
                                             size_t pictureBytes = TurboCache::kMaxPictureBytesHeld);

} // namespace Nuzo
