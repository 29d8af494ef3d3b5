// Saved pictures go to the pictures folder the desktop names, under the
// program's name and the time, never over an earlier one.
#include "pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "raster.h"
#include "support/png_image.h"

namespace {

namespace fs = std::filesystem;

// Sets environment variables for a test and puts the old values back.
class Environment {
 public:
  // Puts every variable back as it was before its first set. A nullopt means it was unset, so it
  // is removed again.
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first set records the old value, so setting a name twice still restores the value
    // from before the test.
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

fs::path fresh_folder(const std::string& name) {
  // A fixed name, emptied before use, so a rerun starts with no pictures or configuration left
  // over.
  const fs::path folder = fs::temp_directory_path() / ("pictures_test_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(PicturesFolder, FollowsTheDesktopsNamingThenTheVariableThenTheHome) {
  struct Case {
    const char* name;
    std::optional<std::string> dirs;  // user-dirs.dirs, when there is one
    std::optional<std::string> variable;
    std::string expected;  // with @ for the home folder
  };
  // The cases give the order: the last XDG_PICTURES_DIR line of user-dirs.dirs, with $HOME
  // expanded and relative values skipped; then the environment variable; then home/Pictures.
  const Case cases[] = {
      {"nothing named", std::nullopt, std::nullopt, "@/Pictures"},
      {"file, home relative", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", std::nullopt, "@/Bilder"},
      {"file, absolute",
       "# made by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_PICTURES_DIR=\"/srv/images\"\n",
       std::nullopt, "/srv/images"},
      {"file before the variable", "XDG_PICTURES_DIR=\"$HOME/Imagini\"\n", "/elsewhere",
       "@/Imagini"},
      {"variable", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/elsewhere", "/elsewhere"},
      {"relative path ignored", "XDG_PICTURES_DIR=\"Pictures2\"\n", std::nullopt, "@/Pictures"},
      {"last line counts", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n",
       std::nullopt, "@/B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path home = fresh_folder("home");
    Environment environment;
    environment.set("HOME", home.string());
    // With XDG_CONFIG_HOME unset, the configuration is read from HOME/.config.
    environment.set("XDG_CONFIG_HOME", std::nullopt);
    environment.set("XDG_PICTURES_DIR", c.variable);
    if (c.dirs) {
      fs::create_directories(home / ".config");
      std::ofstream(home / ".config/user-dirs.dirs") << *c.dirs;
    }
    std::string expected = c.expected;
    // @ stands for the fresh home path.
    if (expected.starts_with('@')) expected = home.string() + expected.substr(1);
    EXPECT_EQ(pictures_folder(), expected);
  }
}

TEST(PicturesFolder, ReadsTheConfigurationWhereXdgConfigHomeSays) {
  const fs::path config = fresh_folder("config");
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/from/config\"\n";
  Environment environment;
  environment.set("XDG_CONFIG_HOME", config.string());
  EXPECT_EQ(pictures_folder(), "/from/config");
}

TEST(PictureName, IsTheProgramAndTheLocalTime) {
  Environment environment;
  environment.set("TZ", "UTC");
  // tzset makes local-time conversion pick up the new TZ.
  tzset();
  EXPECT_EQ(picture_name("cross_product", 1700000000), "cross_product 2023-11-14 22-13-20.png");
  // POSIX "EET-2" is two hours east of UTC, so time 0 reads 02-00-00.
  environment.set("TZ", "EET-2");
  tzset();
  EXPECT_EQ(picture_name("launcher", 0), "launcher 1970-01-01 02-00-00.png");
}

TEST(SavePicture, WritesThePageIntoAFolderItMakesAndNeverOverAnEarlierOne) {
  const fs::path home = fresh_folder("save");
  Environment environment;
  environment.set("HOME", home.string());
  environment.set("XDG_CONFIG_HOME", std::nullopt);
  environment.set("XDG_PICTURES_DIR", (home / "made/by/saving").string());
  auto page = std::make_unique<Page>();
  draw_line(*page, 0, 0, 799, 599, LightGreen);
  // One red pixel in the top-right corner makes a flipped or mirrored save fail.
  page->set(799, 0, Red);

  const std::string first = save_picture(*page);
  const std::string second = save_picture(*page);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // Two saves straight after each other must still get different names.
  EXPECT_NE(first, second);
  for (const std::string& path : {first, second}) {
    // The missing folders, parents included, are made by saving.
    EXPECT_EQ(fs::path(path).parent_path(), home / "made/by/saving");
    const PngImage image = load_png(path);
    ASSERT_EQ(image.width, Page::Width);
    ASSERT_EQ(image.height, Page::Height);
    for (int y = 0; y < Page::Height; ++y)
      for (int x = 0; x < Page::Width; ++x) ASSERT_EQ(image.at(x, y), page->at(x, y));
  }
}

TEST(SavePicture, ReportsAFolderThatCannotBeMade) {
  const fs::path home = fresh_folder("blocked");
  // A regular file stands where a folder is needed, so "file/pictures" can't be made, and
  // save_picture returns an empty path.
  std::ofstream(home / "file") << "not a folder";
  Environment environment;
  environment.set("XDG_CONFIG_HOME", std::nullopt);
  environment.set("HOME", home.string());
  environment.set("XDG_PICTURES_DIR", (home / "file/pictures").string());
  auto page = std::make_unique<Page>();
  EXPECT_EQ(save_picture(*page), "");
}

}  // namespace
