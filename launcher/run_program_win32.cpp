// A demonstration as a process of its own, NAME.exe from the launcher's
// folder, started with CreateProcess and waited for. It ends with the
// launcher, however that ends.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "win32_text.h"

namespace {

std::string setting(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? utf8(value) : "";
}

bool starts_with_setting(std::wstring_view entry) {
  for (std::wstring_view name : {L"WINGRAPH_TRACE=", L"WINGRAPH_RECORD=", L"WINGRAPH_SCRIPT="})
    if (entry.size() >= name.size() && _wcsnicmp(entry.data(), name.data(), name.size()) == 0)
      return true;
  return false;
}

// The launcher's environment block with the program's own files in place
// of its: entries ended by a zero, the block by one more.
std::wstring child_environment(std::string_view name) {
  static int started = 0;
  ChildFiles files = child_files(name, ++started, setting(L"WINGRAPH_TRACE"),
                                 setting(L"WINGRAPH_RECORD"), setting(L"WINGRAPH_SCRIPT"));
  std::error_code error;
  if (!files.script.empty() && !std::filesystem::exists(wide(files.script), error))
    files.script.clear();
  std::wstring block;
  wchar_t* inherited = GetEnvironmentStringsW();
  for (const wchar_t* entry = inherited; *entry != L'\0'; entry += std::wcslen(entry) + 1)
    if (!starts_with_setting(entry)) block.append(entry).push_back(L'\0');
  FreeEnvironmentStringsW(inherited);
  auto add = [&](std::wstring_view setting_name, const std::string& value) {
    if (!value.empty()) block.append(setting_name).append(wide(value)).push_back(L'\0');
  };
  add(L"WINGRAPH_TRACE=", files.trace);
  add(L"WINGRAPH_RECORD=", files.record);
  add(L"WINGRAPH_SCRIPT=", files.script);
  block.push_back(L'\0');
  return block;
}

std::filesystem::path own_folder() {
  std::vector<wchar_t> path(MAX_PATH);
  DWORD length;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size())
    path.resize(2 * path.size());
  return std::filesystem::path(std::wstring(path.data(), length)).parent_path();
}

// A job that ends its processes when its last handle closes, which the
// system does when the launcher ends, for whatever reason.
HANDLE job_ending_with_the_launcher() {
  static const HANDLE job = [] {
    HANDLE made = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (made != nullptr)
      SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return made;
  }();
  return job;
}

// Starts NAME.exe from the launcher's folder with an environment block
// (nullptr: the launcher's own) and waits for it: empty, with its exit
// status, or why it could not be run.
std::string start_and_wait(std::string_view name, wchar_t* environment, DWORD& status) {
  std::string program(name);
  std::wstring path = (own_folder() / wide(program + ".exe")).wstring();
  std::wstring command_line = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // The program shares the launcher's console, so Ctrl+C there ends both.
  // Started held, so that it is in the job before it runs.
  if (!CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                      CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED, environment, nullptr, &startup,
                      &process))
    return program + " could not be started: " + system_message(GetLastError());
  if (HANDLE job = job_ending_with_the_launcher()) AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  const bool waited = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                      GetExitCodeProcess(process.hProcess, &status);
  const DWORD error = GetLastError();
  CloseHandle(process.hProcess);
  if (!waited) return program + " could not be waited for: " + system_message(error);
  return {};
}

}  // namespace

std::string run_program(std::string_view name) {
  std::wstring environment = child_environment(name);
  DWORD status = 0;
  if (std::string why = start_and_wait(name, environment.data(), status); !why.empty()) return why;
  if (status == 0) return {};
  return std::string(name) + " ended with status " + std::to_string(status);
}

// Windows has no exec: the program runs as a child, and its status becomes
// the launcher's.
std::string become_program(std::string_view name) {
  DWORD status = 0;
  std::string why = start_and_wait(name, nullptr, status);
  if (why.empty()) std::exit(static_cast<int>(status));
  return why;
}
