#include "app/app_globals.h"
#include "app/binding.h"
#include "app/handlers.h"
#include "app/main_window.h"
#include "app/target_windows.h"
#include "platform/gui_runtime.h"

// Rows past the records (picked since the last bind-all) were never bound: their status stays.
void OnUnbindAllClicked() {
    if (BindAllRunning()) {
        UnbindAllWhenBindAllEnds();
        return;
    }
    const int rows = gui::ListRowCount(超级列表框1);
    const int records = static_cast<int>(TargetWindowsSnapshot()->size());
    for (int index = 1; index <= rows && index <= records; ++index) {
        const bool unbound = UnbindTargetWindow(index);
        gui::SetListText(超级列表框1, index - 1, kListStatusColumn,
                         unbound ? "解绑成功" : "解绑失败");
    }
    HookInstance->RemoveKeyboardHook();
    HookInstance->RemoveMouseHook();
}
