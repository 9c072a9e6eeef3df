#include "app/handlers.h"

// Handlers whose features are not built yet. Each is bound to its event already, so that the
// window behaves the same once its body lands; until then the event does nothing.

void OnMainWindowCreated() {}
