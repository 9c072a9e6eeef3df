#include <windows.h>

#include <objbase.h>
#include <unknwn.h>

#include "platform/gui_runtime.h"

namespace gui {

void ReleaseObject(ObjectRef& object) {
    if (object == 0)
        return;
    reinterpret_cast<IUnknown*>(object)->Release();
    object = 0;
}

}  // namespace gui
