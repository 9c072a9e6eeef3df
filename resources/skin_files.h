#pragma once
// The skins and the skin engine library that the program carries. Skin number n is
// SkinFiles[n - 1]; each is a file in the engine's own format, which only the engine reads.
#include <cstddef>

namespace resources {

struct CarriedFile {
    const unsigned char* bytes;
    std::size_t size;
};

constexpr int kSkinFileCount = 58;
extern const CarriedFile SkinFiles[kSkinFileCount];

// The engine library's image for the width the program is built for. The host build, which has
// no engine to carry, holds a small stand-in so that the code that places the library can be
// tested.
extern const CarriedFile SkinEngineImage;

}  // namespace resources
