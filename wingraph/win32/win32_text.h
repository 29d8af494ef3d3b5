// Text between the program's UTF-8 and the wide strings of the Win32 calls,
// and the system's words for an error code.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

std::wstring wide(std::string_view text);
std::string utf8(std::wstring_view text);

// What the system says of a GetLastError code, without the line end and
// full stop it ends with, so that it can stand inside a sentence.
std::string system_message(DWORD code);

// The reason to add to a failure: " (what the system says of code)", or
// nothing when the code is no error (wine without a display fails to make a
// window without setting one, and "(Success)" would only confuse).
std::string system_reason(DWORD code);
