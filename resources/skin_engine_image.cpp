#include "resources/skin_engine_image.h"
#include "resources/skin_files.h"

namespace resources {

const CarriedFile SkinEngineImage = {kSkinEngineImageBytes, kSkinEngineImageSize};

}  // namespace resources
