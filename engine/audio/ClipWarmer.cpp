/*
 * Reads queued clips on a worker thread, which makes their samples. The destructor drops the queue
 * and joins, so it waits for a clip already being made.
 */
#include "engine/audio/ClipWarmer.h"

namespace kestrel::engine {

// The worker must stay the last member, since Run() uses the others as soon as the thread starts.
ClipWarmer::ClipWarmer() : worker([this] { Run(); }) {}

ClipWarmer::~ClipWarmer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
    }
    wake.notify_one();
    worker.join();
}

void ClipWarmer::Warm(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->IsSynthesised()) return;
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(clip));
    }
    wake.notify_one();
}

void ClipWarmer::Run() {
    for (;;) {
        std::shared_ptr<const AudioClip> clip;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            clip = std::move(queue.front());
            queue.pop_front();
        }
        // Made outside the lock, so Warm() does not wait on a slow recipe.
        clip->Samples();
    }
}

}  // namespace kestrel::engine
