#pragma once
// The object of record index (from 1) of a snapshot of the records, or the empty reference when
// the snapshot has no such record or the record holds no object: either way there is nothing to
// call.
#include "app/target_windows.h"
#include "platform/gui_runtime.h"

inline gui::ObjectRef PluginOfRecord(const TargetWindowArray& records, int index) {
    const TargetWindow* record = TargetWindowAt(records, index);
    return record == nullptr ? 0 : record->Plugin;
}
