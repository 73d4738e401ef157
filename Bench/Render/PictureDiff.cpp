// How far two pictures of the same frame differ, for checking that a faster renderer still draws
// what it drew:  picture_diff BEFORE.png AFTER.png [DIFF.png]
// Prints the mean and largest per-channel difference (0-255), the share of pixels differing by more
// than 8 and by more than 32, and optionally writes the differences, amplified four times.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: picture_diff BEFORE.png AFTER.png [DIFF.png]\n");
        return 2;
    }
    int w[2], h[2], n = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> a(stbi_load(argv[1], &w[0], &h[0], &n, 3), stbi_image_free);
    std::unique_ptr<unsigned char, void (*)(void*)> b(stbi_load(argv[2], &w[1], &h[1], &n, 3), stbi_image_free);
    if (!a || !b)
    {
        std::fprintf(stderr, "picture_diff: cannot read %s\n", a ? argv[2] : argv[1]);
        return 2;
    }
    if (w[0] != w[1] || h[0] != h[1])
    {
        std::fprintf(stderr, "picture_diff: sizes differ (%dx%d, %dx%d)\n", w[0], h[0], w[1], h[1]);
        return 1;
    }
    const std::size_t pixels = static_cast<std::size_t>(w[0]) * static_cast<std::size_t>(h[0]);
    std::vector<unsigned char> diff(pixels * 3);
    double sum = 0.0;
    int largest = 0;
    std::size_t over8 = 0, over32 = 0;
    for (std::size_t p = 0; p < pixels; ++p)
    {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
        {
            const int d = std::abs(a.get()[p * 3 + c] - b.get()[p * 3 + c]);
            sum += d;
            worst = std::max(worst, d);
            diff[p * 3 + c] = static_cast<unsigned char>(std::min(255, d * 4));
        }
        largest = std::max(largest, worst);
        over8 += worst > 8;
        over32 += worst > 32;
    }
    std::printf("mean %.3f  max %d  >8: %.2f%%  >32: %.2f%%\n", sum / static_cast<double>(pixels * 3), largest,
                100.0 * static_cast<double>(over8) / static_cast<double>(pixels),
                100.0 * static_cast<double>(over32) / static_cast<double>(pixels));
    if (argc > 3) stbi_write_png(argv[3], w[0], h[0], 3, diff.data(), w[0] * 3);
    return 0;
}
