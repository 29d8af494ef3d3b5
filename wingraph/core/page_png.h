// A page as a PNG file's bytes.
#pragma once

#include <vector>

#include "page.h"

// Empty when it could not be made.
std::vector<unsigned char> page_png(const Page& page);
