// Reading a combo box of another process. The system carries CB_GETLBTEXT and WM_GETTEXT
// across processes itself, so no remote buffer is needed here.
#include <vector>

#include "probe_commands.h"
#include "probe_json.h"
#include "probe_window_query.h"

int ReadComboBox(HWND combo_box) {
    if (!IsWindow(combo_box)) {
        return FailReading("no such window");
    }
    LRESULT count = 0, selected = 0, dropped = 0;
    if (!AskWindow(combo_box, CB_GETCOUNT, 0, 0, &count) || count < 0 ||
        !AskWindow(combo_box, CB_GETCURSEL, 0, 0, &selected) ||
        !AskWindow(combo_box, CB_GETDROPPEDSTATE, 0, 0, &dropped)) {
        return FailReading("the combo box does not answer");
    }
    std::vector<std::string> items;
    for (int index = 0; index < count; ++index) {
        LRESULT length = 0, copied = 0;
        if (!AskWindow(combo_box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0, &length) ||
            length < 0) {
            return FailReading("cannot read item " + std::to_string(index));
        }
        std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
        if (!AskWindow(combo_box, CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text.data()), &copied)) {
            return FailReading("cannot read item " + std::to_string(index));
        }
        items.push_back(JsonString(text.data()));
    }
    PrintLine(JsonObject()
                  .Raw("items", JsonArray(items))
                  .Number("selected", selected)
                  .Text("text", WindowText(combo_box))
                  .Bool("dropped", dropped != 0)
                  .Str());
    return 0;
}
