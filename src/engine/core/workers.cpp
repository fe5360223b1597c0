#include "engine/core/workers.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

/// Enough to decode a screen's pictures side by side, and few enough to leave the drawing its cores.
constexpr unsigned kMostWorkers = 4;
/// Blocks from this size up get a mapping of their own, which goes back to the system when they are freed. Decoded
/// pictures are large and short-lived and made on several threads at once: left to the allocator's own rising
/// threshold, they stay in each thread's arena after use and the process keeps the peak of all of them together.
constexpr int kOwnMappingBytes = 512 * 1024;
/// Setting the threshold above also fixes the free space that the heap keeps at its top. Kept small, the heap gives
/// back and takes again the memory of each frame's short-lived blocks, and every page of it faults anew.
constexpr int kKeptAtHeapTopBytes = 32 * 1024 * 1024;

}  // namespace

struct Workers::State {
    std::mutex Lock;
    std::condition_variable Woken;
    /// Told each time a job ends.
    std::condition_variable Ended;
    int Running = 0;
    std::deque<std::function<void()>> Jobs;
    std::deque<std::function<void()>> LaterJobs;
    bool Stopping = false;
    std::vector<std::thread> Threads;

    bool IsIdle() const { return Jobs.empty() && LaterJobs.empty() && Running == 0; }
};

Workers& Workers::Shared() {
    static Workers workers(std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMostWorkers));
    return workers;
}

Workers::Workers(unsigned threads) : state_(std::make_unique<State>()) {
    // The picture decoders are set up once here, so that the workers only ever read that they are.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // So is SDL's knowledge of the processor, which it gathers on the first call that needs it: two threads gathering
    // it at once can leave it sure that there is no SSE, and then it has no converter for any sound.
    SDL_HasSSE2();
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptAtHeapTopBytes);
    for (unsigned i = 0; i < threads; ++i)
        state_->Threads.emplace_back([this] {
            Work();
            // A picture that fails to decode leaves its message in the thread's own store, which only the thread can
            // free.
            SDL_TLSCleanup();
        });
}

Workers::~Workers() {
    {
        const std::scoped_lock lock(state_->Lock);
        state_->Stopping = true;
    }
    state_->Woken.notify_all();
    for (std::thread& thread : state_->Threads) thread.join();
}

void Workers::Queue(std::function<void()> job, Urgency urgency) {
    {
        const std::scoped_lock lock(state_->Lock);
        (urgency == Urgency::Now ? state_->Jobs : state_->LaterJobs).push_back(std::move(job));
    }
    state_->Woken.notify_one();
}

void Workers::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(state_->Lock);
            state_->Woken.wait(
                lock, [this] { return state_->Stopping || !state_->Jobs.empty() || !state_->LaterJobs.empty(); });
            auto& jobs = state_->Jobs.empty() ? state_->LaterJobs : state_->Jobs;
            if (jobs.empty()) return;
            job = std::move(jobs.front());
            jobs.pop_front();
            ++state_->Running;
        }
        job();
        {
            const std::scoped_lock lock(state_->Lock);
            --state_->Running;
        }
        state_->Ended.notify_all();
    }
}

bool Workers::IsIdle() const {
    const std::scoped_lock lock(state_->Lock);
    return state_->IsIdle();
}

void Workers::AwaitIdle() const {
    std::unique_lock lock(state_->Lock);
    state_->Ended.wait(lock, [this] { return state_->IsIdle(); });
}

}  // namespace engine
