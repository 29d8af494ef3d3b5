// Recording a session: with WINGRAPH_RECORD set, the input of every input
// check (GetMouseX, KeyPressed, ReadKey), every value of Random and every
// answer of InputHeld go to that file as a script for the headless driver,
// which replays the session call for call.
#pragma once

#include <cstdint>

#include "input.h"

// Opens the recording on the first call (when asked for) and follows input.
void start_recording(Input& input);
// An input check has taken what arrived.
void record_input_check();
void record_random(std::int32_t value);
void record_held(bool held);
void flush_recording();
// Writes what is held, the polls since the last input included, so that the
// file holds the session up to now (the web page shares it from there).
void record_so_far();
// Closes the recording: the next window opened starts it afresh,
// WINGRAPH_RECORD read again (the web page records each run on its own).
void restart_recording();
// Writes what is still held, at the end of the program.
void finish_recording();
