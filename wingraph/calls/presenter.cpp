/*
 * Keeps a driver's output up to date with the page. attach records the output and chooses whether
 * changes are compared in the output itself or in a page-sized buffer. show draws only the changed
 * bands, scaling them where needed, and returns their output rectangles.
 */
#include "presenter.h"

void Presenter::attach(PixelFormat format, void* pixels, std::ptrdiff_t stride, int width,
                       int height) {
  format_ = format;
  pixels_ = static_cast<unsigned char*>(pixels);
  stride_ = stride;
  whole_ = true;
  scaler_.resize(width, height);
  if (width == Page::Width && height == Page::Height) {
    unscaled_ = {};
    picture_ = PagePicture(format, pixels, stride);
  } else {
    unscaled_.resize(Page::Width * Page::Height);
    picture_ = PagePicture(PixelFormat::Xrgb32, unscaled_.data(), Page::Width * sizeof(Colour));
  }
}

std::span<const Rect> Presenter::show(const Page& page) {
  if (pixels_ == nullptr || scaler_.width() <= 0 || scaler_.height() <= 0) return {};
  if (whole_) {
    whole_ = false;
    picture_.show_all(page);
    changes_.fill({});
    // After attach or forget the whole page is one band and the other entries are empty, so they
    // are skipped below.
    changes_[0] = {0, 0, Page::Width, Page::Height};
  } else {
    picture_.show(page, changes_);
  }
  std::size_t count = 0;
  for (const Rect& band : changes_) {
    const Rect area = scaler_.output_area(band);
    if (area.empty()) continue;
    if (!unscaled_.empty())
      scaler_.draw(unscaled_.data(), area, format_,
                   pixels_ + area.y * stride_ + area.x * bytes_per_pixel(format_), stride_);
    shown_[count++] = area;
  }
  return {shown_.data(), count};
}
