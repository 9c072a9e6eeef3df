#pragma once
// The process and its access token on the simulated desktop. The routines log as
// "GetCurrentProcessId", "OpenProcess <access> <inherit> <pid>", "OpenProcessToken <process>
// <access>", "LookupPrivilegeValueA NULL <name>", "AdjustTokenPrivileges <token> <disable>
// <count> <luid low> <attributes> <buffer length>" and "CloseHandle <handle>".
#include <string>

namespace sim {

// The simulated process's id.
constexpr unsigned kProcessId = 4242;

// The routine of that name ("OpenProcess", "OpenProcessToken", "LookupPrivilegeValueA",
// "AdjustTokenPrivileges") fails from now until Reset.
void FailProcessRoutine(const std::string& routine);

// Part of Reset.
void ResetProcess();

}  // namespace sim
