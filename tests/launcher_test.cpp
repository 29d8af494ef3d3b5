// The launcher driven headless: its page, and which program it runs for a
// key or a click. It runs the programs beside it, so it is copied into a
// folder of its own next to stand-ins that write down that they ran and end
// with the status they are told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "catalogue.h"
#include "menu.h"
#include "settle.h"
#include "support/demo_run.h"
#include "support/png_image.h"
#include "text.h"

namespace {

namespace fs = std::filesystem;

const char* const Title = "InitGraph 3 6 \"DEMONSTRATII DE GEOMETRIE PLANA\"";

struct LauncherFolder {
  fs::path dir = fs::temp_directory_path() / ("launcher-test-" + std::to_string(getpid()));
  fs::path launcher = dir / "launcher";
  fs::path log = dir / "ran.txt";

  // Every demonstration but the one left out stands beside the launcher.
  explicit LauncherFolder(std::string_view missing = "") {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(demo_binary("launcher"), launcher);
    for (const Demonstration& d : catalogue()) {
      if (d.name == missing) continue;
      fs::path stand_in = dir / d.name;
      std::ofstream(stand_in) << "#!/bin/sh\necho \"$(basename \"$0\") $# "
                              << "${WINGRAPH_WINDOW:-normal}\" >> \"$RAN_LOG\"\n"
                              << "exit ${RAN_STATUS:-0}\n";
      fs::permissions(stand_in, fs::perms::owner_all);
    }
  }
  ~LauncherFolder() { fs::remove_all(dir); }

