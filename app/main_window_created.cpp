#include "app/handlers.h"
#include "app/skin_setup.h"

void OnMainWindowCreated() {
    ApplyEmbeddedSkin(StartupSkinNumber);
}
