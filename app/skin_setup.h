#pragma once
// Skin set-up: the tool places the skin engine library it carries next to its program file and
// skins its own window with one of the skins it carries.
#include <cstdint>
#include <string>

#include "platform/types.h"

constexpr std::int32_t StartupSkinNumber = 44;
extern const char* const kSkinEngineFileName;  // "SkinH_EL.dll"

// The program's directory followed by "\SkinH_EL.dll".
std::string SkinEngineLibraryPath();

// Places the library if needed, then hands skin file `number` (1 to 58) to the engine; any other
// number hands it no skin.
void ApplyEmbeddedSkin(std::int32_t number);
// Writes the library next to the program file when no file of that name is there.
void ExtractSkinEngineLibrary();

// The engine's SkinH_AttachRes: skin bytes (or null), their length, a password text and three
// numbers, all 0 here. The bytes are valid only during the call.
using SkinAttachRoutine = std::int32_t(ORVANTA_CALLBACK*)(const unsigned char* bytes,
                                                          std::int32_t length, const char* password,
                                                          std::int32_t, std::int32_t, std::int32_t);
// The routine, bound at its first use; null when the library cannot be loaded from the program's
// directory or lacks the export, and then tried again at the next use.
SkinAttachRoutine BoundSkinAttach();
// Drops the binding, so that the next use binds again (a fresh desktop in tests).
void ForgetSkinEngineBinding();
