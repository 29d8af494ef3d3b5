// Clips: what the program shows, as an animated GIF for a slide.
//
// With WINGRAPH_CLIP=FILE.gif the whole run is recorded (docs/headless.md
// gives the settings); in a window, Shift+PrintScreen starts a clip in the
// pictures folder and stops it again. A clip takes the pictures shown at
// WINGRAPH_CLIP_RATE frames a second, each the picture on screen at that
// moment. Time is the display's: in a window the clock's; headless, where
// nothing waits, each picture shown (a flip, or a poll after drawing on the
// visible page) comes a refresh (1/60 s) after the one before at the
// earliest, as the window paces flips, and a Delay lasts what it asks.
#pragma once

#include <cstdint>
#include <string>

#include "page.h"

// The device was opened (InitGraph): starts the clip WINGRAPH_CLIP asks for,
// the first time, with the driver's clock (a window's) or the display's
// pacing (headless).
void start_clip(bool real_time);
// The visible page is on screen from now: a flip, the window opened, or a
// poll of a visible page that was drawn on.
void clip_shown(const Page& visible);
void clip_delay(std::uint32_t milliseconds);
// A colour the program draws in: it stays exact in every frame.
void clip_drawing_colour(Colour colour);
// Shift+PrintScreen: starts a clip of the window in the pictures folder, or
// ends the one running; says on stderr where it went. The clip's path when
// one was saved, else empty.
std::string toggle_window_clip(const Page& visible);
// The window closes: a clip Shift+PrintScreen started is saved. (In a web
// page the canvas stays, and with it the clip, until the page ends it.)
void end_window_clip();
// The program failed: the clip being written is removed.
void abandon_clip();
