#pragma once

#include "engine/render/Image.h"

/// The sprite scene both renderers draw: ten 64 x 64 pictures, and sprites of 48 x 48 design
/// units spread over a 640 x 960 window, each turned by its own angle.
struct SpriteLayout {
    static constexpr int kPictures = 10;
    static constexpr int kPictureSide = 64;
    static constexpr float kSpriteSide = 48;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    /// Picture `index`: a coloured disc with a soft edge on a transparent square.
    static engine::Image picture(int index);
    /// Sprite `i` of `count`: grouped scenes add the sprites picture by picture, the others
    /// alternate pictures from one sprite to the next.
    static int pictureOf(int i, int count, bool grouped);
    static float xOf(int i) { return static_cast<float>((i * 37) % kWidth); }
    static float yOf(int i) { return static_cast<float>((i * 53) % kHeight); }
    static float degreesOf(int i) { return static_cast<float>(i % 360); }
};
