/*
 * Polls held input, mouse buttons and queued keys each turn, discarding the keys, until enough
 * turns in a row see none.
 */
#include "settle.h"

#include "demo_frame.h"

using frame::sample_mouse;

void let_input_settle(int quiet_turns) {
  for (int quiet = 0; quiet < quiet_turns;) {
    bool busy = InputHeld();
    if ((sample_mouse().buttons & (MouseLeft | MouseRight | MouseMiddle)) != 0) busy = true;
    while (KeyPressed()) {
      ReadKey();
      busy = true;
    }
    // Any activity restarts the count from zero.
    quiet = busy ? 0 : quiet + 1;
    Delay(SettleTurnMs);
  }
}
