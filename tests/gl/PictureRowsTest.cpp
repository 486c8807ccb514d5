// A picture file read a band of rows at a time gives the pixels another decoder gives for the
// whole file, for every kind of PNG and for JPEG, and a file cut off in its pixels gives the
// rows before the cut and then says why it stops.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ImageReader.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

using PictureRowsTest = GlTest;

constexpr int kWidth = 23, kHeight = 37;  // odd sizes: no row is a multiple of any word

/// A PNG of `type` and `depth`, made with libpng itself: the kinds the asset build never
/// writes (palettes, grey, 16-bit channels, interlacing). Samples vary with x and y.
void writePng(const std::string& path, int type, int depth, bool interlaced) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, depth, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_color colors[16];
        png_byte alphas[16];
        for (int i = 0; i < 16; ++i) {
            colors[i] = {png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * 5)};
            alphas[i] = png_byte(i * 17);  // from clear to opaque
        }
        png_set_PLTE(png, info, colors, 16);
        png_set_tRNS(png, info, alphas, 16, nullptr);
    }
    png_write_info(png, info);
    const int channels = type == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                         : type == PNG_COLOR_TYPE_RGB        ? 3
                         : type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                             : 1;
    const int sampleBytes = depth / 8;
    std::vector<png_byte> pixels(size_t(kHeight) * kWidth * channels * sampleBytes);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const size_t pixel = i / (channels * sampleBytes);
        const int x = int(pixel % kWidth), y = int(pixel / kWidth);
        pixels[i] = type == PNG_COLOR_TYPE_PALETTE ? png_byte((x + y) % 16)
                                                   : png_byte(x * 11 + y * 7 + int(i % 5) * 40);
    }
    std::vector<png_bytep> rows(kHeight);
    for (int y = 0; y < kHeight; ++y)
        rows[y] = &pixels[size_t(y) * kWidth * channels * sampleBytes];
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

/// The picture as SDL2_image decodes it (its own PNG and JPEG readers), in RGBA.
std::vector<uint8_t> decodedBySdl(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[size_t(y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return pixels;
}

/// All rows of `path` through a reader, in bands of 1, 2, 3, ... rows.
std::vector<uint8_t> readInBands(const std::string& path) {
    ImageReader reader(path);
    EXPECT_TRUE(reader.isGood()) << reader.getError();
    std::vector<uint8_t> pixels(size_t(reader.getWidth()) * reader.getHeight() * 4);
    for (int row = 0, band = 1; row < reader.getHeight(); row += band++) {
        band = std::min(band, reader.getHeight() - row);
        EXPECT_TRUE(reader.readRows(&pixels[size_t(row) * reader.getWidth() * 4], band))
            << "rows from " << row << ": " << reader.getError();
    }
    EXPECT_FALSE(reader.readRows(pixels.data(), 1)) << "no row is left";
    return pixels;
}

TEST_F(PictureRowsTest, RowsReadInBandsAreThePicture) {
    const struct {
        const char* name;
        int type, depth;
        bool interlaced;
    } kinds[] = {
        {"rgba.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"rgba-interlaced.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"rgb16.png", PNG_COLOR_TYPE_RGB, 16, false},
        {"grey-alpha-interlaced.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, true},
        {"grey.png", PNG_COLOR_TYPE_GRAY, 8, false},
        {"palette.png", PNG_COLOR_TYPE_PALETTE, 8, false},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = folder + kind.name;
        writePng(path, kind.type, kind.depth, kind.interlaced);
        const std::vector<uint8_t> expected = decodedBySdl(path);
        EXPECT_TRUE(readInBands(path) == expected);
        EXPECT_TRUE(Image::load(path).getPixels() == expected);
    }
    // A JPEG is decoded whole and handed out in bands all the same.
    Image picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        picture.fillRect(0, y, kWidth, 1, Color4B(uint8_t(y * 6), 90, uint8_t(255 - y * 6), 255));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.getPixels().data(), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SaveJPG(surface, (folder + "photo.jpg").c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    EXPECT_TRUE(readInBands(folder + "photo.jpg") == decodedBySdl(folder + "photo.jpg"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PictureRowsTest, AFileCutInItsPixelsGivesTheRowsBeforeTheCutAndSaysWhy) {
    // Rows of noise compress poorly, so the cut falls well inside the pixels.
    Image noisy(64, 64);
    uint32_t seed = 7;
    for (uint8_t& byte : noisy.getPixels())
        byte = uint8_t((seed = seed * 1103515245 + 12345) >> 24);
    const std::string path = writePicture("noisy.png", noisy);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);

    ImageReader reader(path);
    ASSERT_TRUE(reader.isGood()) << "the header is whole";
    ASSERT_EQ(reader.getHeight(), 64);
    std::vector<uint8_t> row(64 * 4);
    int rows = 0;
    while (rows < 64 && reader.readRows(row.data(), 1)) {
        EXPECT_TRUE(std::equal(row.begin(), row.end(), noisy.getPixels().begin() + rows * 64 * 4))
            << "row " << rows;
        ++rows;
    }
    EXPECT_GT(rows, 8);
    EXPECT_LT(rows, 64);
    EXPECT_FALSE(reader.isGood());
    EXPECT_EQ(reader.getError(), "the file ends early");
    EXPECT_FALSE(reader.readRows(row.data(), 1)) << "nothing after a failure";

    std::string error;
    EXPECT_TRUE(Image::load(path, &error).isEmpty());
    EXPECT_EQ(error, "the file ends early");
}

}  // namespace
