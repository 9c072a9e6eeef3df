// The main window as the application describes it: every control's place, size and text, and the
// handler behind every event.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/handlers.h"
#include "app/main_window.h"
#include "resources/picker_cursor.h"

using gui::ControlKind;
using gui::EventKind;
using ::testing::ElementsAre;

namespace {

const gui::ControlDescription* Find(const gui::WindowDescription& window, gui::ControlId id) {
    for (const gui::ControlDescription& control : window.controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

struct ExpectedControl {
    gui::ControlId id;
    ControlKind kind;
    int left, top, width, height;
    std::string text;
};

TEST(MainWindow, Window_HasCaptionPlaceSizeAndIcon) {
    const gui::WindowDescription window = MainWindowDescription();

    EXPECT_EQ(window.caption, std::string("Orvanta——") + kWebAddress);
    EXPECT_NE(std::string(kWebAddress).find(".example.com"), std::string::npos)
        << "a reserved example domain";
    EXPECT_EQ(window.left, 50);
    EXPECT_EQ(window.top, 50);
    EXPECT_EQ(window.width, 380);
    EXPECT_EQ(window.height, 205);
    EXPECT_NE(window.iconResource, 0);
}

TEST(MainWindow, Controls_StandAtTheirPlacesWithTheirTexts) {
    const ExpectedControl expected[] = {
        {超级列表框1, ControlKind::ListView, 0, 0, 204, 152, ""},
        {编辑框句柄, ControlKind::Edit, 0, 0, 80, 20, ""},
        {按钮1, ControlKind::Button, 3, 152, 56, 24, "删除"},
        {标签5, ControlKind::Label, 72, 152, 296, 24, std::string("更多资讯访问:") + kWebAddress},
        {标签1, ControlKind::Label, 208, 0, 32, 24, "X偏移"},
        {编辑框1, ControlKind::Edit, 250, 2, 54, 20, ""},
        {标签2, ControlKind::Label, 208, 24, 32, 24, "Y偏移"},
        {编辑框2, ControlKind::Edit, 250, 26, 54, 20, ""},
        {标签3, ControlKind::Label, 208, 48, 56, 24, "鼠标模式"},
        {组合框1, ControlKind::ComboBox, 265, 51, 95, 20, ""},
        {标签4, ControlKind::Label, 209, 72, 56, 24, "键盘模式"},
        {组合框2, ControlKind::ComboBox, 265, 73, 95, 20, ""},
        {图片框1, ControlKind::PictureBox, 321, 4, 32, 32, ""},
        {按钮4, ControlKind::Button, 219, 104, 69, 24, "全体绑定"},
        {按钮2, ControlKind::Button, 288, 104, 69, 24, "鼠标同步"},
        {按钮5, ControlKind::Button, 219, 128, 69, 24, "全体解除"},
        {按钮3, ControlKind::Button, 288, 128, 69, 24, "键盘同步"},
    };
    const gui::WindowDescription window = MainWindowDescription();
    ASSERT_EQ(window.controls.size(), std::size(expected) + 1) << "17 controls and the timer";

    for (const ExpectedControl& want : expected) {
        const gui::ControlDescription* control = Find(window, want.id);
        ASSERT_NE(control, nullptr) << want.id;
        EXPECT_EQ(control->kind, want.kind) << want.id;
        EXPECT_EQ(control->left, want.left) << want.id;
        EXPECT_EQ(control->top, want.top) << want.id;
        EXPECT_EQ(control->width, want.width) << want.id;
        EXPECT_EQ(control->height, want.height) << want.id;
        EXPECT_EQ(control->text, want.text) << want.id;
    }
}

TEST(MainWindow, ListView_TwoColumnsAndItCoversTheHandleBox) {
    const gui::WindowDescription window = MainWindowDescription();
    const gui::ControlDescription* list = Find(window, 超级列表框1);
    ASSERT_NE(list, nullptr);

    ASSERT_EQ(list->columns.size(), 2u);
    EXPECT_EQ(list->columns[0].title, "窗口句柄");
    EXPECT_EQ(list->columns[0].width, 100);
    EXPECT_EQ(list->columns[1].title, "是否绑定");
    EXPECT_EQ(list->columns[1].width, 100);
    // Earlier in the z-order means above.
    EXPECT_LT(list - window.controls.data(), Find(window, 编辑框句柄) - window.controls.data());
}

TEST(MainWindow, ComboBoxes_ItemsInOrder) {
    const gui::WindowDescription window = MainWindowDescription();

    EXPECT_THAT(Find(window, 组合框1)->items,
                ElementsAre("windows", "windows1", "windows2", "dx", "dx2"));
    EXPECT_THAT(Find(window, 组合框2)->items, ElementsAre("windows", "dx"));
}

TEST(MainWindow, PickerAndTimer_PictureIsPickerCursorTimerStopped) {
    const gui::WindowDescription window = MainWindowDescription();

    EXPECT_EQ(Find(window, 图片框1)->picture, resources::kPickerCursor);
    EXPECT_EQ(Find(window, 图片框1)->pictureSize, resources::kPickerCursorSize);
    ASSERT_NE(Find(window, 时钟2), nullptr);
    EXPECT_EQ(Find(window, 时钟2)->kind, ControlKind::Timer);
    EXPECT_EQ(Find(window, 时钟2)->timerPeriod, 0);
}

TEST(MainWindow, Events_EachBoundToItsHandlerAndNoOther) {
    struct Binding {
        gui::ControlId control;
        EventKind event;
        gui::EventHandler handler;
    };
    const Binding expected[] = {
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
    const gui::WindowDescription window = MainWindowDescription();

    ASSERT_EQ(window.events.size(), std::size(expected));
    for (const Binding& want : expected) {
        int found = 0;
        for (const gui::EventBinding& binding : window.events)
            if (binding.control == want.control && binding.event == want.event) {
                ++found;
                EXPECT_EQ(binding.handler, want.handler) << want.control;
            }
        EXPECT_EQ(found, 1) << want.control;
    }
}

}  // namespace
