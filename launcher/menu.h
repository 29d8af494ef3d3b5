// The launcher's page: the demonstrations in their groups, one row each with
// its key letter, title and how to use it; a few lines on the marked one; the
// full-screen choice; which row or choice the pointer or a key picks.
#pragma once

#include <string_view>

inline constexpr int NoEntry = -1;

// The entry whose row holds drawing-area pixel (x, y), or NoEntry.
int entry_at(int x, int y);
// The entry a key letter stands for (a for the first, upper or lower case),
// or NoEntry.
int entry_for_key(char key);
char key_of(int entry);

// A span of the page, in pixels.
struct RowSpan {
  int top;
  int height;
};
RowSpan row_of(int entry);

// The lines on the marked entry: where the first starts, and the spacing.
inline constexpr int AboutLeft = 34;
inline constexpr int AboutTop = 478;
inline constexpr int AboutSpacing = 18;

// The full-screen choice: a box at the bottom right.
bool on_full_screen_choice(int x, int y);

// The whole page on the active page: the marked entry drawn on a band with
// its lines below the list, whether the window is full screen, and a line
// of status at the bottom (empty for none).
void draw_menu(int marked, std::string_view status, bool full_screen);
