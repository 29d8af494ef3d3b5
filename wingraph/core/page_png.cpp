#include "page_png.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <memory>

// Kept by the header for its own file writer, and declared here for ours.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride_bytes,
                                                int x, int y, int n, int* out_len);

std::vector<unsigned char> page_png(const Page& page) {
  std::vector<unsigned char> rgb(static_cast<size_t>(Page::Width) * Page::Height * 3);
  page.copy_out({0, 0, Page::Width, Page::Height}, PixelFormat::Rgb24, rgb.data(), Page::Width * 3);
  // Made in memory, so that the caller writes it with every write checked.
  int size = 0;
  std::unique_ptr<unsigned char, decltype(&std::free)> png(
      stbi_write_png_to_mem(rgb.data(), Page::Width * 3, Page::Width, Page::Height, 3, &size),
      &std::free);
  if (!png) return {};
  return {png.get(), png.get() + size};
}
