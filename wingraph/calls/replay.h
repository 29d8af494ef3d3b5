// Replaying a shared session before live input: with WINGRAPH_REPLAY naming
// a recorded script (the web page's share link, ./demo --open), the program
// takes its input from the script until the script has run out, then from
// the driver, so that the person carries on from the picture the session
// left. Nothing is shown and nothing waits while the script plays: the
// first picture shown is the one the session ended with.
#pragma once

#include <memory>

#include "driver.h"

// live itself, or live behind the replay of WINGRAPH_REPLAY's script. The
// run ends with status 2 when that script cannot be read or is not a
// session (snap lines, a malformed line).
std::unique_ptr<Driver> replaying_first(std::unique_ptr<Driver> live);