  DemoRun run(std::string_view script, int child_status = 0) const {
    return run_demo(launcher.string(), script,
                    {{"RAN_LOG", log.string()},
                     {"RAN_STATUS", std::to_string(child_status)},
                     {"WINGRAPH_WINDOW", ""}});
  }
  // The programs that ran, in order, each with its argument count and the
  // window state it was given.
  std::vector<std::string> ran() const {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// The launcher's window settles in turns of two polls (the mouse sample and
// the key test): before it closes for a program, and when it opens again.
// Lines that come while it settles are dropped; a few quiet polls more are
// taken by the launcher waiting for a choice.
std::string settled(int turns) { return "wait " + std::to_string(2 * turns + 10) + "\n"; }
// A key is taken by the launcher within its next three polls (the mouse
// sample, the key test and ReadKey, which polls once more); when it chooses a
// program, the window settles, closes, the program runs, the window opens
// again and settles.
const std::string KeyRuns = "wait 3\n" + settled(AfterKeyTurns) + settled(AfterProgramTurns);
const std::string ClickRuns = settled(AfterClickTurns) + settled(AfterProgramTurns);
const std::string Esc = "key 27\n";
// Extended keys: 0, then the scan code.
std::string extended(int scan) { return "key 0; key " + std::to_string(scan) + "\nwait 2\n"; }
const std::string Up = extended(72), Down = extended(80), Home = extended(71), End = extended(79),
                  ShiftTab = extended(15), Enter = "key 13\n";
// The window opens again full screen, or not, with no keys waiting.
const std::string F11 = extended(133) + "wait 4\n";

// The pointer moved onto the middle of an entry's row, a press with the
// buttons value and a release; each mouse line is followed by the quiet poll
// of the launcher's key test.
std::string press_on(int entry, int buttons) {
  RowSpan row = row_of(entry);
  int y = row.top + row.height / 2;
  return mouse_frames({{790, 590, 0}, {400, y, 0}, {400, y, buttons}, {400, y, 0}});
}
std::string click_on(int entry) { return press_on(entry, 1); }

TEST(Launcher, RunsTheChosenProgramAndComesBackUntilEsc) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> ran;
  } cases[] = {
      {"a letter", "key 98\n" + KeyRuns + Esc, {"vector_angle 0 normal"}},
      {"a capital letter", "key 75\n" + KeyRuns + Esc, {"polygon_overlap 0 normal"}},
      {"a click", click_on(6) + ClickRuns + Esc, {"segment_crossing 0 normal"}},
      {"Tab twice, then Enter",
       "key 9\nwait 2\nkey 9\nwait 2\n" + Enter + KeyRuns + Esc,
       {"perpendicular 0 normal"}},
      {"the pointer marks, Space starts",
       mouse_frames({{400, 10, 0}, {400, row_of(3).top + 5, 0}}) + "key 32\n" + KeyRuns + Esc,
       {"circumcircle 0 normal"}},
      {"one after the other, Enter repeats the last",
       "key 97\n" + KeyRuns + "key 106\n" + KeyRuns + Enter + KeyRuns + Esc,
       {"cross_product 0 normal", "point_in_polygon 0 normal", "point_in_polygon 0 normal"}},
      {"Down twice, then Enter", Down + Down + Enter + KeyRuns + Esc, {"perpendicular 0 normal"}},
      {"Right and Left",
       extended(77) + extended(77) + extended(75) + Enter + KeyRuns + Esc,
       {"vector_angle 0 normal"}},
      {"End", End + Enter + KeyRuns + Esc, {"polygon_overlap 0 normal"}},
      {"End, Up, then Home",
       End + Up + Enter + KeyRuns + Home + Enter + KeyRuns + Esc,
       {"point_in_polygon 0 normal", "cross_product 0 normal"}},
      {"Up at the top and Down at the bottom stay",
       Up + Enter + KeyRuns + End + Down + Enter + KeyRuns + Esc,
       {"cross_product 0 normal", "polygon_overlap 0 normal"}},
      {"Shift+Tab goes back, round from the top",
       ShiftTab + Enter + KeyRuns + ShiftTab + Enter + KeyRuns + Esc,
       {"polygon_overlap 0 normal", "point_in_polygon 0 normal"}},
      {"other extended keys do nothing",
       extended(0) + extended(73) + Enter + KeyRuns + Esc,
       {"cross_product 0 normal"}},
      {"F11 opens the programs full screen, and again F11 not",
       F11 + "key 97\n" + KeyRuns + F11 + "key 98\n" + KeyRuns + Esc,
       {"cross_product 0 fullscreen", "vector_angle 0 normal"}},
      {"a click on the full-screen choice",
       mouse_frames({{700, 570, 0}, {700, 570, 1}, {700, 570, 0}}) + "key 99\n" + KeyRuns + Esc,
       {"perpendicular 0 fullscreen"}},
      {"a double click starts the program once",
       mouse_frames({{400, row_of(6).top + 9, 0},
                     {400, row_of(6).top + 9, 1},
                     {400, row_of(6).top + 9, 0},
                     {400, row_of(6).top + 9, 1},
                     {400, row_of(6).top + 9, 0}}) +
           ClickRuns + Esc,
       {"segment_crossing 0 normal"}},
      {"a held letter starts the program once",
       "key 97\nkey 97\nwait 3\nkey 97\nwait 5\nkey 97\n" + KeyRuns + Esc,
       {"cross_product 0 normal"}},
      {"a second Esc or click meant for the program that ended is dropped",
       "key 97\nwait 3\n" + settled(AfterKeyTurns) + "wait 20\n" + Esc + "wait 20\n" + click_on(6) +
           settled(AfterProgramTurns) + "key 98\n" + KeyRuns + Esc,
       {"cross_product 0 normal", "vector_angle 0 normal"}},
      {"other keys do nothing", "key 122\nkey 49\nkey 0\nkey 76\nkey 9\n" + Esc, {}},
      {"a press outside the rows does nothing",
       mouse_frames({{400, 10, 1}, {400, 10, 0}, {790, 400, 1}, {790, 400, 0}}) + Esc,
       {}},
      {"the right button does nothing", press_on(2, 2) + Esc, {}},
      {"nor the left one with Shift", press_on(2, 9) + Esc, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LauncherFolder folder;
    DemoRun run = folder.run(c.script);
    ASSERT_EQ(run.exit_status, 0) << run.error_text;
    EXPECT_EQ(folder.ran(), c.ran);
    // The window opens once, again after each program and after each switch
    // of full screen; it is closed before each of them and at the end.
    int opened = 0;
    for (const std::string& line : run.trace) opened += line == Title;
    int switches = 0;
    for (std::size_t at = 0; (at = c.script.find("key 133", at)) != std::string::npos; ++at)
      ++switches;
    switches += c.script.find("mouse 700 570 1") != std::string::npos;
    EXPECT_EQ(opened, 1 + static_cast<int>(c.ran.size()) + switches);
    EXPECT_EQ(static_cast<int>(run.calls("CloseGraph").size()), opened);
  }
}

// A recorded session's held lines answer InputHeld first: the display held
// a key for three turns after the choice, and the window settled that much
// longer before the program ran.
TEST(Launcher, HeldLinesAnswerFirstAndThenTheScriptsButtons) {
  LauncherFolder folder;
  DemoRun run = folder.run("held 1 1 1\nkey 97\n" + KeyRuns + Esc);
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  EXPECT_EQ(folder.ran(), std::vector<std::string>{"cross_product 0 normal"});
  std::vector<std::string> held = run.calls("InputHeld");
  ASSERT_GE(held.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(held.begin(), held.begin() + 4),
            (std::vector<std::string>{"InputHeld -> 1", "InputHeld -> 1", "InputHeld -> 1",
                                      "InputHeld -> 0"}));
  EXPECT_EQ(std::count(held.begin(), held.end(), "InputHeld -> 1"), 3);
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A program the launcher starts writes a trace of its own and reads a script
// of its own, named after the launcher's with the count and its name; the
// launcher's trace stays whole.
TEST(Launcher, EachProgramItStartsHasFilesOfItsOwn) {
  LauncherFolder folder;
  fs::remove(folder.dir / "cross_product");
  fs::copy_file(demo_binary("cross_product"), folder.dir / "cross_product");
  const fs::path script = folder.dir / "launcher.txt", trace = folder.dir / "trace.txt";
  std::ofstream(script) << "key 97\n" << KeyRuns << "key 97\n" << KeyRuns << Esc;
  std::ofstream(folder.dir / "launcher.txt.1.cross_product") << "mouse 5 6 0\nkey 32\n";
  const DemoRun run = run_demo(folder.launcher.string(), "",
                               {{"WINGRAPH_SCRIPT", script.string()},
                                {"WINGRAPH_TRACE", trace.string()},
                                {"RAN_LOG", folder.log.string()}});
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  const std::string launcher_trace = file_text(trace),
                    first = file_text(trace.string() + ".1.cross_product"),
                    second = file_text(trace.string() + ".2.cross_product");
  EXPECT_EQ(launcher_trace.find('\0'), std::string::npos);
  EXPECT_EQ(launcher_trace.rfind("CloseGraph\n"), launcher_trace.size() - 11);
  EXPECT_NE(launcher_trace.find("cross_product ended with status 3"), std::string::npos)
      << "the second run has no script of its own";
  EXPECT_EQ(first.rfind("InitGraph 3 6 \"PRODUS VECTORIAL\"", 0), 0u);
  EXPECT_NE(first.find("GetMouseX -> 5"), std::string::npos);
  EXPECT_EQ(second.rfind("InitGraph 3 6 \"PRODUS VECTORIAL\"", 0), 0u);
}

// The catalogue is the one place that names the programs: each one's window
// caption is its title there.
TEST(Catalogue, EachProgramsCaptionIsItsTitle) {
  for (const Demonstration& d : catalogue()) {
    const DemoRun run = run_demo(d.name, "key 27\nkey 27\n");
    ASSERT_FALSE(run.trace.empty()) << d.name << ": " << run.error_text;
    EXPECT_EQ(run.trace.front(), "InitGraph 3 6 \"" + std::string(d.title) + "\"") << d.name;
  }
}

TEST(Launcher, SaysWhenAProgramFailedOrIsMissing) {
  {
    LauncherFolder folder;
    DemoRun run = folder.run("key 100\n" + KeyRuns + Esc, 3);
    ASSERT_EQ(run.exit_status, 0) << run.error_text;
    EXPECT_EQ(folder.ran(), std::vector<std::string>{"circumcircle 0 normal"});
    EXPECT_TRUE(run.has("OutTextXY 310 564 \"circumcircle ended with status 3\""));
  }
  {
    LauncherFolder folder("line_circle");
    DemoRun run = folder.run("key 102\n" + KeyRuns + Esc);
    ASSERT_EQ(run.exit_status, 0) << run.error_text;
    EXPECT_TRUE(folder.ran().empty());
    EXPECT_TRUE(run.has(
        "OutTextXY 310 564 \"line_circle could not be started: No such file or directory\""));
  }
  {  // A program that ends well clears the message.
    LauncherFolder folder("line_circle");
    DemoRun run = folder.run("key 102\n" + KeyRuns + "key 97\n" + KeyRuns + Esc);
    ASSERT_EQ(run.exit_status, 0) << run.error_text;
    int last_open = -1;
    for (int i = 0; i < static_cast<int>(run.trace.size()); ++i)
      if (run.trace[i] == Title) last_open = i;
    for (int i = last_open; i < static_cast<int>(run.trace.size()); ++i)
      EXPECT_EQ(run.trace[i].find("OutTextXY 310 564"), std::string::npos) << run.trace[i];
  }
}

TEST(Launcher, PageListsEveryDemonstrationInItsGroupWithItsLetter) {
  LauncherFolder folder;
  DemoRun run = folder.run("mouse 790 590 0\nmouse 400 " + std::to_string(row_of(4).top + 5) +
                           " 0\nwait 1\nsnap page.png\nkey 27\n");
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  // The page as drawn last, once the pointer had marked e.
  std::vector<std::string> last_page(
      std::find(run.trace.rbegin(), run.trace.rend(), "ClearDevice").base(), run.trace.end());
  std::vector<std::string> headings;
  for (const std::string& line : last_page)
    if (line.starts_with("OutTextXY 20 ")) headings.push_back(line.substr(line.find('"')));
  EXPECT_EQ(headings, (std::vector<std::string>{"\"Vectors\"", "\"Lines and circles\"",
                                                "\"Segments\"", "\"Polygons\""}));
  for (int i = 0; i < static_cast<int>(catalogue().size()); ++i) {
    const Demonstration& d = catalogue()[i];
    RowSpan row = row_of(i);
    SCOPED_TRACE(std::string(d.name));
    EXPECT_TRUE(run.has("OutTextXY 60 " + std::to_string(row.top + 5) + " \"" +
                        std::string(d.title) + "\""));
    EXPECT_TRUE(run.has("OutTextXY 420 " + std::to_string(row.top + 6) + " \"" +
                        std::string(d.usage) + "\""));
    EXPECT_TRUE(run.has("OutTextXY 34 " + std::to_string(row.top + 5) + " \"" +
                        std::string(1, key_of(i)) + "\""));
  }
  // Below the list, the lines on the marked entry (e), and the full-screen
  // choice, off.
  const Demonstration& marked = catalogue()[4];
  for (int line = 0; line < 3; ++line)
    EXPECT_TRUE(std::find(last_page.begin(), last_page.end(),
                          "OutTextXY " + std::to_string(AboutLeft) + " " +
                              std::to_string(AboutTop + line * AboutSpacing) + " \"" +
                              std::string(marked.about[line]) + "\"") != last_page.end())
        << line;
  EXPECT_TRUE(run.has("OutTextXY 695 564 \"Full screen (F11)\""));
  // The row under the pointer (e) is marked with a band; the others are not.
  PngImage page = load_png(run.file("page.png"));
  ASSERT_EQ(page.width, 800);
  EXPECT_EQ(page.at(700, row_of(4).top + 4), 0x283048u);
  EXPECT_EQ(page.at(700, row_of(5).top + 4), 0x000000u);
}

TEST(Launcher, RowsAndKeysPickTheirOwnEntryAndTextFitsItsColumn) {
  const int count = static_cast<int>(catalogue().size());
  ASSERT_EQ(count, 11);
  TextStyle title, usage;
  title.font = usage.font = ArialFont;
  title.size = 16;
  usage.size = 14;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    RowSpan row = row_of(i);
    EXPECT_EQ(entry_at(400, row.top), i);
    EXPECT_EQ(entry_at(20, row.top + row.height - 1), i);
    EXPECT_EQ(entry_at(780, row.top + row.height / 2), i);
    EXPECT_EQ(entry_at(19, row.top + row.height / 2), NoEntry);
    EXPECT_EQ(entry_at(781, row.top + row.height / 2), NoEntry);
    if (i + 1 < count) {
      EXPECT_LE(row.top + row.height, row_of(i + 1).top);
    }
    EXPECT_EQ(entry_for_key(key_of(i)), i);
    EXPECT_EQ(entry_for_key(static_cast<char>(key_of(i) - 'a' + 'A')), i);
    // Titles end before the usage column, usage lines inside the window.
    EXPECT_LT(60 + text_width(title, catalogue()[i].title), 420);
    EXPECT_LT(420 + text_width(usage, catalogue()[i].usage), 790);
    for (std::string_view line : catalogue()[i].about) {
      EXPECT_FALSE(line.empty());
      EXPECT_LT(AboutLeft + text_width(usage, line), 790) << line;
    }
  }
  EXPECT_LT(row_of(count - 1).top + row_of(count - 1).height, AboutTop - 6);
  EXPECT_LT(AboutTop + 3 * AboutSpacing, 556);  // above the full-screen choice
  EXPECT_TRUE(on_full_screen_choice(700, 570));
  EXPECT_FALSE(on_full_screen_choice(600, 570));
  EXPECT_FALSE(on_full_screen_choice(700, 550));
  EXPECT_EQ(entry_at(400, 10), NoEntry);
  EXPECT_EQ(entry_at(400, row_of(0).top - 1), NoEntry);  // the first heading
  for (char key : {'l', 'L', '`', '@', '1', ' ', '\x1b', '\0'})
    EXPECT_EQ(entry_for_key(key), NoEntry) << int(key);
}

TEST(Launcher, ListsNamesAndTitles) {
  std::FILE* out = popen((demo_binary("launcher").string() + " --list").c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  EXPECT_EQ(pclose(out), 0);
  std::string expected;
  for (const Demonstration& d : catalogue())
    expected += std::string(d.name) + "\t" + std::string(d.title) + "\n";
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("segment_distance\tCEA MAI MICA DISTANTA DINTRE SEGMENTE\n"),
            std::string::npos);
}

}  // namespace

namespace {

// "launcher NAME" runs that program in its place, full screen with
// --fullscreen; anything else is refused with status 2 and one line.
TEST(Launcher, RunsAProgramNamedOnItsCommandLine) {
  struct Case {
    std::string arguments;
    int status;
    std::vector<std::string> ran;
    std::string error;
  } cases[] = {
      {"cross_product", 0, {"cross_product 0 normal"}, ""},
      {"--fullscreen polygon_overlap", 0, {"polygon_overlap 0 fullscreen"}, ""},
      {"cross", 2, {}, "No demonstration is called 'cross'; launcher --list lists them.\n"},
      {"launcher", 2, {}, "No demonstration is called 'launcher'; launcher --list lists them.\n"},
      {"cross_product vector_angle",
       2,
       {},
       "usage: launcher [--fullscreen] [NAME] | --list | --catalogue | --help | --version\n"},
      {"-x",
       2,
       {},
       "usage: launcher [--fullscreen] [NAME] | --list | --catalogue | --help | --version\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    LauncherFolder folder;
    const fs::path error = folder.dir / "error.txt";
    std::string command = "env -u WINGRAPH_WINDOW RAN_LOG=" + folder.log.string() + " " +
                          folder.launcher.string() + " " + c.arguments + " 2>" + error.string();
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(folder.ran(), c.ran);
    EXPECT_EQ(file_text(error), c.error);
  }
}

}  // namespace
