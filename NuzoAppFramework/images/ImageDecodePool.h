#pragma once
// Decoder threads that read and decode image files ahead of the thread that
// makes their textures. Files are queued in the order that thread will ask
// for them (a resource group's images in the manifest's order); the decoders
// start them in that order, and at most maxWaiting decoded images (being
// decoded, or decoded and not yet taken) exist at once, so memory stays
// bounded however long the queue.
//
// The taking thread asks for each file as it comes to it. A file already
// decoded is handed over at once, one being decoded is waited for, and one
// that no decoder has started yet is decoded by the taker itself. Files
// queued before the one taken are no longer wanted (the resource manager
// skipped them: already loaded, or an image shared with another record), so
// their pixels are dropped and their decoding is never started. A file asked
// for that is not queued (or was passed) is the caller's to read.
//
// The decoders start with the first queued file and end with Finish or the
// pool; any thread may queue and take.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "NuzoAppFramework/images/ImageFileLoader.h"

namespace Nuzo {

// One image file as the resource manager loads it.
struct ImageFileRequest {
    std::string path;
    PixelFormat format = PIXEL_FORMAT_UNSPECIFIED;
    uint32_t alphaComposeColor = ImageLib::gAlphaComposeColor;

    bool operator==(const ImageFileRequest&) const = default;
};

class ImageDecodePool {
public:
    // The processor cores this process may run on, at least one.
    static int CoreCount();

    // decoders threads (at least one) and at most maxWaiting decoded images
    // at once (at least one).
    explicit ImageDecodePool(int decoders = CoreCount(), int maxWaiting = CoreCount());
    // Finish, then waits for the decoders to end.
    ~ImageDecodePool();
    ImageDecodePool(const ImageDecodePool&) = delete;
    ImageDecodePool& operator=(const ImageDecodePool&) = delete;

    // Queues the files after those queued before; files already waiting to
    // be taken are left out.
    void Queue(const std::vector<ImageFileRequest>& files);
    // Queues the files that listFiles gives, calling it on a decoder thread,
    // so the caller goes on at once (reading a manifest takes a while). Takes
    // wait until the list is queued.
    void QueueListedBy(std::function<std::vector<ImageFileRequest>()> listFiles);

    struct Taken {
        // False when the file was not queued: the caller reads it itself.
        bool queued = false;
        // Empty when the file could not be read.
        std::optional<ImageFilePixels> pixels;
    };
    // The decoded file, see above; files queued before it are dropped.
    // Throws std::bad_alloc when memory ran out for the file's pixels, on a
    // decoder or on the caller's thread alike.
    Taken Take(const ImageFileRequest& file);

    // Ends the decoding for good: queued and decoded files are dropped, the
    // decoders finish the files in their hands and end (without the caller
    // waiting for them); later queues are ignored and every take is the
    // caller's own.
    void Finish();

    int DecoderCount() const { return mDecoderCount; }
    // Images being decoded, or decoded and not yet taken: never more than
    // maxWaiting.
    int ImagesWaiting() const;

private:
    struct Job {
        enum class State { Queued, Decoding, Decoded, Gone };
        ImageFileRequest file;
        State state = State::Queued;
        std::optional<ImageFilePixels> pixels;
        // The decoder found no memory for the pixels.
        bool outOfMemory = false;
    };

    // Starts decoders until there are upTo of them (at most the pool's count).
    void StartDecodersLocked(int upTo);
    void QueueLocked(const std::vector<ImageFileRequest>& files);
    void Decode();
    // Runs the lister handed to QueueListedBy and queues what it gives.
    void ListLocked(std::unique_lock<std::mutex>& lock);
    // Whether a queued job is there to start; moves the start position past
    // jobs that are no longer queued.
    bool HasJobToStartLocked();
    // Drops the job; the pixels it held are handed back to be freed outside
    // the lock.
    std::optional<ImageFilePixels> DropLocked(Job& job);
    // The first job at or after the passed ones that is still wanted and
    // holds the file; null when there is none.
    Job* FindWantedLocked(const ImageFileRequest& file, std::size_t& index);

    const int mDecoderCount;
    const int mMaxWaiting;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    // Jobs only ever grow at the end; they stay where they are (decoders
    // hold them by pointer while the lock is released).
    std::vector<std::unique_ptr<Job>> mJobs;
    // A list still to be made by a decoder, and whether one is being made.
    std::function<std::vector<ImageFileRequest>()> mLister;
    bool mListing = false;
    std::size_t mNextToStart = 0;
    // Jobs before this one have been passed by a take.
    std::size_t mPassed = 0;
    // Jobs being decoded or decoded and not yet taken.
    int mWaiting = 0;
    bool mFinished = false;
    std::vector<std::thread> mDecoders;
};

} // namespace Nuzo
