// Reading and selecting rows of a list view that belongs to another process.
// The UTF-16 messages are used even for a list view an ANSI program fills: the control keeps
// its texts in UTF-16 either way, so this reads exactly what it draws, independent of the
// probe's own code page.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "probe_commands.h"
#include "probe_json.h"
#include "probe_remote_memory.h"
#include "probe_window_query.h"

namespace {

const size_t kTextOffset = 256;
const size_t kTextChars = 2048;
static_assert(sizeof(LVITEMW) <= kTextOffset && sizeof(LVCOLUMNW) <= kTextOffset,
              "the text buffer must follow the structure without overlapping it");

class RemoteListView {
  public:
    explicit RemoteListView(HWND list_view)
        : list_view_(list_view), memory_(list_view, kTextOffset + kTextChars * sizeof(wchar_t)) {}

    const std::string& Error() const { return memory_.Error(); }

    bool Ask(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
        return AskWindow(list_view_, message, wparam, lparam, result);
    }

    bool Column(int column, std::wstring* text, int* width) {
        LVCOLUMNW request{};
        request.mask = LVCF_TEXT | LVCF_WIDTH;
        request.pszText = RemoteText();
        request.cchTextMax = static_cast<int>(kTextChars);
        LRESULT ok = 0;
        if (!ClearText() || !memory_.Write(0, &request, sizeof request) ||
            !Ask(LVM_GETCOLUMNW, static_cast<WPARAM>(column), memory_.Address(0), &ok) || !ok) {
            return false;
        }
        LVCOLUMNW answer{};
        if (!memory_.Read(0, &answer, sizeof answer)) {
            return false;
        }
        *width = answer.cx;
        return ReadText(kTextChars, text);
    }

    bool ItemText(int row, int column, std::wstring* text) {
        LVITEMW request{};
        request.iSubItem = column;
        request.pszText = RemoteText();
        request.cchTextMax = static_cast<int>(kTextChars);
        LRESULT length = 0;
        return ClearText() && memory_.Write(0, &request, sizeof request) &&
               Ask(LVM_GETITEMTEXTW, static_cast<WPARAM>(row), memory_.Address(0), &length) &&
               ReadText(static_cast<size_t>(length) + 1, text);
    }

    // row -1 applies the state to every row.
    bool SetState(int row, UINT state, UINT mask) {
        LVITEMW request{};
        request.state = state;
        request.stateMask = mask;
        LRESULT ok = 0;
        return memory_.Write(0, &request, sizeof request) &&
               Ask(LVM_SETITEMSTATE, static_cast<WPARAM>(row), memory_.Address(0), &ok) && ok;
    }

    std::vector<int> RowsWith(UINT state) {
        std::vector<int> rows;
        LRESULT row = -1, next = -1;
        // Each answer must move forward, so a confused list view cannot loop the probe forever.
        while (Ask(LVM_GETNEXTITEM, static_cast<WPARAM>(row), state, &next) && next > row) {
            rows.push_back(static_cast<int>(next));
            row = next;
        }
        return rows;
    }

  private:
    wchar_t* RemoteText() const { return reinterpret_cast<wchar_t*>(memory_.Address(kTextOffset)); }

    bool ClearText() {
        const wchar_t nothing = L'\0';
        return memory_.Write(kTextOffset, &nothing, sizeof nothing);
    }

    bool ReadText(size_t chars, std::wstring* text) {
        std::vector<wchar_t> buffer(std::min(chars, kTextChars) + 1, L'\0');
        if (!memory_.Read(kTextOffset, buffer.data(), (buffer.size() - 1) * sizeof(wchar_t))) {
            return false;
        }
        *text = buffer.data();
        return true;
    }

    HWND list_view_;
    RemoteMemory memory_;
};

bool IsListView(HWND hwnd) {
    return IsWindow(hwnd) && WindowClassName(hwnd) == WC_LISTVIEWW;
}

}  // namespace

int ReadListView(HWND list_view) {
    if (!IsListView(list_view)) {
        return FailReading("not a SysListView32 window");
    }
    RemoteListView remote(list_view);
    if (!remote.Error().empty()) {
        return FailReading(remote.Error());
    }
    LRESULT count = 0, header = 0, column_count = 0;
    if (!remote.Ask(LVM_GETITEMCOUNT, 0, 0, &count) || !remote.Ask(LVM_GETHEADER, 0, 0, &header)) {
        return FailReading("the list view does not answer");
    }
    if (header != 0 &&
        !AskWindow(reinterpret_cast<HWND>(header), HDM_GETITEMCOUNT, 0, 0, &column_count)) {
        return FailReading("the list view's header does not answer");
    }
    std::vector<std::string> columns;
    for (int column = 0; column < column_count; ++column) {
        std::wstring text;
        int width = 0;
        if (!remote.Column(column, &text, &width)) {
            return FailReading("cannot read column " + std::to_string(column));
        }
        columns.push_back(JsonObject().Text("text", text).Number("width", width).Str());
    }
    std::vector<std::string> rows;
    // Without a header (not report view) only the item texts themselves exist.
    const int cells_per_row = column_count > 0 ? static_cast<int>(column_count) : 1;
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < cells_per_row; ++column) {
            std::wstring text;
            if (!remote.ItemText(row, column, &text)) {
                return FailReading("cannot read row " + std::to_string(row));
            }
            cells.push_back(JsonString(text));
        }
        rows.push_back(JsonArray(cells));
    }
    std::vector<std::string> selected_rows;
    for (int row : remote.RowsWith(LVNI_SELECTED)) {
        selected_rows.push_back(std::to_string(row));
    }
    const std::vector<int> focused = remote.RowsWith(LVNI_FOCUSED);
    PrintLine(JsonObject()
                  .Number("count", count)
                  .Raw("columns", JsonArray(columns))
                  .Raw("selected", selected_rows.empty() ? "-1" : selected_rows.front())
                  .Raw("selected_rows", JsonArray(selected_rows))
                  .Number("focused", focused.empty() ? -1 : focused.front())
                  .Raw("rows", JsonArray(rows))
                  .Str());
    return 0;
}

int SelectListViewRow(HWND list_view, int row) {
    if (!IsListView(list_view)) {
        return FailReading("not a SysListView32 window");
    }
    RemoteListView remote(list_view);
    if (!remote.Error().empty()) {
        return FailReading(remote.Error());
    }
    LRESULT count = 0, ignored = 0;
    if (!remote.Ask(LVM_GETITEMCOUNT, 0, 0, &count)) {
        return FailReading("the list view does not answer");
    }
    if (row < 0 || row >= count) {
        return FailReading("row " + std::to_string(row) + " is not among " + std::to_string(count) +
                           " rows");
    }
    const UINT selected_and_focused = LVIS_SELECTED | LVIS_FOCUSED;
    if (!remote.SetState(-1, 0, selected_and_focused) ||
        !remote.SetState(row, selected_and_focused, selected_and_focused)) {
        return FailReading("the list view refused the selection");
    }
    remote.Ask(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE, &ignored);
    const std::vector<int> selected = remote.RowsWith(LVNI_SELECTED);
    PrintLine(JsonObject().Number("selected", selected.empty() ? -1 : selected.front()).Str());
    return selected.size() == 1 && selected.front() == row ? 0 : 1;
}
