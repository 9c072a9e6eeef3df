#pragma once
// What a skin file holds, read without the platform's headers so that host tests can hand the
// reader any bytes at all. resources/tools/make_skins.py describes the format and writes the
// skins the program carries.
#include <cstddef>
#include <cstdint>
#include <string>

namespace skin {

enum class ColourRole {
    CaptionActiveLeft,
    CaptionActiveRight,
    CaptionInactiveLeft,
    CaptionInactiveRight,
    CaptionTextActive,
    CaptionTextInactive,
    Frame,
    Background,
    Text,
    ButtonFace,
    ButtonHot,
    ButtonPressed,
    ButtonText,
    ButtonBorder,
    FieldBackground,
    FieldText,
    FieldBorder,
    HeaderFace,
    HeaderText,
    Accent,
};
constexpr int kColourRoleCount = 20;

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct Skin {
    std::string name;
    Colour colours[kColourRoleCount];
    std::string fontFace;
    int fontHeight = 0;  // pixels
    int textWeight = 0;  // 100 to 900
    int captionWeight = 0;
    int cornerRadius = 0;  // of buttons, in pixels
    bool captionGradient = false;

    const Colour& operator[](ColourRole role) const { return colours[static_cast<int>(role)]; }
};

constexpr std::uint16_t kSkinFormatVersion = 1;

// Fills skin and returns true when bytes hold a valid skin; otherwise returns false and leaves
// skin as it was. Nothing outside bytes[0, length) is read, whatever the bytes claim.
bool ReadSkin(const unsigned char* bytes, std::size_t length, Skin* skin);

}  // namespace skin
