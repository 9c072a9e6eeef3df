#pragma once
// The main window 窗口 and its controls.
#include "platform/window_description.h"

enum 控件 : gui::ControlId {
    窗口 = 1,
    超级列表框1,
    编辑框句柄,
    按钮1,
    标签5,
    标签1,
    编辑框1,
    标签2,
    编辑框2,
    标签3,
    组合框1,
    标签4,
    组合框2,
    图片框1,
    按钮4,
    按钮2,
    按钮5,
    按钮3,
    时钟2,
};

// The address shown in the caption and in 标签5.
extern const char* const kWebAddress;

gui::WindowDescription MainWindowDescription();
