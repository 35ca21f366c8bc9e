#include "NuzoAppFramework/images/ImageDecodePool.h"

#include <sched.h>

#include <algorithm>
#include <new>
#include <system_error>

#include "Common/Diagnostics.h"

namespace Nuzo {

int ImageDecodePool::CoreCount() {
    // The cores this process may use, which a CPU affinity (taskset) limits;
    // the machine's count when the affinity cannot be read.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) return CPU_COUNT(&cores);
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

ImageDecodePool::ImageDecodePool(int decoders, int maxWaiting)
    : mDecoderCount(std::max(1, decoders)), mMaxWaiting(std::max(1, maxWaiting)) {
    // The first decoder starts the others: with room for them made here, on
    // the thread that makes the pool, a decoder never needs memory for it.
    mDecoders.reserve(static_cast<std::size_t>(mDecoderCount));
}

ImageDecodePool::~ImageDecodePool() {
    Finish();
    std::vector<std::thread> decoders;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        decoders.swap(mDecoders);
    }
    for (std::thread& decoder : decoders)
        decoder.join();
}

void ImageDecodePool::Queue(const std::vector<ImageFileRequest>& files) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mFinished) return;
    QueueLocked(files);
    StartDecodersLocked(1);
    mChanged.notify_all();
}

void ImageDecodePool::QueueListedBy(std::function<std::vector<ImageFileRequest>()> listFiles) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mFinished || mLister || mListing) return;
    mLister = std::move(listFiles);
    StartDecodersLocked(1);
    mChanged.notify_all();
}

void ImageDecodePool::QueueLocked(const std::vector<ImageFileRequest>& files) {
    for (const ImageFileRequest& file : files) {
        std::size_t index = 0;
        if (FindWantedLocked(file, index) != nullptr) continue;
        mJobs.push_back(std::make_unique<Job>());
        mJobs.back()->file = file;
    }
}

void ImageDecodePool::ListLocked(std::unique_lock<std::mutex>& lock) {
    std::function<std::vector<ImageFileRequest>()> lister = std::move(mLister);
    mLister = nullptr;
    mListing = true;
    lock.unlock();
    std::vector<ImageFileRequest> files;
    try {
        files = lister();
    } catch (const std::bad_alloc&) {
        // Nothing is decoded ahead: the taker reads each file itself, and
        // meets the shortage there if it lasts.
    }
    lock.lock();
    mListing = false;
    try {
        if (!mFinished) QueueLocked(files);
    } catch (const std::bad_alloc&) {
        // The files queued so far are decoded ahead, the rest read by the taker.
    }
    mChanged.notify_all();
}

void ImageDecodePool::StartDecodersLocked(int upTo) {
    while (static_cast<int>(mDecoders.size()) < std::min(upTo, mDecoderCount) && (!mJobs.empty() || mLister)) {
        try {
            mDecoders.emplace_back(&ImageDecodePool::Decode, this);
        } catch (const std::system_error& error) {
            NuzoCommon::PrintDiagnostic("ImageDecodePool: cannot start a decoder (%s)\n", error.what());
            break;
        }
    }
    // Without a decoder nothing would be decoded ahead: every take is then
    // the caller's own, as after Finish.
    if (mDecoders.empty()) mFinished = true;
}

bool ImageDecodePool::HasJobToStartLocked() {
    while (mNextToStart < mJobs.size() && mJobs[mNextToStart]->state != Job::State::Queued) ++mNextToStart;
    return mNextToStart < mJobs.size();
}

std::optional<ImageFilePixels> ImageDecodePool::DropLocked(Job& job) {
    std::optional<ImageFilePixels> pixels;
    if (job.state == Job::State::Decoded) {
        pixels = std::move(job.pixels);
        job.pixels.reset();
        --mWaiting;
    }
    // A job being decoded is counted down by its decoder when it sees it gone.
    job.state = Job::State::Gone;
    return pixels;
}

