#pragma once
// The handlers that the main window's events run.

void OnMainWindowCreated();
void OnDeleteClicked();
void OnPickerButtonDown();
void OnPickerButtonUp();
void OnPickerCaptureLost();
void OnPickerTimer();
void OnBindAllClicked();
void OnUnbindAllClicked();
void OnMouseSyncClicked();
void OnKeyboardSyncClicked();
