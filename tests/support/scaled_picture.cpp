// The picture a window of another size shows of an 800x600 page: a headless
// snapshot put through the window's own scaler where the window places it,
// black bars around it, for pixel comparisons with a scaled window.
//   scaled_picture PAGE.png WIDTH HEIGHT OUT.ppm
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "page.h"
#include "scale.h"
#include "support/png_image.h"
#include "viewport.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: scaled_picture PAGE.png WIDTH HEIGHT OUT.ppm\n");
    return 2;
  }
  const PngImage image = load_png(argv[1]);
  if (image.width != Page::Width || image.height != Page::Height) {
    std::fprintf(stderr, "scaled_picture: %s is no 800x600 picture\n", argv[1]);
    return 1;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    std::fprintf(stderr, "scaled_picture: no size %sx%s\n", argv[2], argv[3]);
    return 2;
  }
  auto page = std::make_unique<Page>();
  for (int y = 0; y < Page::Height; ++y)
    for (int x = 0; x < Page::Width; ++x) page->set(x, y, Colour{image.at(x, y)});
  const Viewport area = fit_drawing_area(width, height);
  Scaler scaler;
  scaler.resize(area.width, area.height);
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(width) * height);  // black
  scaler.draw(*page, {0, 0, area.width, area.height}, &scaled[area.y * width + area.x], width * 4);
  std::FILE* out = std::fopen(argv[4], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "scaled_picture: cannot write %s\n", argv[4]);
    return 1;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  for (std::uint32_t word : scaled) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(word >> 16),
                                  static_cast<unsigned char>(word >> 8),
                                  static_cast<unsigned char>(word)};
    std::fwrite(rgb, 1, 3, out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
