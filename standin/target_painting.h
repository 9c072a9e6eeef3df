// Draws what a stand-in target has received into its client area, on white as before: the
// pointer's trail with a cross at its latest point, a filled dot per left press, a ring per
// right press, and the latest keys along the bottom.
#pragma once

#include <windows.h>

#include "target_sightings.h"

// Answers WM_PAINT: paints the whole client area at once from an off-screen copy, so that a
// window repainted at every pointer move does not flicker.
void PaintTargetSightings(HWND hwnd, const TargetSightings& sightings);
