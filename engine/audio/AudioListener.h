#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace kestrel::engine {

// The ears, on the player's (or spectator's) camera. When two are enabled during a hand-over, the
// one enabled last hears; with none, the last place heard from is kept.
class AudioListener final : public Component {
public:
    ~AudioListener() override;
    // The most recently enabled active listener, or none.
    static AudioListener* Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enableSequence = 0;
};

}  // namespace kestrel::engine
