#pragma once
// Internal to the video module: the worker threads that decode pictures for TTexture::Preload.
// Only files are read and SDL_image decodes here; textures are made by the main thread from
// what it takes back. Decoded pictures not yet taken are held to a byte budget, so the workers
// never run far ahead of the main thread.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/PictureDecode.h"

class TPictureDecodePool {
public:
    static TPictureDecodePool& Instance();

    // Queues the file `realPath` under `key`; a key already known is left alone.
    void Queue(const std::string& key, const std::string& realPath, const std::vector<Uint32>& formats);
    // Queued, in work, or decoded and not yet taken.
    bool Has(const std::string& key);
    // The picture of `key`: a decoded one at once; one in work when it is done; one still in the
    // queue is decoded here, on the calling thread. False for a key the pool does not have.
    bool Take(const std::string& key, TDecodedPicture& out);
    // Some picture already decoded, when there is one.
    bool TakeDecoded(std::string& key, TDecodedPicture& out);
    // Pictures queued, in work or decoded and not taken.
    int Pending();
    // Gives the memory of the pictures taken since the last call back to the system, when
    // there were any (see the .cpp). True when it did.
    bool ReturnTakenMemory();
    // Forgets the queue and the decoded pictures; waits for the pictures in work (their results
    // are dropped), so no worker touches SDL after this returns.
    void CancelAll();

    // Workers and the budget of decoded bytes in work or waiting to be taken.
    static int WorkerCount();
    static const size_t kBudgetBytes = 8u << 20;

private:
    struct TJob {
        std::string key;
        std::string path;
        std::vector<Uint32> formats;
    };
    struct TDone {
        TDecodedPicture picture;
        size_t bytes = 0;
    };
    TPictureDecodePool() = default;
    void StartWorkers();
    void WorkerLoop();
    static bool ReadFileBytes(const std::string& path, std::string& bytes);
    static TDecodedPicture DecodeFile(const TJob& job);
    static size_t EstimateBytes(const std::string& fileBytes);

    std::mutex mMutex;
    std::condition_variable mWake;     // workers: a job or budget came free, or a cancel
    std::condition_variable mChanged;  // takers and cancels: a picture finished
    std::deque<TJob> mQueue;
    std::map<std::string, size_t> mInWork;  // key -> reserved bytes
    std::map<std::string, TDone> mDone;
    size_t mHeldBytes = 0;  // reserved by pictures in work plus held by decoded ones
    int mTakenSinceReturn = 0;
    unsigned mGeneration = 0;
    std::vector<std::thread> mWorkers;
};
