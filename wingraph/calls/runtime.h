// The run time's random numbers: a small generator of our own, so that a
// seed gives the same numbers everywhere, and the scripted values that a
// headless run puts in front of it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "script.h"

// The next value of a script's random lines, or none when they have run out.
using ScriptValues = std::function<std::optional<ScriptValue>()>;

// Random takes these first, in order; a value must be below the n it is
// taken for, or the run ends naming the script line.
void take_random_values_from(ScriptValues values, std::string script_name);

// Ends the run with status 2 when WINGRAPH_SEED is set and not a whole
// number from 0 up, so that every program refuses it at its start.
void check_seed_setting();
