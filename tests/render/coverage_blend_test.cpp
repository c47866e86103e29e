// The coverage blend, four or eight pixels at a time, gives exactly what the pixel-by-pixel
// blend gives.
#include "raster/coverage_blend.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace velto {
namespace {

// Pixels past the count but within the room may be blended with their coverage (then it is
// cleared) or left with it; nothing past the room is touched.
TEST(CoverageBlend, EqualsThePixelByPixelBlendAndClearsTheBytes) {
    std::mt19937 random(11);
    std::uniform_int_distribution<uint32_t> anyPixel;
    std::uniform_int_distribution<int> anyByte(0, 255), pick(0, 3);
    for (int count = 0; count <= 21; ++count) {
        for (int extraRoom : {0, 1, 3, 6}) {
            for (int round = 0; round < 100; ++round) {
                SCOPED_TRACE(testing::Message() << count << " pixels, room for " << extraRoom
                                                << " more, round " << round);
                const QRgb colour = anyPixel(random) | 0xff000000u;
                const int room = count + extraRoom;
                std::vector<QRgb> pixels(size_t(room) + 1), blended;
                std::vector<uint8_t> cover(size_t(room) + 1);
                for (int i = 0; i < room; ++i) {
                    // Premultiplied pixels: no channel above alpha.
                    const uint alpha = uint(anyByte(random));
                    auto channel = [&] { return uint(anyByte(random)) * alpha / 255; };
                    pixels[size_t(i)] =
                        qRgba(int(channel()), int(channel()), int(channel()), int(alpha));
                    // Empty, full and partial coverage, and whole groups of each.
                    const int kind = pick(random);
                    cover[size_t(i)] = uint8_t(kind == 0 ? 0 : kind == 1 ? 255 : anyByte(random));
                }
                pixels[size_t(room)] = 0x12345678; // beyond the room: untouched
                cover[size_t(room)] = 77;
                blended = pixels;
                for (int i = 0; i < room; ++i)
                    BlendCoverage(&blended[size_t(i)], colour, cover[size_t(i)]);
                const std::vector<QRgb> before = pixels;
                const std::vector<uint8_t> coverBefore = cover;
                BlendCoverageBytes(pixels.data(), cover.data(), count, room, colour);
                for (int i = 0; i < room; ++i) {
                    const size_t k = size_t(i);
                    if (i < count || cover[k] == 0) {
                        EXPECT_EQ(pixels[k], blended[k]) << i;
                        EXPECT_EQ(cover[k], 0) << i;
                    } else {
                        EXPECT_EQ(pixels[k], before[k]) << i;
                        EXPECT_EQ(cover[k], coverBefore[k]) << i;
                    }
                }
                EXPECT_EQ(pixels[size_t(room)], 0x12345678u);
                EXPECT_EQ(cover[size_t(room)], 77);
            }
        }
    }
}

TEST(CoverageBlend, BlendsAPairAsTwoSinglePixels) {
    std::mt19937 random(12);
    std::uniform_int_distribution<uint32_t> anyPixel;
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        const QRgb colour = anyPixel(random) | 0xff000000u;
        QRgb pixels[3] = {anyPixel(random) | 0xff000000u, 0x11223344,
                          anyPixel(random) | 0xff000000u};
        const uint c0 = round % 7 == 0 ? 0 : uint(anyByte(random));
        const uint c1 = round % 5 == 0 ? 255 : uint(anyByte(random));
        QRgb expected[3] = {pixels[0], pixels[1], pixels[2]};
        BlendCoverage(&expected[0], colour, c0);
        BlendCoverage(&expected[2], colour, c1);
        // Two pixels apart, as on neighbouring rows; the one between stays.
        BlendCoveragePair(&pixels[0], &pixels[2], c0, c1, colour);
        ASSERT_EQ(pixels[0], expected[0]) << round;
        ASSERT_EQ(pixels[1], expected[1]) << round;
        ASSERT_EQ(pixels[2], expected[2]) << round;
    }
}

} // namespace
} // namespace velto
