#include "page_png.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// Kept by the header for its own file writer, and declared here for ours.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride_bytes,
                                                int x, int y, int n, int* out_len);

bool write_page_png(const Page& page, const std::string& path) {
  std::vector<unsigned char> rgb(static_cast<size_t>(Page::Width) * Page::Height * 3);
  page.copy_out({0, 0, Page::Width, Page::Height}, PixelFormat::Rgb24, rgb.data(), Page::Width * 3);
  // Made in memory and written here, so that every write and the close are
  // checked: a full disk or a file that takes no data is an error.
  int size = 0;
  std::unique_ptr<unsigned char, decltype(&std::free)> png(
      stbi_write_png_to_mem(rgb.data(), Page::Width * 3, Page::Width, Page::Height, 3, &size),
      &std::free);
  if (!png) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written =
      std::fwrite(png.get(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size) &&
      std::fflush(file) == 0;
  return std::fclose(file) == 0 && written;
}
