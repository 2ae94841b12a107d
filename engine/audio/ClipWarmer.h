#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace kestrel::engine {

// One background thread that makes the samples of on-demand clips ahead of their first play, so
// a sound device does not stall the frame that first plays them. A play that comes first makes
// (or waits for) the samples itself. Clips still queued when the warmer goes are left as they are.
class ClipWarmer {
public:
    ClipWarmer();
    ~ClipWarmer();
    ClipWarmer(const ClipWarmer&) = delete;
    ClipWarmer& operator=(const ClipWarmer&) = delete;

    // Queues `clip` unless its samples are made already.
    void Warm(std::shared_ptr<const AudioClip> clip);

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<const AudioClip>> queue;
    bool stopping = false;
    std::thread worker;
};

}  // namespace kestrel::engine
