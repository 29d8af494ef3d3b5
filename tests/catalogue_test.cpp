// The catalogue as the scripts and benchmarks read it: the launcher's
// --catalogue lines against catalogue() itself, the programs of the build
// against the catalogue, and the ending key of each program against what the
// program does with it.
#include "catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/demo_run.h"

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::istringstream in(text);
  for (std::string piece; std::getline(in, piece, separator);) pieces.push_back(piece);
  return pieces;
}

std::string output_of(const std::string& command) {
  std::FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return {};
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  EXPECT_EQ(pclose(out), 0) << command;
  return text;
}

TEST(Catalogue, MachineReadableLinesMatchTheCatalogue) {
  std::vector<Demonstration> expected(catalogue().begin(), catalogue().end());
  expected.push_back(launcher_entry());
  const std::vector<std::string> lines =
      split(output_of(demo_binary("launcher").string() + " --catalogue"), '\n');
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], catalogue_line(expected[i]));
  // Two lines written out: every field in its place, the empty ones a dash.
  EXPECT_EQ(lines.back(), "launcher\tDEMONSTRATII DE GEOMETRIE PLANA\t-\tmenu\tesc\t-");
  EXPECT_EQ(lines[8],
            "segment_distance\tCEA MAI MICA DISTANTA DINTRE SEGMENTE\tSegments\tdrag\t"
            "any-key\tleft,right,left+right,middle");
}

TEST(Catalogue, HelpDescribesTheMachineReadableForm) {
  const std::string help = output_of(demo_binary("launcher").string() + " --help");
  for (const char* part : {"--list", "--catalogue", "tab-separated", "key-steps", "any-key"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(Catalogue, NamesButtonsValues) {
  struct Case {
    Buttons buttons;
    const char* name;
  } cases[] = {{1, "left"}, {2, "right"}, {3, "left+right"}, {4, "middle"}, {6, "right+middle"}};
  for (const Case& c : cases) EXPECT_EQ(buttons_name(c.buttons), c.name);
}

// DEMO_PROGRAMS: the build's programs, comma-separated (tests/CMakeLists.txt).
TEST(Catalogue, HoldsEveryProgramOfTheBuildAndNoOther) {
  const std::vector<std::string> built = split(DEMO_PROGRAMS, ',');
  std::set<std::string> catalogued{std::string(launcher_entry().name)};
  for (const Demonstration& d : catalogue()) catalogued.insert(std::string(d.name));
  EXPECT_EQ(std::set<std::string>(built.begin(), built.end()), catalogued);
  EXPECT_EQ(catalogued.size(), catalogue().size() + 1) << "a name twice";
}

// A space ends a program whose ending is any key, and not one that ends with
// Esc (whose script then runs out: status 3); Esc ends both. The programs
// entered by clicks take keys for their polygons first.
TEST(Catalogue, EndingKeysEndThePrograms) {
  for (const Demonstration& d : catalogue()) {
    if (d.loop == Loop::Clicks) continue;
    SCOPED_TRACE(d.name);
    EXPECT_EQ(run_demo(d.name, "key 32\n").exit_status, d.ending == Ending::AnyKey ? 0 : 3);
    EXPECT_EQ(run_demo(d.name, "key 27\n").exit_status, 0);
  }
}

}  // namespace
