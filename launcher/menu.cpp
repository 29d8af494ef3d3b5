/*
 * Draws the launcher's page and says which row or box lies under a point. Row positions come from
 * one Layout, built from the catalogue on first use and shared by draw_menu, entry_at and row_of,
 * so hit tests match what is drawn. Letters follow the catalogue order in both entry_for_key and
 * key_of. draw_menu clears the device first, so each call redraws the whole page, the marked
 * entry's lines and the full-screen box included.
 */
#include "menu.h"

#include <string>
#include <vector>

#include "catalogue.h"
#include "demo_frame.h"
#include "demos_version.h"

namespace {

// Left and Right bound the rows both when drawn and in entry_at; Right is also the full-screen
// box's right edge and where the version ends.
constexpr int Left = 20;
constexpr int Right = 780;
constexpr int KeyX = 34;
constexpr int TitleX = 60;
constexpr int UsageX = 420;
constexpr int FirstRow = 66;
constexpr int HeadingHeight = 24;
constexpr int GroupGap = 6;
constexpr int RowHeight = 26;
constexpr int StatusX = 310;
constexpr int BottomLine = 564;
constexpr int ChoiceLeft = 610;
constexpr int ChoiceTop = 556;
constexpr int ChoiceBottom = 586;

constexpr std::int16_t Sans = ArialFont;
constexpr std::int16_t TopLeft = 0;
constexpr std::int16_t Centred = 1;
constexpr std::int16_t RightAligned = 2;

constexpr Colour Band = 0x283048;
constexpr Colour ChoiceOn = 0x285038;
constexpr Colour Heading = LightBlue;

std::int16_t pixels(int height) { return static_cast<std::int16_t>(height); }

// Font, size, justification and colour are set on every call, since each is shared drawing state;
// text always hangs from y.
void text(int x, int y, std::string_view s, int height, std::int16_t horizontal, Colour colour) {
  SetTextStyle(Sans, 0, pixels(height));
  SetTextJustify(horizontal, TopLeft);
  SetColor(colour);
  OutTextXY(x, y, s);
}

// Rows go down the page; a group starts with its heading, after a gap
// unless it is the first.
struct Layout {
  std::vector<int> entry_top;
  std::vector<int> heading_top;  // NoEntry where no heading comes first
  // Worked from the catalogue: the first heading at 66, its rows at 90, 116 and 142; the next
  // group's heading after the gap at 174, its first row at 198.
  Layout() {
    int y = FirstRow;
    auto entries = catalogue();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      bool starts_group = i == 0 || entries[i].group != entries[i - 1].group;
      if (starts_group && i > 0) y += GroupGap;
      // NoEntry marks a row without a heading of its own.
      heading_top.push_back(starts_group ? y : NoEntry);
      if (starts_group) y += HeadingHeight;
      entry_top.push_back(y);
      y += RowHeight;
    }
  }
};

const Layout& layout() {
  // Built once, on the first call.
  static const Layout the_layout;
  return the_layout;
}

void fill_box(int left, int top, int right, int bottom, Colour colour) {
  PointType corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  SetFillStyle(1, colour);
  // FillPoly outlines the box in the colour set here.
  SetColor(Heading);
  FillPoly(4, corners);
}

void draw_full_screen_choice(bool full_screen) {
  if (full_screen) {
    fill_box(ChoiceLeft, ChoiceTop, Right, ChoiceBottom, ChoiceOn);
  } else {
    SetColor(Heading);
    MoveTo(ChoiceLeft, ChoiceTop);
    LineTo(Right, ChoiceTop);
    LineTo(Right, ChoiceBottom);
    LineTo(ChoiceLeft, ChoiceBottom);
    LineTo(ChoiceLeft, ChoiceTop);
  }
  // The label sits at BottomLine, inside the box spanning 556 to 586, centred across it.
  text((ChoiceLeft + Right) / 2, BottomLine,
       full_screen ? "Full screen: on (F11)" : "Full screen (F11)", 14, Centred, White);
}

}  // namespace

int entry_at(int x, int y) {
  // A row holds y from its top up to but not including top + height; headings and gaps match no
  // row.
  if (x < Left || x > Right) return NoEntry;
  for (int i = 0; i < static_cast<int>(catalogue().size()); ++i) {
    RowSpan row = row_of(i);
    if (y >= row.top && y < row.top + row.height) return i;
  }
  return NoEntry;
}

// Lowercase or capital: with eleven entries, 'a' to 'k' and 'A' to 'K'.
int entry_for_key(char key) {
  int count = static_cast<int>(catalogue().size());
  for (char first : {'a', 'A'})
    if (key >= first && key < first + count) return key - first;
  return NoEntry;
}

char key_of(int entry) { return static_cast<char>('a' + entry); }

RowSpan row_of(int entry) { return {layout().entry_top[entry], RowHeight}; }

bool on_full_screen_choice(int x, int y) {
  // Edges count as inside, unlike the half-open rows of entry_at.
  return x >= ChoiceLeft && x <= Right && y >= ChoiceTop && y <= ChoiceBottom;
}

void draw_menu(int marked, std::string_view status, bool full_screen) {
  ClearDevice();
  text(400, 12, "DEMONSTRATII DE GEOMETRIE PLANA", 24, Centred, White);
  text(Right, 4, "version " + std::string(DemosVersion), 12, RightAligned, Gray);
  text(400, 42,
       "Click a demonstration or press its letter; arrows, Tab, Home, End and Enter work too. Esc "
       "ends.",
       14, Centred, LightGray);
  auto entries = catalogue();
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const Demonstration& d = entries[i];
    if (int heading = layout().heading_top[i]; heading != NoEntry)
      text(Left, heading + 4, d.group, 16, TopLeft, Heading);
    RowSpan row = row_of(i);
    // The band stops short of the row's edges, so bands never touch a neighbour's.
    if (i == marked) fill_box(Left, row.top + 2, Right, row.top + row.height - 3, Band);
    text(KeyX, row.top + 5, std::string(1, key_of(i)), 16, TopLeft, LightRed);
    text(TitleX, row.top + 5, d.title, 16, TopLeft, White);
    text(UsageX, row.top + 6, d.usage, 14, TopLeft, LightGray);
  }
  // With NoEntry neither band nor lines are drawn; any other value must be a valid index.
  if (marked != NoEntry) {
    SetColor(Heading);
    Line(Left, AboutTop - 6, Right, AboutTop - 6);
    for (int line = 0; line < static_cast<int>(entries[marked].about.size()); ++line)
      text(AboutLeft, AboutTop + line * AboutSpacing, entries[marked].about[line], 14, TopLeft,
           White);
  }
  draw_full_screen_choice(full_screen);
  // An empty status draws nothing; otherwise it is centred at StatusX in light red, drawn last.
  if (!status.empty()) text(StatusX, BottomLine, status, 14, Centred, LightRed);
}
