#include "app/main_window.h"

#include "app/handlers.h"
#include "resources/picker_cursor.h"

using gui::ControlAt;
using gui::ControlDescription;
using gui::ControlKind;
using gui::EventKind;

const char* const kWebAddress = "https://orvanta.example.com";

namespace {

constexpr int kProgramIconResource = 1;

}  // namespace

gui::WindowDescription MainWindowDescription() {
    gui::WindowDescription window;
    window.id = 窗口;
    window.caption = std::string("Orvanta——") + kWebAddress;
    window.left = 50;
    window.top = 50;
    window.width = 380;
    window.height = 205;
    window.iconResource = kProgramIconResource;

    // The list view comes before 编辑框句柄 so that it covers the edit box, which only keeps the
    // picker's last reading and is not meant to be seen.
    ControlDescription list = ControlAt(超级列表框1, ControlKind::ListView, 0, 0, 204, 152);
    list.columns = {{"窗口句柄", 100}, {"是否绑定", 100}};
    ControlDescription mouseModes = ControlAt(组合框1, ControlKind::ComboBox, 265, 51, 95, 20);
    mouseModes.items = {"windows", "windows1", "windows2", "dx", "dx2"};
    ControlDescription keyboardModes = ControlAt(组合框2, ControlKind::ComboBox, 265, 73, 95, 20);
    keyboardModes.items = {"windows", "dx"};
    ControlDescription picker = ControlAt(图片框1, ControlKind::PictureBox, 321, 4, 32, 32);
    picker.picture = resources::kPickerCursor;
    picker.pictureSize = resources::kPickerCursorSize;
    ControlDescription timer = ControlAt(时钟2, ControlKind::Timer, 0, 0, 0, 0);
    timer.timerPeriod = 0;

    window.controls = {
        list,
        ControlAt(编辑框句柄, ControlKind::Edit, 0, 0, 80, 20),
        ControlAt(按钮1, ControlKind::Button, 3, 152, 56, 24, "删除"),
        ControlAt(标签5, ControlKind::Label, 72, 152, 296, 24,
                  (std::string("更多资讯访问:") + kWebAddress).c_str()),
        ControlAt(标签1, ControlKind::Label, 208, 0, 32, 24, "X偏移"),
        ControlAt(编辑框1, ControlKind::Edit, 250, 2, 54, 20),
        ControlAt(标签2, ControlKind::Label, 208, 24, 32, 24, "Y偏移"),
        ControlAt(编辑框2, ControlKind::Edit, 250, 26, 54, 20),
        ControlAt(标签3, ControlKind::Label, 208, 48, 56, 24, "鼠标模式"),
        mouseModes,
        ControlAt(标签4, ControlKind::Label, 209, 72, 56, 24, "键盘模式"),
        keyboardModes,
        picker,
        ControlAt(按钮4, ControlKind::Button, 219, 104, 69, 24, "全体绑定"),
        ControlAt(按钮2, ControlKind::Button, 288, 104, 69, 24, "鼠标同步"),
        ControlAt(按钮5, ControlKind::Button, 219, 128, 69, 24, "全体解除"),
        ControlAt(按钮3, ControlKind::Button, 288, 128, 69, 24, "键盘同步"),
        timer,
    };

    window.events = {
        {窗口, EventKind::Created, OnMainWindowCreated},
        {按钮1, EventKind::Clicked, OnDeleteClicked},
        {图片框1, EventKind::LeftButtonDown, OnPickerButtonDown},
        {图片框1, EventKind::LeftButtonUp, OnPickerButtonUp},
        {图片框1, EventKind::CaptureLost, OnPickerCaptureLost},
        {时钟2, EventKind::Timer, OnPickerTimer},
        {按钮4, EventKind::Clicked, OnBindAllClicked},
        {按钮5, EventKind::Clicked, OnUnbindAllClicked},
        {按钮2, EventKind::Clicked, OnMouseSyncClicked},
        {按钮3, EventKind::Clicked, OnKeyboardSyncClicked},
    };
    return window;
}
