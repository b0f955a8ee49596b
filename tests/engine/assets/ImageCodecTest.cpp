/*
 * Checks ImageCodec's reading and writing of PNG files. Encode produces input with libpng
 * directly, so the decoder is tested against files that WritePng had no part in. Decode must turn
 * the various PNG formats into tightly packed 8-bit RGBA rows, or return nothing and give a reason
 * in its error string. The last test closes the circle by writing pictures with WritePng and
 * decoding them again.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using Engine::ImageCodec;

// A PNG file written with libpng from samples given one per byte (or two big-endian bytes at
// depth 16), row by row.
struct PngFile {
    // The order of these fields matters: the cases use aggregate initialisation such as
    // {PNG_COLOR_TYPE_RGB, 8}, which fills the colour type and then the depth.
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    int depth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    std::optional<png_color_16> key;  // the transparent colour of a grey or RGB picture
};

// libpng calls this with successive pieces of the file. The I/O pointer is the string that Encode
// passes to png_set_write_fn, so the pieces add up there in order.
void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// The samples are taken by value because libpng wants non-const row pointers into them.
std::string Encode(const PngFile& f, int width, int height, std::vector<png_byte> samples) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test picture";
        return out;
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 f.depth, f.colourType, f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and transparency have to be set before png_write_info, which writes them out
    // ahead of the pixels.
    if (!f.palette.empty()) {
        png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
    }
    if (!f.paletteAlpha.empty()) {
        png_set_tRNS(png, info, f.paletteAlpha.data(), static_cast<int>(f.paletteAlpha.size()),
                     nullptr);
    }
    if (f.key) {
        png_color_16 key = *f.key;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // The samples hold one value per byte, even for 1, 2 or 4 bits. Packing makes libpng squeeze
    // them together; without it the rows would be read as already packed, and the pixels would
    // come out wrong.
    if (f.depth < 8) {
        png_set_packing(png);
    }
    // Deriving the row length from the total covers different channel counts and 16-bit samples
    // alike: the 9 x 9 RGB picture has 243 / 9 = 27 bytes a row. The samples must divide evenly by
    // a non-zero height.
    const std::size_t row = samples.size() / static_cast<std::size_t>(height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(samples.data() + row * static_cast<std::size_t>(y));
    }
    // png_write_image takes the rows of the whole picture at once because it runs the passes of an
    // interlaced file itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct Case {
    const char* name;
    PngFile file;
    int width;
    int height;
    std::vector<png_byte> samples;
    std::vector<std::uint8_t> rgba;  // what the decoder must give
};

TEST(ImageCodec, EveryKindOfPngBecomesItsEightBitRgbaPixels) {
    // A 9 x 9 picture whose pixel (x, y) is (x * 28, y * 28, x ^ y, 255 - x * y): big enough
    // that every pass of an interlaced file holds pixels.
    std::vector<png_byte> big;
    std::vector<std::uint8_t> bigRgba;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // The products stay within a byte: at x = y = 8 the colour steps reach 224 and the
            // last value is 191.
            const std::uint8_t p[4] = {
                static_cast<std::uint8_t>(x * 28), static_cast<std::uint8_t>(y * 28),
                static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x * y)};
            // Only the first three values go into the RGB file. It carries no alpha, so the
            // expected pixel gets 255 from the decoder and the fourth value is not used.
            big.insert(big.end(), p, p + 3);
            bigRgba.insert(bigRgba.end(), p, p + 3);
            bigRgba.push_back(255);
        }
    }
    PngFile rgb{PNG_COLOR_TYPE_RGB, 8};
    PngFile interlaced = rgb;
    interlaced.interlaced = true;
    PngFile keyed = rgb;
    // The fields are palette index, red, green, blue and grey. Only an exact match turns
    // transparent: (10, 20, 30) gets alpha 0, while (10, 20, 31) stays opaque.
    keyed.key = png_color_16{0, 10, 20, 30, 0};
    PngFile palette{PNG_COLOR_TYPE_PALETTE, 8};
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    palette.paletteAlpha = {128, 0};  // the third entry stays opaque
    // Two bits can address four entries, enough for these three. Clearing the alpha list also
    // covers a palette with no transparency, where the pixels come out opaque.
    PngFile palette2 = palette;
    palette2.depth = 2;
    palette2.paletteAlpha.clear();
    // Low depths are scaled to the full range: a one-bit 1 becomes 255 and a four-bit 3 becomes 3
    // * 17 = 51. Sixteen-bit samples lose their low byte, so the pair 1, 2 becomes 1.
    const std::vector<Case> cases = {
        {"RGBA",
         {PNG_COLOR_TYPE_RGB_ALPHA, 8},
         2,
         1,
         {1, 2, 3, 4, 250, 251, 252, 253},
         {1, 2, 3, 4, 250, 251, 252, 253}},
        {"RGB", rgb, 2, 1, {1, 2, 3, 7, 8, 9}, {1, 2, 3, 255, 7, 8, 9, 255}},
        {"RGB with a transparent colour",
         keyed,
         2,
         1,
         {10, 20, 30, 10, 20, 31},
         {10, 20, 30, 0, 10, 20, 31, 255}},
        {"grey", {PNG_COLOR_TYPE_GRAY, 8}, 2, 1, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}},
        {"grey with alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, 1, 1, {90, 45}, {90, 90, 90, 45}},
        {"grey, one bit",
         {PNG_COLOR_TYPE_GRAY, 1},
         3,
         1,
         {1, 0, 1},
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"grey, four bits",
         {PNG_COLOR_TYPE_GRAY, 4},
         2,
         1,
         {3, 15},
         {51, 51, 51, 255, 255, 255, 255, 255}},
        {"palette with transparency",
         palette,
         3,
         1,
         {0, 1, 2},
         {255, 0, 0, 128, 0, 255, 0, 0, 0, 0, 255, 255}},
        {"palette, two bits",
         palette2,
         2,
         2,
         {2, 1, 0, 2},
         {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255}},
        {"RGBA, sixteen bits",
         {PNG_COLOR_TYPE_RGB_ALPHA, 16},
         1,
         1,
         {1, 2, 3, 4, 5, 6, 7, 8},
         {1, 3, 5, 7}},
        {"RGB, interlaced", interlaced, 9, 9, big, bigRgba},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Encode(c.file, c.width, c.height, c.samples);
        std::string error;
        const std::optional<ImageCodec::Image> image = ImageCodec::Decode(file, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->rgba, c.rgba);
    }
}

TEST(ImageCodec, DamagedTruncatedAndHugeFilesAreRefusedWithTheReason) {
    std::vector<png_byte> samples(64 * 64 * 3);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<png_byte>(i * 7);
    }
    const std::string good = Encode({PNG_COLOR_TYPE_RGB, 8}, 64, 64, samples);
    std::string damaged = good;
    // The file keeps its length and signature, so the change has to be caught by PNG's own checks,
    // such as the CRC each chunk carries.
    damaged[damaged.size() / 2] ^= 0x55;
    // One pixel over the limit and a single row high: the file is small and well formed, and its
    // width is the sole ground for refusal.
    const std::string huge =
        Encode({PNG_COLOR_TYPE_GRAY, 8}, ImageCodec::kMaxSide + 1, 1,
               std::vector<png_byte>(static_cast<std::size_t>(ImageCodec::kMaxSide) + 1));
    const std::pair<const char*, std::string> bad[] = {
        {"no PNG", "GIF89a, or anything else"},
        {"empty", ""},
        {"cut off", good.substr(0, good.size() / 2)},
        {"a byte changed", damaged},
        {"wider than the limit", huge},
    };
    for (const auto& [what, bytes] : bad) {
        SCOPED_TRACE(what);
        std::string error;
        EXPECT_FALSE(ImageCodec::Decode(bytes, error));
        // rfind with position 0 matches at the start alone, making this a prefix test. The size
        // check after it demands that some reason stands between the brackets.
        EXPECT_EQ(error.rfind("not an image (", 0), 0u) << error;
        EXPECT_GT(error.size(), std::string("not an image ()").size()) << error;
    }
    // Decoding the intact file shows that the refusals above come from the changes and not from
    // what Encode wrote.
    std::string error;
    EXPECT_TRUE(ImageCodec::Decode(good, error)) << error;
}

TEST(ImageCodec, WrittenPicturesReadBackInBothLayouts) {
    const Testing::TempDir dir;
    // Two rows of three pixels with a padded pitch.
    const std::uint8_t rgba[2][16] = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xee, 0xee, 0xee, 0xee},
        {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 255, 0, 0, 0, 0}};
    // Four 32-bit words a row give the same 16-byte pitch as the byte array; the fourth word stays
    // zero as padding.
    std::uint32_t argb[2][4] = {};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const std::uint8_t* p = rgba[y] + x * 4;
            // Shifting builds the value whatever the machine's byte order: the first pixel 1, 2,
            // 3, 4 becomes 0x04010203.
            argb[y][x] = static_cast<std::uint32_t>(p[3]) << 24 |
                         static_cast<std::uint32_t>(p[0]) << 16 |
                         static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        }
    }
    // The 24 picture bytes without padding. A writer that took the width for the pitch would start
    // its second row at the 0xee bytes.
    const std::vector<std::uint8_t> expected = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 255};
    const std::pair<ImageCodec::Layout, const void*> layouts[] = {
        {ImageCodec::Layout::RGBA32, rgba}, {ImageCodec::Layout::ARGB8888, argb}};
    for (const auto& [layout, pixels] : layouts) {
        SCOPED_TRACE(layout == ImageCodec::Layout::RGBA32 ? "RGBA32" : "ARGB8888");
        // Both layouts write to the same path, so the second round also checks that an existing
        // file is replaced.
        const std::string path = (dir.path() / "shot.png").string();
        std::string error;
        ASSERT_TRUE(ImageCodec::WritePng(path, pixels, 3, 2, 16, layout, error)) << error;
        const auto image = ImageCodec::Decode(Testing::Files::Read(path), error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->rgba, expected);
    }
    std::string error;
    EXPECT_FALSE(ImageCodec::WritePng((dir.path() / "no/such/folder/x.png").string(), rgba, 3, 2,
                                      16, ImageCodec::Layout::RGBA32, error));
    // The system's reason; the caller's line names the file.
    EXPECT_EQ(error, std::generic_category().message(ENOENT));
}

}  // namespace
