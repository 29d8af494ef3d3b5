// The launcher: a window listing the demonstrations in their groups. The
// pointer or a key chooses one; the launcher closes its window, the chosen
// program runs in a window of its own, and when it ends the launcher opens
// again. The window's state (maximised, full screen) carries over to the
// programs and back. Esc ends the launcher.
//   launcher [--fullscreen] [NAME]   full screen; NAME runs that program alone
//   launcher --list                  prints the names and titles
//   launcher --catalogue             prints what scripts need of each program
//   launcher --help                  says so
//   launcher --version               prints the version (as every program does)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue.h"
#include "demo_frame.h"
#include "menu.h"
#include "printable_excerpt.h"
#include "run_program.h"
#include "settle.h"

using frame::MouseState;
using frame::open_demo_window;
using frame::sample_mouse;

namespace {

constexpr char Escape = 27;
constexpr char Enter = 13;
constexpr char Tab = 9;

// The second codes of the extended keys the launcher uses.
constexpr unsigned char Up = 72, Down = 80, Left = 75, Right = 77, Home = 71, End = 79,
                        ShiftTab = 15, F11 = 133;

int entry_count() { return static_cast<int>(catalogue().size()); }

bool full_screen() {
  const char* state = std::getenv("WINGRAPH_WINDOW");
  return state != nullptr && std::string_view(state) == "fullscreen";
}

void open_launcher_window() {
  open_demo_window(launcher_entry().title);
  ExtendedKeys();
}

// What the user asked for in the launcher's window.
struct Choice {
  enum Kind { Entry, EntryByClick, FullScreen, Ended } kind;
  int entry = NoEntry;
};

// An extended key moves the mark (arrows, Home, End, Shift+Tab; Tab wraps
// around) or switches full screen (F11).
bool extended_key(unsigned char code, int& marked, Choice& choice) {
  const int last = entry_count() - 1;
  switch (code) {
    case Up:
    case Left:
      marked = marked > 0 ? marked - 1 : 0;
      break;
    case Down:
    case Right:
      marked = marked < last ? marked + 1 : last;
      break;
    case Home:
      marked = 0;
      break;
    case End:
      marked = last;
      break;
    case ShiftTab:
      marked = (marked + last) % entry_count();
      break;
    case F11:
      choice = {Choice::FullScreen};
      return true;
    default:
      break;
  }
  return false;
}

// What a key does: a letter chooses its entry, Enter or Space the marked one,
// Tab marks the next, Esc ends, an extended key as above; anything else is
// passed over.
bool key_choice(char key, int& marked, Choice& choice) {
  if (key == 0) return KeyPressed() && extended_key(ReadKey(), marked, choice);
  if (key == Escape)
    choice = {Choice::Ended};
  else if (key == Enter || key == ' ')
    choice = {Choice::Entry, marked};
  else if (int entry = entry_for_key(key); entry != NoEntry)
    choice = {Choice::Entry, entry};
  else if (key == Tab)
    marked = (marked + 1) % entry_count();
  return choice.kind != Choice::Entry || choice.entry != NoEntry;
}

// Polls until the user chooses, redrawing the page on the visible page when
// the mark moves. A press of the left button alone on a row chooses it, on
// the full-screen box switches full screen; the pointer moving onto a row
// marks it.
Choice wait_for_choice(int& marked, const std::string& status) {
  draw_menu(marked, status, full_screen());
  MouseState previous = sample_mouse();
  int previous_under = entry_at(previous.x, previous.y);
  for (;;) {
    MouseState mouse = sample_mouse();
    int under = entry_at(mouse.x, mouse.y);
    if (mouse.buttons == MouseLeft && previous.buttons != MouseLeft) {
      if (under != NoEntry) return {Choice::EntryByClick, under};
      if (on_full_screen_choice(mouse.x, mouse.y)) return {Choice::FullScreen};
    }
    previous = mouse;
    int was = marked;
    if (under != previous_under && under != NoEntry) marked = under;
    previous_under = under;
    if (KeyPressed()) {
      Choice choice{Choice::Entry};
      if (key_choice(ReadKey(), marked, choice)) return choice;
    }
    if (marked != was) draw_menu(marked, status, full_screen());
  }
}

void print_list() {
  for (const Demonstration& d : catalogue())
    std::printf("%.*s\t%.*s\n", static_cast<int>(d.name.size()), d.name.data(),
                static_cast<int>(d.title.size()), d.title.data());
}

// One line a program and a last one for the launcher itself.
void print_catalogue() {
  for (const Demonstration& d : catalogue()) std::printf("%s\n", catalogue_line(d).c_str());
  std::printf("%s\n", catalogue_line(launcher_entry()).c_str());
}

void print_help(std::string_view program_name) {
  const int length = static_cast<int>(program_name.size());
  std::printf(
      "Usage: %.*s [--fullscreen] [NAME]\n"
      "  Opens the launcher, or the demonstration NAME in its place; --fullscreen opens it full\n"
      "  screen.\n"
      "%.*s --list\n"
      "  Prints the demonstrations, one a line: name, tab, title.\n"
      "%.*s --catalogue\n"
      "  Prints the demonstrations and, last, the launcher, one a line of six tab-separated\n"
      "  fields: name, title, group, loop (drag, animation, key-steps, still, clicks, menu),\n"
      "  the key that ends it (any-key, esc) and the buttons that drag its points in turn\n"
      "  (left, right, middle, left+right, ..., comma-separated); \"-\" stands for nothing.\n"
      "%.*s --version\n"
      "  Prints the version; each demonstration answers --version too.\n",
      length, program_name.data(), length, program_name.data(), length, program_name.data(), length,
      program_name.data());
}

bool known(std::string_view name) {
  for (const Demonstration& d : catalogue())
    if (d.name == name) return true;
  return false;
}

// A setting of the environment, for the windows opened and the programs
// started afterwards.
void set_setting(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view program_name = argc > 0 ? std::string_view(argv[0]) : "launcher";
  // As the user typed it: without its folder, and on Windows its ".exe".
  program_name = program_name.substr(program_name.find_last_of("/\\") + 1);
  if (program_name.ends_with(".exe")) program_name.remove_suffix(4);
  if (argc == 2 && std::string_view(argv[1]) == "--list") {
    print_list();
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--catalogue") {
    print_catalogue();
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    print_help(program_name);
    return 0;
  }
  int next = 1;
  if (next < argc && std::string_view(argv[next]) == "--fullscreen") {
    set_setting("WINGRAPH_WINDOW", "fullscreen");
    ++next;
  }
  if (argc - next > 1 || (argc - next == 1 && !known(argv[next]))) {
    if (argc - next == 1 && argv[next][0] != '-')
      std::fprintf(stderr, "No demonstration is called '%s'; %.*s --list lists them.\n",
                   printable_excerpt(argv[next]).c_str(), static_cast<int>(program_name.size()),
                   program_name.data());
    else
      std::fprintf(
          stderr, "usage: %.*s [--fullscreen] [NAME] | --list | --catalogue | --help | --version\n",
          static_cast<int>(program_name.size()), program_name.data());
    return 2;
  }
  if (next < argc) {
    std::fprintf(stderr, "%s\n", become_program(argv[next]).c_str());
    return 1;
  }
  int marked = 0;
  std::string status;
  // What full screen gives back: the window as it was before (the window
  // reports its state as it closes), normal when it started full screen.
  std::string windowed = "normal";
  open_launcher_window();
  for (Choice choice; (choice = wait_for_choice(marked, status)).kind != Choice::Ended;) {
    if (choice.kind == Choice::FullScreen) {
      const bool was_full_screen = full_screen();
      CloseGraph();
      if (!was_full_screen) {
        const char* state = std::getenv("WINGRAPH_WINDOW");
        windowed = state != nullptr ? state : "normal";
      }
      set_setting("WINGRAPH_WINDOW", was_full_screen ? windowed.c_str() : "fullscreen");
      open_launcher_window();
      continue;
    }
    let_input_settle(choice.kind == Choice::EntryByClick ? AfterClickTurns : AfterKeyTurns);
    CloseGraph();
    marked = choice.entry;
    status = run_program(catalogue()[choice.entry].name);
    open_launcher_window();
    // The mark shows once the launcher takes input again.
    draw_menu(NoEntry, status, full_screen());
    let_input_settle(AfterProgramTurns);
  }
  CloseGraph();
}
