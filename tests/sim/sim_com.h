#pragma once
// The automation plug-in on the simulated desktop: a fake "dm.dmsoft" whose creation failures
// and method results a test sets, with live reference counts and a log of every COM call from
// every thread. Objects are numbered 1, 2, ... in the order made since Reset (by CreateObject or
// by NewObject), so a test can name the k-th object before it exists.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui_runtime.h"

namespace sim {

// The one ProgID registered on the simulated desktop; creating any other fails.
constexpr const char* kPluginProgId = "dm.dmsoft";

// The n-th creation from now fails (1: the next one). Each call adds one failing creation.
void FailObjectCreation(int n);
// Every creation fails until Reset, as if the plug-in were not registered.
void UnregisterPlugin();

// What a method gives, for every object or for one object (which wins); 0 when never set.
void SetMethodResult(const std::string& method, double result);
void SetMethodResult(gui::ObjectRef object, const std::string& method, double result);
// Runs inside every CallMethod on a live object, on the caller's thread, after the call is
// logged and before it returns; a test uses it to hold a call or to act in the middle of one.
void SetMethodHook(std::function<void(gui::ObjectRef object, const std::string& method)> hook);

// Every COM call from every thread, in the order made, one line each:
//   "CreateObject dm.dmsoft 3" (0 when it failed), "CopyObject 3", "ReleaseObject 3",
//   "CallMethod 3 MoveTo 110 45" (an empty text argument shows as "").
// Calls made on the thread that last ran Reset also go into Calls(), so that the order of a
// handler's platform calls can be checked without lines that workers add at their own pace.
std::vector<std::string> ObjectCalls();
std::vector<std::string> ObjectCallsStartingWith(const std::string& prefix);
// The calls from the first-th on (counting from 0), for a long test that reads the log as it
// grows.
std::vector<std::string> ObjectCallsFrom(std::size_t first);

// Objects made since Reset, and how many of them still have a reference.
int CreatedObjects();
int LiveObjects();
// Calls on an object whose references were all released, or that was never made: each is a
// use-after-release in a real process. Empty when every call was sound.
std::vector<std::string> ObjectViolations();

// Part of Reset: no objects, no failures, no results, no hook, an empty log.
void ResetObjects();

}  // namespace sim
