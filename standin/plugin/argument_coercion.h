// Turning whatever a caller packed into the value a method needs. Callers differ: one passes a
// handle as VT_I4, another as a double or as text, a script passes VT_BYREF variants; all mean
// the same number.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Each gives S_OK or the HRESULT of the failed conversion (DISP_E_TYPEMISMATCH,
// DISP_E_OVERFLOW), which Invoke hands back to the caller.
HRESULT CoerceToInt32(const VARIANT& argument, int32_t* value);
HRESULT CoerceToText(const VARIANT& argument, std::wstring* value);

// Window handles carry 32 significant bits on both widths. A caller may hand over the same
// handle sign-extended or as an unsigned 32-bit number; both name the same window.
HRESULT CoerceToWindowHandle(const VARIANT& argument, HWND* value);
