// Where input for a bound window goes: to the window a user's own input would reach inside it.
#pragma once

#include <windows.h>

struct MouseDestination {
    HWND window;
    POINT clientPoint;
};

// The deepest visible child of root under the screen point, or root itself where no child
// covers it (the frame and caption included); the point in that window's client coordinates.
MouseDestination MouseDestinationAt(HWND root, POINT screenPoint);

// The focus window of root's thread when it lies inside root (or is root), else root: keys go
// to the edit box of an editor, not to its frame.
HWND KeyboardDestinationOf(HWND root);
