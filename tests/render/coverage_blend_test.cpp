// The four-at-a-time coverage blend gives exactly what the pixel-by-pixel blend gives.
#include "render/coverage_blend.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace velto {
namespace {

TEST(CoverageBlend, EqualsThePixelByPixelBlendAndClearsTheBytes) {
    std::mt19937 random(11);
    std::uniform_int_distribution<uint32_t> anyPixel;
    std::uniform_int_distribution<int> anyByte(0, 255), pick(0, 3);
    for (int count = 0; count <= 13; ++count) {
        for (int round = 0; round < 200; ++round) {
            SCOPED_TRACE(testing::Message() << count << " pixels, round " << round);
            const QRgb colour = anyPixel(random) | 0xff000000u;
            std::vector<QRgb> pixels(size_t(count) + 1), expected;
            std::vector<uint8_t> cover(size_t(count) + 1);
            for (int i = 0; i < count; ++i) {
                // Premultiplied pixels: no channel above alpha.
                const uint alpha = uint(anyByte(random));
                auto channel = [&] { return uint(anyByte(random)) * alpha / 255; };
                pixels[size_t(i)] =
                    qRgba(int(channel()), int(channel()), int(channel()), int(alpha));
                // Empty, full and partial coverage, and whole groups of each.
                const int kind = pick(random);
                cover[size_t(i)] = uint8_t(kind == 0 ? 0 : kind == 1 ? 255 : anyByte(random));
            }
            pixels[size_t(count)] = 0x12345678; // beyond the run: untouched
            cover[size_t(count)] = 77;
            expected = pixels;
            for (int i = 0; i < count; ++i)
                BlendCoverage(&expected[size_t(i)], colour, cover[size_t(i)]);
            BlendCoverageBytes(pixels.data(), cover.data(), count, colour);
            EXPECT_EQ(pixels, expected);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(cover[size_t(i)], 0);
            EXPECT_EQ(cover[size_t(count)], 77);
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
