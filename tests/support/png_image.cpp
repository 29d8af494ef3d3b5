/*
 * Reads a PNG into a PngImage with one packed word per pixel, in row order. A file the library
 * cannot load gives a 0x0 image with no pixels.
 */
#include "support/png_image.h"

// The PNG reader is needed by the tests alone, compiled here.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

PngImage load_png(const std::filesystem::path& path) {
  PngImage image;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (data == nullptr) {
    image.width = image.height = 0;
    return image;
  }
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const unsigned char* p = data + 3 * i;
    // The last stbi_load argument asks for three bytes per pixel, so pixel i starts at byte 3*i.
    // Bytes 0x12, 0x34, 0x56 pack as 0x123456.
    image.pixels[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
  stbi_image_free(data);
  return image;
}
