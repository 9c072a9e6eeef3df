// The methods the plug-in answers by name, with the kind of each argument, in call order.
#pragma once

#include <windows.h>

#include <cstddef>

enum class ArgumentKind { kWindowHandle, kInteger, kText };

enum class PluginMethod {
    kBindWindow = 1,
    kUnBindWindow,
    kMoveTo,
    kLeftDown,
    kLeftUp,
    kRightDown,
    kRightUp,
    kKeyDown,
    kKeyUp,
};

constexpr size_t kMaxMethodArguments = 5;

struct MethodDescription {
    PluginMethod method;
    const wchar_t* name;
    size_t argumentCount;
    ArgumentKind arguments[kMaxMethodArguments];
};

// Automation clients spell names in any case (VBScript, e-language and C callers differ), so the
// lookup ignores ASCII case. Null when there is no such method.
const MethodDescription* FindMethodByName(const wchar_t* name);
const MethodDescription* FindMethodById(DISPID id);

inline DISPID DispatchIdOf(PluginMethod method) {
    return static_cast<DISPID>(method);
}
