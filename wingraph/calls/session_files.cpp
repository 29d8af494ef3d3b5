/*
 * Checks once per process each pair of the three session-file settings, and ends the run when two
 * set, non-empty ones name one existing file that is not a character device such as a terminal.
 */
#include "session_files.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "device.h"
#include "printable_excerpt.h"

void check_session_files() {
  static bool checked = false;
  if (checked) return;
  checked = true;
  namespace fs = std::filesystem;
  const char* settings[] = {"WINGRAPH_SCRIPT", "WINGRAPH_TRACE", "WINGRAPH_RECORD"};
  // Each pair is visited once, (0,1), (0,2) and (1,2), and a pair with an unset or empty setting
  // is passed over.
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      const char* first = std::getenv(settings[i]);
      const char* second = std::getenv(settings[j]);
      if (first == nullptr || second == nullptr || *first == '\0' || *second == '\0') continue;
      std::error_code error;
      // Same device and inode; a file not there yet is none of the others.
      if (!fs::equivalent(first, second, error) || fs::is_character_file(first, error)) continue;
      fail(2, std::string(settings[i]) + " and " + settings[j] + " name one file, " +
                  printable_excerpt(second) + ": give each a file of its own");
    }
  }
}
