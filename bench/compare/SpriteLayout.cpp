/*
 * Derives pictures and picture choice from indices alone, so both renderers get identical input on
 * every run.
 */
#include "bench/compare/SpriteLayout.h"

#include <algorithm>
#include <cmath>

engine::Image SpriteLayout::picture(int index) {
    engine::Image image(kPictureSide, kPictureSide);
    const float centre = kPictureSide / 2.0f, radius = kPictureSide / 2.0f - 2;
    const engine::Color4B colour(static_cast<uint8_t>(25 * index), 200,
                                 static_cast<uint8_t>(255 - 25 * index), 255);
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            // The radius is 30, so cover falls from 1 at distance 29.5 to 0 at 30.5, a one-pixel
            // soft edge.
            const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            engine::Color4B c = colour;
            c.a = static_cast<uint8_t>(std::lround(cover * (d < radius - 6 ? 230 : 255)));
            image.setPixel(x, y, c);
        }
    }
    return image;
}

int SpriteLayout::pictureOf(int i, int count, bool grouped) {
    // Multiplying first keeps the integer division useful: with 1000 sprites, 0 to 99 get picture
    // 0 and 100 to 199 picture 1. Ungrouped, sprite 13 gets picture 3.
    return grouped ? i * kPictures / count : i % kPictures;
}
