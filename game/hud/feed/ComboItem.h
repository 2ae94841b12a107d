#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// A kill-streak banner: scales in from 1.5 while fading in, settles, waits, fades out.
class ComboItem : public engine::Behaviour {
public:
    float moveDuration = 0.25f;
    float fadeDuration = 0.2f;
    float interval = 1;
    float endFadeDuration = 0.4f;

    void Start() override;
};

}  // namespace kestrel
