// Faults around the programs, one row each, on the real programs under the
// headless driver: what messages show of input, the bounds of waits, scripts
// and pipes, files that appear only whole, recordings ended by a signal, and
// the launcher's program ending with it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/demo_run.h"
#include "support/png_image.h"

namespace {

namespace fs = std::filesystem;

std::string text_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int lines_of(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool plain(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == '\n' || (c >= 32 && c < 127); });
}

// A folder for shell runs, removed at the end.
struct Folder {
  fs::path dir;
  explicit Folder(const std::string& name)
      : dir(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Folder() {
    if (!testing::Test::HasFailure()) fs::remove_all(dir);
  }
  fs::path operator/(const std::string& name) const { return dir / name; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // Runs a bash command in the folder, with BIN set to the programs' folder
  // and H to the headless driver's settings; its exit status.
  int run(const std::string& command) const {
    const std::string line = "cd '" + dir.string() + "' && BIN='" + demo_binary("").string() +
                             "' H='WINGRAPH_DRIVER=headless WINGRAPH_SEED=1' bash -c '" + command +
                             "'";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

// One message line that starts with the program's name, has only plain
// characters and is short, whatever the input quoted.
void expect_one_short_line(const DemoRun& run, const std::string& program, const char* what) {
  EXPECT_EQ(lines_of(run.error_text), 1) << what << ": " << run.error_text.substr(0, 300);
  EXPECT_TRUE(plain(run.error_text)) << what;
  EXPECT_LT(run.error_text.size(), 600u) << what;
  EXPECT_EQ(run.error_text.rfind(program + ": ", 0), 0u) << what;
}

TEST(SessionFaults, MessagesShowInputEscapedAndCut) {
  const std::string long_value(10000, 'v'), megabyte(1 << 20, 'n');
  struct Case {
    const char* name;
    std::string script;
    std::map<std::string, std::string> env;
    std::string says;
  } cases[] = {
      {"a snap name with terminal escapes",
       "wait 1\nsnap /nonexistent/\x1b]0;pwned\x07x.png\nkey 32\n",
       {},
       "cannot write the snapshot /nonexistent/\\x1B]0;pwned\\x07x.png"},
      {"a 1 MB snap name", "wait 1\nsnap /nonexistent/" + megabyte + ".png\nkey 32\n", {}, "..."},
      {"a driver name with a line end",
       "key 32\n",
       {{"WINGRAPH_DRIVER", "window\n"}},
       "not 'window\\x0A'"},
      {"a 10 kB driver name", "key 32\n", {{"WINGRAPH_DRIVER", long_value}}, "vvv...vvv"},
      {"a 10 kB script path",
       "",
       {{"WINGRAPH_SCRIPT", "/nonexistent/" + long_value}},
       "cannot read the script /nonexistent/vvv"},
      {"a 10 kB trace path",
       "key 32\n",
       {{"WINGRAPH_TRACE", "/nonexistent/" + long_value}},
       "cannot write the trace file /nonexistent/vvv"},
      {"a 10 kB seed", "key 32\n", {{"WINGRAPH_SEED", long_value}}, "not 'vvv"},
      {"a NUL in a script word", std::string("ke\0y 32\n", 8), {}, "unknown word 'ke\\x00y'"},
  };
  for (const Case& c : cases) {
    const DemoRun run = run_demo("cross_product", c.script, c.env);
    EXPECT_EQ(run.exit_status, 2) << c.name << ": " << run.error_text.substr(0, 300);
    expect_one_short_line(run, "cross_product", c.name);
    EXPECT_NE(run.error_text.find(c.says), std::string::npos)
        << c.name << ": " << run.error_text.substr(0, 300);
  }
}

TEST(SessionFaults, TheLaunchersMessageShowsANameEscaped) {
  Folder folder("launcher-name");
  EXPECT_EQ(folder.run("$BIN/launcher \"$(printf \"\\033]0;pwned\\007x\")\" 2>err.txt"), 2);
  const std::string error = text_of(folder / "err.txt");
  EXPECT_TRUE(plain(error)) << error;
  EXPECT_EQ(lines_of(error), 1) << error;
  EXPECT_NE(error.find("No demonstration is called '\\x1B]0;pwned\\x07x'"), std::string::npos)
      << error;
}

TEST(SessionFaults, WaitsHaveALimitAndLongQuietTimesAreRecordedWithinIt) {
  const DemoRun too_long = run_demo("vector_angle", "wait 4294967296\nkey 27\n");
  EXPECT_EQ(too_long.exit_status, 2);
  EXPECT_NE(too_long.error_text.find("script.txt:1: wait needs a whole number of polls from 1 to "
                                     "216000"),
            std::string::npos)
      << too_long.error_text;
  expect_one_short_line(too_long, "vector_angle", "a wait beyond the limit");

  // The longest waits, twice: recorded as quiet polls, they come back as
  // lines within the limit, and the recording replays the run.
  Folder folder("long-waits");
  folder.write("in.txt", "wait 216000\nwait 216000\nwait 5\nkey 27\n");
  ASSERT_EQ(folder.run("env $H WINGRAPH_SCRIPT=in.txt WINGRAPH_RECORD=rec.txt "
                       "WINGRAPH_TRACE=first.txt $BIN/vector_angle"),
            0);
  const std::string recording = text_of(folder / "rec.txt");
  EXPECT_NE(recording.find("\nwait 216000\nwait 216000\nwait "), std::string::npos) << recording;
  EXPECT_EQ(folder.run("env $H WINGRAPH_SCRIPT=rec.txt WINGRAPH_TRACE=again.txt $BIN/vector_angle"),
            0);
  EXPECT_EQ(text_of(folder / "first.txt"), text_of(folder / "again.txt"));
}

// A reader that has gone: the program says so and ends with status 2, not by
// SIGPIPE (141) without a word.
TEST(SessionFaults, AClosedPipeIsStatusTwoWithOneLine) {
  Folder folder("closed-pipe");
  folder.write("long.txt", "mouse 100 100 1\nwait 100000\nwait 100000\nkey 27\n");
  folder.write("drag.txt", [] {
    std::string script;
    for (int i = 0; i < 20000; ++i)
      script += "mouse " + std::to_string(100 + i % 500) + " 200 1\nmouse 300 300 0\n";
    return script + "key 27\n";
  }());
  folder.write("snap.txt", "wait 100000\nsnap /dev/stdout\nkey 27\n");
  // A trace or recording is read for a while, a snapshot not at all.
  struct Case {
    const char* name;
    std::string command, reader, says;
  } cases[] = {
      {"a trace", "env $H WINGRAPH_SCRIPT=long.txt WINGRAPH_TRACE=/dev/stdout $BIN/vector_angle",
       "head -1", "cannot write the trace file /dev/stdout: Broken pipe"},
      {"a recording",
       "env $H WINGRAPH_SCRIPT=drag.txt WINGRAPH_RECORD=/dev/stdout $BIN/cross_product", "head -1",
       "cannot write the recording /dev/stdout: Broken pipe"},
      {"a snap", "env $H WINGRAPH_SCRIPT=snap.txt $BIN/vector_angle", "true",
       "snap.txt:2: cannot write the snapshot /dev/stdout"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        folder.run(c.command + " 2>err.txt | " + c.reader + " >/dev/null; exit ${PIPESTATUS[0]}"),
        2)
        << c.name;
    const std::string error = text_of(folder / "err.txt");
    EXPECT_EQ(lines_of(error), 1) << c.name << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  // A pipe that is read to its end is fine.
  EXPECT_EQ(folder.run("env $H WINGRAPH_SCRIPT=long.txt WINGRAPH_TRACE=/dev/stdout "
                       "$BIN/vector_angle | wc -l >count.txt; exit ${PIPESTATUS[0]}"),
            0);
  EXPECT_GT(std::stoi(text_of(folder / "count.txt")), 100000);
}

// The resident size of a run with a long script, against one with a short
// script in the same program: the script is read as it is used.
TEST(SessionFaults, ALongScriptTakesLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: no measure of the script's";
#endif
  Folder folder("script-memory");
  std::string long_script;
  while (long_script.size() < (8u << 20) - 16) long_script += "key 1\n";
  folder.write("long.txt", long_script + "key 27\n");
  folder.write("short.txt", "key 1\nkey 27\n");
  const auto peak_kib = [&](const char* script) {
    EXPECT_EQ(folder.run(std::string("/usr/bin/time -f %M -o peak.txt env $H WINGRAPH_SCRIPT=") +
                         script + " $BIN/vector_angle"),
              0)
        << script;
    return std::stol(text_of(folder / "peak.txt"));
  };
  const long short_peak = peak_kib("short.txt"), long_peak = peak_kib("long.txt");
  std::printf("peak resident size: %ld KiB with an 8 MiB script, %ld KiB with a short one\n",
              long_peak, short_peak);
  EXPECT_LT(long_peak, short_peak + 4096) << "an 8 MiB script is held in memory";
}

TEST(SessionFaults, FilesAppearOnlyWhole) {
  Folder folder("whole-files");
  folder.write("snap.txt", "wait 1\nsnap a.png\nkey 27\n");
  folder.write("long.txt", "mouse 100 100 1\nwait 200000\nkey 27\n");
  std::string drag;
  for (int i = 0; i < 20000; ++i) drag += "mouse " + std::to_string(100 + i % 500) + " 200 1\n";
  folder.write("drag.txt", drag + "key 27\n");
  // A file size limit stands in for a full disk (ulimit -f counts KiB).
  EXPECT_EQ(folder.run("ulimit -f 2; env $H WINGRAPH_SCRIPT=snap.txt $BIN/vector_angle "
                       "2>snap-err.txt"),
            2);
  EXPECT_NE(text_of(folder / "snap-err.txt").find("snap.txt:2: cannot write the snapshot a.png"),
            std::string::npos)
      << text_of(folder / "snap-err.txt");
  EXPECT_EQ(folder.run("ulimit -f 64; env $H WINGRAPH_SCRIPT=long.txt WINGRAPH_TRACE=trace.txt "
                       "$BIN/vector_angle 2>trace-err.txt"),
            2);
  EXPECT_NE(text_of(folder / "trace-err.txt").find("cannot write the trace file trace.txt"),
            std::string::npos)
      << text_of(folder / "trace-err.txt");
  const std::string trace = text_of(folder / "trace.txt");
  EXPECT_GT(trace.size(), 32768u);
  EXPECT_EQ(trace.back(), '\n') << "the trace ends mid-line";
  // A recording that the disk cuts is not left at all.
  EXPECT_EQ(folder.run("ulimit -f 64; env $H WINGRAPH_SCRIPT=drag.txt WINGRAPH_RECORD=rec.txt "
                       "$BIN/cross_product 2>rec-err.txt"),
            2);
  EXPECT_NE(text_of(folder / "rec-err.txt").find("cannot write the recording rec.txt"),
            std::string::npos)
      << text_of(folder / "rec-err.txt");
  EXPECT_FALSE(fs::exists(folder / "rec.txt"));
  EXPECT_FALSE(fs::exists(folder / "a.png")) << "a cut snapshot stays";
  for (const auto& entry : fs::directory_iterator(folder.dir))
    EXPECT_NE(entry.path().extension(), ".part") << "a temporary file stays: " << entry.path();
}

TEST(SessionFaults, FifosAndSharedFilesAreRefusedAtTheStart) {
  Folder folder("fifos");
  folder.write("s.txt", "key 27\n");
  ASSERT_EQ(folder.run("mkfifo fifo silent && ln -s s.txt link.txt"), 0);
  struct Case {
    const char* name;
    std::string command, says;
  } cases[] = {
      {"a trace FIFO nobody reads", "WINGRAPH_SCRIPT=s.txt WINGRAPH_TRACE=fifo",
       "cannot write the trace file fifo: it is no regular file, terminal, or pipe"},
      {"a recording FIFO nobody reads", "WINGRAPH_SCRIPT=s.txt WINGRAPH_RECORD=fifo",
       "cannot write the recording fifo: it is no regular file, terminal, or pipe"},
      {"a device as the trace", "WINGRAPH_SCRIPT=s.txt WINGRAPH_TRACE=/dev/zero",
       "cannot write the trace file /dev/zero: it is no regular file"},
      {"the trace on the script", "WINGRAPH_SCRIPT=s.txt WINGRAPH_TRACE=s.txt",
       "WINGRAPH_SCRIPT and WINGRAPH_TRACE name one file, s.txt"},
      {"the recording on the script through a link",
       "WINGRAPH_SCRIPT=s.txt WINGRAPH_RECORD=link.txt",
       "WINGRAPH_SCRIPT and WINGRAPH_RECORD name one file, link.txt"},
      {"the clip on the script", "WINGRAPH_SCRIPT=s.txt WINGRAPH_CLIP=./s.txt",
       "WINGRAPH_SCRIPT and WINGRAPH_CLIP name one file, ./s.txt"},
      {"the trace and the recording in one file",
       "WINGRAPH_SCRIPT=s.txt WINGRAPH_TRACE=both.txt WINGRAPH_RECORD=./both.txt",
       "WINGRAPH_TRACE and WINGRAPH_RECORD name one file"},
      {"a script FIFO with no writer", "WINGRAPH_SCRIPT=fifo",
       "the script fifo sent nothing for 10 s"},
      {"a script FIFO whose writer stays silent", "WINGRAPH_SCRIPT=silent",
       "the script silent sent nothing for 10 s"},
  };
  std::ofstream(folder / "both.txt") << "old\n";
  // The FIFO rows wait their 10 s side by side; the writer that stays silent
  // holds its FIFO open meanwhile.
  std::string command = "sleep 30 >silent & writer=$!; runs=; ";
  for (std::size_t i = 0; i < std::size(cases); ++i)
    command += "(timeout 20 env $H " + cases[i].command + " $BIN/vector_angle 2>err" +
               std::to_string(i) + ".txt; echo $? >status" + std::to_string(i) +
               ".txt) & runs=\"$runs $!\"; ";
  command += "wait $runs; kill $writer";
  folder.run(command);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string error = text_of(folder / ("err" + std::to_string(i) + ".txt"));
    EXPECT_EQ(text_of(folder / ("status" + std::to_string(i) + ".txt")), "2\n")
        << cases[i].name << ": " << error;
    EXPECT_EQ(lines_of(error), 1) << cases[i].name << ": " << error;
    EXPECT_NE(error.find(cases[i].says), std::string::npos) << cases[i].name << ": " << error;
  }
  EXPECT_EQ(text_of(folder / "s.txt"), "key 27\n") << "the script was written on";
  EXPECT_EQ(text_of(folder / "both.txt"), "old\n") << "the shared file was written on";
  // A script from a pipe the caller made is read whole, and a trace to one
  // is written.
  EXPECT_EQ(folder.run("printf \"wait 3\\nkey 27\\n\" | env $H WINGRAPH_SCRIPT=/dev/stdin "
                       "WINGRAPH_TRACE=/dev/stdout $BIN/vector_angle | grep -c \"KeyPressed -> 1\" "
                       ">count.txt"),
            0);
  EXPECT_EQ(text_of(folder / "count.txt"), "1\n");
}

}  // namespace

namespace {

// A drag of P2 in cross_product, then a long quiet time in which a signal
// comes.
std::string drag_then_quiet() {
  std::string script = "mouse 679 150 0\nwait 1\nmouse 679 150 1\nwait 1\n";
  for (int x = 679; x > 300; --x) script += "mouse " + std::to_string(x) + " 267 1\nwait 1\n";
  script += "mouse 300 267 0\nwait 1\n";
  for (int i = 0; i < 100; ++i) script += "wait 216000\n";
  return script + "key 32\n";
}

}  // namespace

// A recording ended by Ctrl+C, a termination request or a hang-up has whole
// lines up to the last poll, under its own name; replayed, it makes the same
// calls, line for line, as the run did up to then.
TEST(SessionFaults, ARecordingEndedByASignalReplaysUpToThen) {
  Folder folder("signalled-recording");
  folder.write("drag.txt", drag_then_quiet());
  for (const std::string signal : {"TERM", "INT", "HUP"}) {
    const std::string rec = signal + ".rec", first = signal + ".trace",
                      again = signal + "-replay.trace";
    // Ctrl+C comes to a program started by an interactive shell with SIGINT
    // at its default; set -m gives it that here.
    EXPECT_EQ(folder.run("set -m; env $H WINGRAPH_SCRIPT=drag.txt WINGRAPH_RECORD=" + rec +
                         " WINGRAPH_TRACE=" + first + " $BIN/cross_product & sleep 1; kill -" +
                         signal + " $!; wait $!; ls *.part 2>/dev/null | wc -l | grep -qx 0"),
              0)
        << signal << ": a temporary file stays";
    const std::string recording = text_of(folder / rec);
    ASSERT_FALSE(recording.empty()) << signal;
    EXPECT_EQ(recording.back(), '\n') << signal;
    EXPECT_NE(recording.find("mouse 300 267 0\n"), std::string::npos) << signal;
    EXPECT_EQ(folder.run("env $H WINGRAPH_SCRIPT=" + rec + " WINGRAPH_TRACE=" + again +
                         " $BIN/cross_product 2>/dev/null"),
              3)
        << signal << ": the replay does not run to the recording's end";
    // The signal may come between a poll and its trace line: then the
    // replay goes on to the end of that frame.
    const std::string run = text_of(folder / first), replay = text_of(folder / again);
    const std::size_t common = std::min(run.size(), replay.size());
    EXPECT_GT(common, 1000000u) << signal;
    EXPECT_LT(std::max(run.size(), replay.size()) - common, 4096u) << signal;
    const auto differ = std::mismatch(run.begin(), run.begin() + common, replay.begin());
    EXPECT_EQ(differ.first - run.begin(), static_cast<std::ptrdiff_t>(common))
        << signal << ": the replay's calls differ from the run's from byte "
        << differ.first - run.begin();
  }
}

// The program that the launcher started ends with it, whatever ends the
// launcher: a signal to it alone, or its crash.
TEST(SessionFaults, TheLaunchersProgramEndsWithIt) {
  Folder folder("launcher-ends");
  fs::copy_file(demo_binary("launcher"), folder / "launcher");
  fs::copy_file(demo_binary("cross_product"), folder / "cross_product");
  folder.write("launcher.txt", "key 97\nwait 1000\nkey 27\n");
  std::string quiet;
  for (int i = 0; i < 100; ++i) quiet += "wait 216000\n";
  folder.write("launcher.txt.1.cross_product", quiet + "key 32\n");
  for (const std::string signal : {"TERM", "INT", "HUP", "SEGV", "KILL"}) {
    EXPECT_EQ(folder.run("set -m; env $H WINGRAPH_SCRIPT=launcher.txt WINGRAPH_TRACE=t.txt "
                         "./launcher 2>/dev/null & launcher=$!; "
                         "for i in $(seq 50); do program=$(pgrep -P $launcher); "
                         "[ -n \"$program\" ] && break; sleep 0.1; done; "
                         "[ -n \"$program\" ] || exit 10; sleep 0.3; kill -" +
                         signal +
                         " $launcher; wait $launcher; "
                         "for i in $(seq 50); do kill -0 $program 2>/dev/null || exit 0; "
                         "sleep 0.1; done; kill -KILL $program; exit 11"),
              0)
        << signal << " (10: no program started, 11: the program stayed)";
    // Its trace was written to its last call, as on a termination request.
    const std::string trace = text_of(folder / "t.txt.1.cross_product");
    EXPECT_GT(trace.size(), 1000u) << signal;
    EXPECT_EQ(trace.back(), '\n') << signal;
  }
}
