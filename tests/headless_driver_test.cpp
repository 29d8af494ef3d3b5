// What the headless driver does with a script, good or bad, seen from a real
// program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "support/demo_run.h"
#include "support/png_image.h"

namespace {

// Counts newline characters, so a message with one trailing newline counts as one line and one
// without any newline counts as zero.
int lines_of(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Each bad setting or script must end the run with the listed exit status and exactly one line of
// error text. That line starts with the program name and ": " and contains the listed phrase. The
// table gives status 2 for script and setting errors, 3 when the script runs out and 1 when no
// window can open.
TEST(HeadlessDriver, BadInputGivesOneClearMessage) {
  struct Case {
    const char* name;
    std::string script;
    std::map<std::string, std::string> env;
    int status;
    std::string says;
    // Most cases run cross_product; a case with a fifth initializer names another program, such as
    // circumcircle for the seed check.
    const char* program = "cross_product";
  } cases[] = {
      {"malformed line", "wait 1\nmouse 1 2\n", {}, 2, "script.txt:2: expected: mouse X Y BUTTONS"},
      {"unknown word", "# input\nclick 3 4\n", {}, 2, "script.txt:2: unknown word 'click'"},
      {"missing script",
       "",
       {{"WINGRAPH_SCRIPT", "/nonexistent/input.txt"}},
       2,
       "cannot read the script /nonexistent/input.txt"},
      {"unwritable snapshot",
       "wait 1\nsnap /nonexistent/dir/a.png\nkey 32\n",
       {},
       2,
       "script.txt:2: cannot write the snapshot /nonexistent/dir/a.png"},
      {"unwritable trace",
       "key 32\n",
       {{"WINGRAPH_TRACE", "/nonexistent/trace.txt"}},
       2,
       "cannot write the trace file /nonexistent/trace.txt"},
      {"script that is a folder", "", {{"WINGRAPH_SCRIPT", "/"}}, 2, "cannot read the script /"},
      {"trace that cannot take the lines",
       "key 32\n",
       {{"WINGRAPH_TRACE", "/dev/full"}},
       2,
       "cannot write the trace file /dev/full"},
      {"seed that is no number",
       "key 32\n",
       {{"WINGRAPH_SEED", "12ab"}},
       2,
       "WINGRAPH_SEED must be a whole number from 0 up, not '12ab'",
       "circumcircle"},
      {"unknown driver",
       "key 32\n",
       {{"WINGRAPH_DRIVER", "vga"}},
       2,
       "WINGRAPH_DRIVER must be 'sdl', 'headless' or 'window', not 'vga'"},
      {"script runs out", "wait 3\n", {}, 3, "has run out and the program still waits for input"},
      {"script runs out with a button held and a key nobody reads",
       "mouse 10 10 1\nkey 32\n",
       {},
       3,
       "has run out and the program still waits for input",
       "polygon_overlap"},
      {"snapshot on a full disk",
       "wait 1\nsnap /dev/full\nkey 32\n",
       {},
       2,
       "script.txt:2: cannot write the snapshot /dev/full"},
      {"snapshot on a file that takes no writing",
       "wait 1\nsnap /proc/version\nkey 32\n",
       {},
       2,
       "script.txt:2: cannot write the snapshot /proc/version"},
      {"control characters and a long word shown escaped and cut",
       "\x1b[2J\x01" + std::string(100000, 'x') + "\n",
       {},
       2,
       "script.txt:1: unknown word '\\x1B[2J\\x01" + std::string(43, 'x') + "..." +
           std::string(29, 'x') + "' "},
      {"a script without end", "", {{"WINGRAPH_SCRIPT", "/dev/zero"}}, 2, "larger than 8 MiB"},
      {"messages sharing a line with a wait",
       "key 32; wait 2\n",
       {},
       2,
       "script.txt:1: only mouse and key messages can share a line"},
      {"seed below zero, in a program that never seeds",
       "key 32\n",
       {{"WINGRAPH_SEED", "-5"}},
       2,
       "WINGRAPH_SEED must be a whole number from 0 up, not '-5'"},
      {"no display",
       "",
       {{"WINGRAPH_DRIVER", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
       1,
       "cannot open the window: no display"},
  };
  // Each case starts its own run, so one case's script, environment or files cannot carry into the
  // next.
  for (const Case& c : cases) {
    DemoRun run = run_demo(c.program, c.script, c.env);
    EXPECT_EQ(run.exit_status, c.status) << c.name << ": " << run.error_text;
    EXPECT_EQ(lines_of(run.error_text), 1) << c.name << ": " << run.error_text;
    // rfind with start position 0 can only match at index 0, so this is a starts-with test for the
    // program-name prefix.
    EXPECT_EQ(run.error_text.rfind(std::string(c.program) + ": ", 0), 0u) << c.name;
    EXPECT_NE(run.error_text.find(c.says), std::string::npos) << c.name << ": " << run.error_text;
  }
  // Reuses the environment of the last table entry, so the no-display case must stay last. Its
  // message must also point to the headless driver as the way out.
  DemoRun no_display = run_demo("cross_product", "", cases[std::size(cases) - 1].env);
  EXPECT_NE(no_display.error_text.find("WINGRAPH_DRIVER=headless"), std::string::npos);
}

// The script is consumed one line per input poll, while a snap line takes no poll of its own.
TEST(HeadlessDriver, PollsTakeOneLineEachAndSnapsUseNone) {
  DemoRun run =
      run_demo("cross_product", "mouse 10 20 0\nsnap a.png\nmouse 30 40 0\nkey 65\nsnap end.png\n");
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  // Frame 1: GetMouseX takes the first mouse line, KeyPressed the second one
  // (after the snap); frame 2: GetMouseX takes the key, KeyPressed sees it
  // waiting although the script has run out.
  auto polls = run.calls("GetMouseX");
  ASSERT_EQ(polls.size(), 2u);
  EXPECT_EQ(polls[0], "GetMouseX -> 10");
  EXPECT_EQ(polls[1], "GetMouseX -> 30");
  auto keys = run.calls("KeyPressed");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], "KeyPressed -> 0");
  EXPECT_EQ(keys[1], "KeyPressed -> 1");
  EXPECT_TRUE(std::filesystem::exists(run.file("a.png")));
  // The snap after the last message is taken when the window closes.
  EXPECT_EQ(load_png(run.file("end.png")).width, 800);
}

TEST(HeadlessDriver, MessagesOnOneLineArriveInOnePoll) {
  // A click in one go: both reach the samples of two frames, pressed then
  // released; a key on the same line as a press is there for the first
  // KeyPressed.
  DemoRun run = run_demo("cross_product", "mouse 10 20 1; mouse 10 20 0\nwait 1\nkey 32\n");
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  // The press and release from the single first line show up in two successive frames' samples, in
  // that order.
  EXPECT_EQ(run.calls("GetMouseButtons"),
            (std::vector<std::string>{"GetMouseButtons -> 1", "GetMouseButtons -> 0"}));
  // Key 27 is Esc; with the press on the same line, the first and only KeyPressed already sees it.
  DemoRun together = run_demo("normal_line", "mouse 1 1 1; key 27\n");
  ASSERT_EQ(together.exit_status, 0) << together.error_text;
  EXPECT_EQ(together.calls("KeyPressed"), std::vector<std::string>{"KeyPressed -> 1"});
}

TEST(HeadlessDriver, AByteOrderMarkIsPassedOver) {
  // The three leading bytes are the UTF-8 byte order mark; the mouse line behind it must still
  // parse and give x 10.
  DemoRun run = run_demo("cross_product", "\xEF\xBB\xBFmouse 10 20 0\nkey 32\n");
  EXPECT_EQ(run.exit_status, 0) << run.error_text;
  EXPECT_EQ(run.calls("GetMouseX").front(), "GetMouseX -> 10");
}

// A run ended by a termination request or a hang-up leaves a trace of whole
// lines up to its last call; one killed outright leaves what it wrote, with
// no gap or filler (a write cut short by the kill may end mid-line).
TEST(HeadlessDriver, AnEndedRunLeavesWholeLinesAndAKilledOneNoFiller) {
  for (const char* signal : {"TERM", "HUP", "KILL"}) {
    // The pid and the signal name make each directory unique, so parallel test processes and the
    // three signals never share files.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("killed-trace-" + std::to_string(getpid()) + signal);
    std::filesystem::create_directories(dir);
    std::ofstream script(dir / "script.txt");
    // A hundred long waits keep the program running well past the half second before the signal
    // arrives.
    for (int i = 0; i < 100; ++i) script << "wait 216000\n";
    script.close();
    // The shell starts the demo in the background, sleeps, signals it through $! and waits. A bare
    // wait returns 0, so system returns 0 however the demo died.
    const std::string command = "cd " + dir.string() +
                                " && WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT=script.txt "
                                "WINGRAPH_TRACE=trace.txt " +
                                demo_binary("normal_line").string() + " & sleep 0.5; kill -" +
                                signal + " $!; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir / "trace.txt", std::ios::binary);
    const std::string trace((std::istreambuf_iterator<char>(in)), {});
    // Only TERM and HUP must leave a trace of more than 100000 bytes that ends on a newline. A
    // KILL may cut a write mid-line, so that case skips this check.
    if (std::string_view(signal) != "KILL") {
      ASSERT_GT(trace.size(), 100000u) << signal;
      EXPECT_EQ(trace.back(), '\n') << signal;
    }
    // No zero bytes in any case, so the trace holds only written text and no filler from reserved
    // or skipped file space.
    EXPECT_EQ(trace.find('\0'), std::string::npos) << signal;
    std::filesystem::remove_all(dir);
  }
}

TEST(HeadlessDriver, AnEmptyTraceNameWritesNoTrace) {
  // An empty WINGRAPH_TRACE must not be taken as a file name: the run still exits 0 and leaves no
  // trace.
  DemoRun quiet = run_demo("cross_product", "key 32\n", {{"WINGRAPH_TRACE", ""}});
  EXPECT_EQ(quiet.exit_status, 0) << quiet.error_text;
  EXPECT_TRUE(quiet.trace.empty());
}

}  // namespace
