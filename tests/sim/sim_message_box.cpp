// Message boxes on the simulated desktop: logged as "MessageBox <style> <text>", answered at once
// with the first button.
#include <string>

#include "platform/gui_runtime.h"
#include "tests/sim/sim_state.h"

namespace gui {

int ShowMessageBox(const std::string& text, int style) {
    sim::Log("MessageBox " + std::to_string(style) + " " + text);
    return 1;
}

}  // namespace gui
