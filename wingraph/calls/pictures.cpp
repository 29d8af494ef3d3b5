/*
 * Finds the pictures folder and saves the visible page there as a PNG. pictures_folder reads
 * user-dirs.dirs and the environment, and picture_name builds a name from the program and the
 * local time. save_picture makes the folder, picks a name not yet taken and writes through
 * write_page_png, which writes only a complete file.
 */
#include "pictures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "atomic_file.h"
#include "device.h"
#include "page_png.h"

namespace {

// An unset variable and one set to the empty string both come back empty, so callers test only for
// empty.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The folder a line XDG_PICTURES_DIR="$HOME/Pictures" (or an absolute path)
// names, or empty.
std::string folder_of_line(std::string_view line, const std::string& home) {
  constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
  if (!line.starts_with(key) || !line.ends_with('"')) return {};
  // Example: with home /home/a, the line XDG_PICTURES_DIR="$HOME/Pictures" gives the value
  // $HOME/Pictures and so /home/a/Pictures; a relative value not starting with $HOME gives empty.
  std::string_view value = line.substr(key.size(), line.size() - key.size() - 1);
  if (value.starts_with("$HOME")) return home + std::string(value.substr(5));
  return value.starts_with('/') ? std::string(value) : std::string{};
}

}  // namespace

std::string pictures_folder() {
  const std::string home = environment("HOME");
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  // A missing file leaves the stream failed, so the loop below reads nothing and the fallbacks
  // decide.
  std::ifstream dirs(config + "/user-dirs.dirs");
  std::string named;
  for (std::string line; std::getline(dirs, line);) {
    std::string folder = folder_of_line(line, home);
    if (!folder.empty()) named = folder;  // the last one counts, as when the file is sourced
  }
  if (named.empty()) named = environment("XDG_PICTURES_DIR");
  return named.empty() ? home + "/Pictures" : named;
}

std::string picture_name(std::string_view program, std::time_t when) {
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &when);
#else
  localtime_r(&when, &local);
#endif
  char stamp[32];
  std::strftime(stamp, sizeof stamp, " %Y-%m-%d %H-%M-%S", &local);
  return std::string(program) + stamp + ".png";
}

bool write_page_png(const Page& page, const std::string& path) {
  const std::vector<unsigned char> png = page_png(page);
  return !png.empty() && write_file_atomically(path, png.data(), png.size());
}

std::string save_picture(const Page& page) {
  namespace fs = std::filesystem;
  const fs::path folder = pictures_folder();
  std::error_code error;
  fs::create_directories(folder, error);
  const std::string name = picture_name(program_name(), std::time(nullptr));
  fs::path path = folder / name;
  // Drops the four characters of ".png", so a taken name becomes "<stem> (2).png", then " (3)" and
  // on.
  const std::string stem = name.substr(0, name.size() - 4);
  for (int n = 2; fs::exists(path, error); ++n)
    path = folder / (stem + " (" + std::to_string(n) + ").png");
  return write_page_png(page, path.string()) ? path.string() : std::string{};
}
