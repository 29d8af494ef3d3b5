// Saving the picture the window shows, for a worksheet or a slide: a PNG of
// the drawing area at its own 800x600 pixels in the user's pictures folder.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "page.h"

// The user's pictures folder as the desktop names it: XDG_PICTURES_DIR of
// user-dirs.dirs (in XDG_CONFIG_HOME, else ~/.config), else the variable of
// that name, else ~/Pictures.
std::string pictures_folder();

// "<program> <date> <time>.png" for a moment of local time.
std::string picture_name(std::string_view program, std::time_t when);

// Writes the page as a PNG file that appears only complete; false when it
// could not be written.
bool write_page_png(const Page& page, const std::string& path);

// Writes the page into the pictures folder, made when missing, under the
// program's name and the time (with " (2)", " (3)", ... when that name is
// taken). The file's path, or empty when it could not be written.
std::string save_picture(const Page& page);
