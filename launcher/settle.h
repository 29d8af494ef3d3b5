// Input that chose a program, or that was meant for the program that has
// just ended, must not reach the next window: the second click of a double
// click, the repeats of a held key, a second Esc. Before the launcher's
// window closes for a program, and when it opens again after one, every key
// and press is taken and dropped until the hands have left the keys and
// buttons and nothing new has come for a number of quiet turns.
#pragma once

// A turn: the mouse sampled, the keys taken, then a pause of this long. Time
// is counted in turns, so a headless run sees the same calls as a window.
inline constexpr int SettleTurnMs = 10;
// After a choice by key: the key has only to be let go.
inline constexpr int AfterKeyTurns = 2;
// After a choice by click: longer than a double click takes (the choice is
// made at the first press; Windows allows 500 ms to the second by default).
inline constexpr int AfterClickTurns = 60;
// When the launcher comes back: longer than a second Esc or click meant for
// the program that ended takes to follow the first.
inline constexpr int AfterProgramTurns = 60;

// Returns once quiet_turns turns in a row have found nothing held and
// nothing new (pointer motion aside).
void let_input_settle(int quiet_turns);
