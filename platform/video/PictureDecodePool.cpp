#include "platform/video/PictureDecodePool.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/video/PictureSize.h"
#include "platform/video/TTexture.h"

namespace {
#ifdef __GLIBC__
// Set before any thread starts. glibc gives each thread an arena of its own, and the workers'
// pictures, freed on the main thread once uploaded, would stay resident there (some 50 MiB over
// a large level); in the one arena the next picture reuses their memory.
const int kOneArena = mallopt(M_ARENA_MAX, 1);
#endif
}  // namespace

TPictureDecodePool& TPictureDecodePool::Instance() {
    // Never destroyed: its threads wait to the end of the process (CancelAll stops their work).
    static TPictureDecodePool* pool = new TPictureDecodePool();
    return *pool;
}

int TPictureDecodePool::WorkerCount() {
    // One core stays with the main thread, which makes the textures meanwhile.
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::max(1u, std::min(4u, cores > 1 ? cores - 1 : 1u)));
}

void TPictureDecodePool::StartWorkers() {
    if (!mWorkers.empty()) return;
    // SDL_image sets its decoders up on first use; that must not race between workers.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    for (int i = 0; i < WorkerCount(); ++i) {
        mWorkers.emplace_back(&TPictureDecodePool::WorkerLoop, this);
        mWorkers.back().detach();
    }
}

void TPictureDecodePool::Queue(const std::string& key, const std::string& realPath, const std::vector<Uint32>& formats) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mDone.count(key) || mInWork.count(key)) return;
    for (const TJob& job : mQueue)
        if (job.key == key) return;
    StartWorkers();
    mQueue.push_back(TJob{key, realPath, formats});
    mWake.notify_one();
}

bool TPictureDecodePool::Has(const std::string& key) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mDone.count(key) || mInWork.count(key)) return true;
    for (const TJob& job : mQueue)
        if (job.key == key) return true;
    return false;
}

bool TPictureDecodePool::Take(const std::string& key, TDecodedPicture& out) {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        auto done = mDone.find(key);
        if (done != mDone.end()) {
            out = std::move(done->second.picture);
            mHeldBytes -= done->second.bytes;
            mDone.erase(done);
            ++mTakenSinceReturn;
            mWake.notify_all();
            return true;
        }
        if (mInWork.count(key)) {
            mChanged.wait(lock);
            continue;
        }
        for (auto it = mQueue.begin(); it != mQueue.end(); ++it) {
            if (it->key != key) continue;
            // Wanted now: decoding it here beats waiting for its turn.
            const TJob job = *it;
            mQueue.erase(it);
            ++mTakenSinceReturn;
            lock.unlock();
            out = DecodeFile(job);
            return true;
        }
        return false;
    }
}

bool TPictureDecodePool::TakeDecoded(std::string& key, TDecodedPicture& out) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mDone.empty()) return false;
    auto done = mDone.begin();
    key = done->first;
    out = std::move(done->second.picture);
    mHeldBytes -= done->second.bytes;
    mDone.erase(done);
    ++mTakenSinceReturn;
    mWake.notify_all();
    return true;
}

int TPictureDecodePool::Pending() {
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mQueue.size() + mInWork.size() + mDone.size());
}

bool TPictureDecodePool::ReturnTakenMemory() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mTakenSinceReturn == 0) return false;
        mTakenSinceReturn = 0;
    }
#ifdef __GLIBC__
    // A taken picture is freed once its texture is made. Decoded ahead and freed out of order,
    // pictures leave free pages all through the heap that glibc keeps resident; the trim hands
    // the whole free pages back (0.1 to 3 ms over a large level's heap).
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

void TPictureDecodePool::CancelAll() {
    std::unique_lock<std::mutex> lock(mMutex);
    ++mGeneration;
    mQueue.clear();
    for (const auto& done : mDone) mHeldBytes -= done.second.bytes;
    std::map<std::string, TDone> dropped;
    dropped.swap(mDone);
    mChanged.wait(lock, [this] { return mInWork.empty(); });
    lock.unlock();
    mWake.notify_all();
}

size_t TPictureDecodePool::EstimateBytes(const std::string& fileBytes) {
    long width = 0, height = 0;
    if (ReadPictureSize(fileBytes, width, height) && width > 0 && height > 0 && width <= kMaxPictureSide &&
        height <= kMaxPictureSide)
        return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return fileBytes.size() * 4;
}

bool TPictureDecodePool::ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.append(chunk, n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

TDecodedPicture TPictureDecodePool::DecodeFile(const TJob& job) {
    std::string bytes;
    if (!ReadFileBytes(job.path, bytes)) {
        TDecodedPicture failed;
        failed.error = "cannot be read";
        return failed;
    }
    return DecodePicture(bytes, job.formats);
}

void TPictureDecodePool::WorkerLoop() {
    for (;;) {
        std::unique_lock<std::mutex> lock(mMutex);
        mWake.wait(lock, [this] { return !mQueue.empty() && mHeldBytes < kBudgetBytes; });
        const TJob job = std::move(mQueue.front());
        mQueue.pop_front();
        const unsigned generation = mGeneration;
        mInWork[job.key] = 0;
        lock.unlock();

        // The decoded size is reserved from the header before decoding, so that the other
        // workers see the budget taken.
        std::string bytes;
        const bool read = ReadFileBytes(job.path, bytes);
        const size_t reserved = read ? EstimateBytes(bytes) : 0;
        lock.lock();
        mInWork[job.key] = reserved;
        mHeldBytes += reserved;
        lock.unlock();
        TDecodedPicture picture;
        if (read) {
            picture = DecodePicture(bytes, job.formats);
        } else {
            picture.error = "cannot be read";
        }
        bytes = std::string();

        lock.lock();
        mInWork.erase(job.key);
        if (generation == mGeneration) {
            TDone& done = mDone[job.key];
            done.picture = std::move(picture);
            done.bytes = reserved;
        } else {
            mHeldBytes -= reserved;  // cancelled meanwhile: dropped as the lock goes
        }
        mChanged.notify_all();
    }
}