ImageDecodePool::Job* ImageDecodePool::FindWantedLocked(const ImageFileRequest& file, std::size_t& index) {
    for (index = mPassed; index < mJobs.size(); ++index)
        if (mJobs[index]->state != Job::State::Gone && mJobs[index]->file == file) return mJobs[index].get();
    return nullptr;
}

void ImageDecodePool::Decode() {
    std::unique_lock<std::mutex> lock(mMutex);
    // The first decoder starts the others: making threads takes a while, and
    // the thread that queued goes on at once.
    if (!mFinished) StartDecodersLocked(mDecoderCount);
    for (;;) {
        mChanged.wait(lock,
                      [this] { return mFinished || mLister || (mWaiting < mMaxWaiting && HasJobToStartLocked()); });
        if (mFinished) return;
        if (mLister) {
            ListLocked(lock);
            continue;
        }
        Job& job = *mJobs[mNextToStart++];
        job.state = Job::State::Decoding;
        ++mWaiting;
        const ImageFileRequest file = job.file;
        lock.unlock();
        std::optional<ImageFilePixels> pixels;
        bool outOfMemory = false;
        try {
            pixels = ReadImageFilePixels(file.path, file.format, file.alphaComposeColor);
        } catch (const std::bad_alloc&) {
            // Not this thread's to judge: the taker meets it as if it had
            // decoded the file itself.
            outOfMemory = true;
        }
        lock.lock();
        job.outOfMemory = outOfMemory;
        if (job.state == Job::State::Gone) {
            --mWaiting;
            // Freed outside the lock: a large image takes a while to give back.
            lock.unlock();
            pixels.reset();
            lock.lock();
        } else {
            job.pixels = std::move(pixels);
            job.state = Job::State::Decoded;
        }
        mChanged.notify_all();
    }
}

ImageDecodePool::Taken ImageDecodePool::Take(const ImageFileRequest& file) {
    std::vector<ImageFilePixels> dropped;
    std::unique_lock<std::mutex> lock(mMutex);
    mChanged.wait(lock, [this] { return mFinished || (!mLister && !mListing); });
    std::size_t index = 0;
    Job* job = FindWantedLocked(file, index);
    if (job == nullptr) return {};
    for (std::size_t passed = mPassed; passed < index; ++passed)
        if (std::optional<ImageFilePixels> pixels = DropLocked(*mJobs[passed])) dropped.push_back(std::move(*pixels));
    mPassed = index + 1;
    mChanged.notify_all();

    Taken taken;
    taken.queued = true;
    mChanged.wait(lock, [job] { return job->state != Job::State::Decoding; });
    if (job->state == Job::State::Decoded) {
        taken.pixels = std::move(job->pixels);
        job->pixels.reset();
        job->state = Job::State::Gone;
        --mWaiting;
        mChanged.notify_all();
        if (job->outOfMemory) throw std::bad_alloc();
        return taken;
    }
    // Not started yet, every decoder being busy with earlier files (decoding
    // it here is sooner than waiting for one to come free); or dropped by
    // Finish while it was decoded.
    job->state = Job::State::Gone;
    lock.unlock();
    dropped.clear();
    taken.pixels = ReadImageFilePixels(file.path, file.format, file.alphaComposeColor);
    return taken;
}

int ImageDecodePool::ImagesWaiting() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mWaiting;
}

void ImageDecodePool::Finish() {
    std::vector<ImageFilePixels> dropped;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mFinished = true;
        mPassed = mJobs.size();
        for (const std::unique_ptr<Job>& job : mJobs)
            if (std::optional<ImageFilePixels> pixels = DropLocked(*job)) dropped.push_back(std::move(*pixels));
    }
    // The decoders end by themselves once they see it; they are joined with
    // the pool, so whoever finishes does not wait for them.
    mChanged.notify_all();
}

} // namespace Nuzo
