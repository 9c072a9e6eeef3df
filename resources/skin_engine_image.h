#pragma once
// The skin engine library's bytes, embedded at build time (see CMakeLists.txt beside this file).
#include <cstddef>

namespace resources {

extern const unsigned char kSkinEngineImageBytes[];
extern const std::size_t kSkinEngineImageSize;

}  // namespace resources
