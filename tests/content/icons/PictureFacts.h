#pragma once
// What the icon tests read off a generated picture.

#include <cstdint>

#include "engine/core/Texture.h"

namespace kestrel::test {

struct PictureFacts {
    int opaque = 0;         // alpha at least 96 of 255
    int visible = 0;        // alpha above 0
    int notWhite = 0;       // visible pixels whose colour is not pure white
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;  // bounds of the opaque pixels

    static PictureFacts Of(const engine::Texture& texture) {
        PictureFacts f;
        const auto& px = texture.Pixels();
        for (int y = 0; y < texture.Height(); ++y)
            for (int x = 0; x < texture.Width(); ++x) {
                const uint8_t* p = &px[(size_t(y) * texture.Width() + x) * 4];
                if (p[3] == 0) continue;
                ++f.visible;
                if (p[0] != 255 || p[1] != 255 || p[2] != 255) ++f.notWhite;
                if (p[3] < 96) continue;
                ++f.opaque;
                f.minX = x < f.minX ? x : f.minX, f.maxX = x > f.maxX ? x : f.maxX;
                f.minY = y < f.minY ? y : f.minY, f.maxY = y > f.maxY ? y : f.maxY;
            }
        return f;
    }
};

}  // namespace kestrel::test
