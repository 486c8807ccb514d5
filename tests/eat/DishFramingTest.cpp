// The food moved clear of the eat-again button's path and inside the plate's rim, on small
// pictures made here (20 x 40, read y up like the screen).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "scenes/DishFraming.h"

using engine::AffineTransform;
using engine::Color4B;
using engine::Image;
using engine::Rect;

namespace {

constexpr int kWidth = 20, kHeight = 40;

/// A picture with the pixels of columns [x0, x1) and y-up rows [y0, y1) shown at `alpha`.
Image picture(int x0, int x1, int y0, int y1, uint8_t alpha = 255, Image image = {}) {
    if (image.isEmpty()) image = Image(kWidth, kHeight);
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) image.setPixel(x, kHeight - 1 - y, Color4B(0, 0, 0, alpha));
    return image;
}

/// Food over columns 5 to 14, from y 20 to 30.
Image food() {
    return picture(5, 15, 20, 30);
}

std::vector<float> flatRim(float y) {
    return std::vector<float>(kWidth, y);
}

struct Moved {
    float scale, dy;
};

TEST(DishFramingTest, FoodMovesOnlyAsFarAsItMust) {
    struct Case {
        const char* what;
        Rect clear;
        float rim;
        Moved expected;
    };
    const Case cases[] = {
        {"down, just under the button", Rect(8, 25, 4, 15), 10, {1, -5}},
        {"up, just over the rim (2 inside it)", Rect(8, 38, 4, 2), 25, {1, 7}},
        {"no room at any size: clear of the button wins", Rect(8, 25, 4, 15), 35, {1, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto framing = dishframing::framingOf(food(), c.clear, flatRim(c.rim));
        ASSERT_TRUE(framing);
        EXPECT_FLOAT_EQ(framing->a, c.expected.scale);
        EXPECT_FLOAT_EQ(framing->d, c.expected.scale);
        EXPECT_FLOAT_EQ(framing->ty, c.expected.dy);
    }
    EXPECT_FALSE(dishframing::framingOf(food(), Rect(8, 35, 4, 5), flatRim(10)))
        << "already clear of both";
}

TEST(DishFramingTest, WithoutRoomAtFullSizeTheFoodShrinksAboutTheButtonsMiddle) {
    // Between a button from y 30 up and a rim at 19 (food 2 above it), 10 tall food fits at 0.9.
    const Rect clear(8, 30, 4, 10);
    const auto framing = dishframing::framingOf(food(), clear, flatRim(19));
    ASSERT_TRUE(framing);
    EXPECT_NEAR(framing->a, 0.9f, 1.0f / 32768);
    EXPECT_LE(framing->a, 0.9f);
    EXPECT_FLOAT_EQ(framing->d, framing->a);
    EXPECT_FLOAT_EQ(framing->tx, clear.getMidX() * (1 - framing->a));
    EXPECT_LE(30 * framing->d + framing->ty, clear.getMinY() + 1e-4f) << "top under the button";
    EXPECT_GE(20 * framing->d + framing->ty, 21 - 1e-4f) << "bottom inside the rim";
}

TEST(DishFramingTest, TheRimIsWhereThePlatesBodyEndsBelowItsMiddle) {
    // The body over columns 5 to 14 from y 10 to 25, a faint shadow under it down to y 7.
    const Image plate = picture(5, 15, 7, 10, 60, picture(5, 15, 10, 25, 200));
    const std::vector<float> rim = dishframing::rimOf(plate, 20);
    ASSERT_EQ(rim.size(), static_cast<size_t>(kWidth));
    for (int x = 5; x < 15; ++x) EXPECT_EQ(rim[x], 10) << "column " << x;
    EXPECT_EQ(rim[0], 21) << "beside the plate: the middle's own row";
    EXPECT_EQ(rim[19], 21);
}

}  // namespace
