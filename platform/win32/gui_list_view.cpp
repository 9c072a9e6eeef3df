#include <windows.h>

#include <commctrl.h>

#include "platform/control_model.h"
#include "platform/gui_runtime.h"
#include "platform/win32/gui_internal.h"

namespace gui {

namespace {

// The control is told the new state right away; worker threads read the copy in the model.
void CopySelectionToModel(ControlId list, HWND window) {
    const LRESULT selected = SendMessageA(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                          MAKELPARAM(LVNI_SELECTED, 0));
    Model().SetSelectedRow(list, static_cast<int>(selected));
}

}  // namespace

int ListRowCount(ControlId list) {
    return Model().RowCount(list);
}

std::string ListText(ControlId list, int row, int column) {
    return Model().RowText(list, row, column);
}

void SetListText(ControlId list, int row, int column, const std::string& text) {
    if (!Model().SetRowText(list, row, column, text))
        return;
    HWND window = win32::ControlWindow(list);
    if (window == nullptr)
        return;
    std::string cell = text;
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = cell.data();
    SendMessageA(window, LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

int AppendListRow(ControlId list) {
    const int row = Model().AppendRow(list);
    HWND window = win32::ControlWindow(list);
    if (window == nullptr)
        return row;
    char empty[] = "";
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = empty;
    SendMessageA(window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return row;
}

int SelectedListRow(ControlId list) {
    return Model().SelectedRow(list);
}

void DeleteListRow(ControlId list, int row) {
    if (!Model().DeleteRow(list, row))
        return;
    HWND window = win32::ControlWindow(list);
    if (window == nullptr)
        return;
    SendMessageA(window, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
    CopySelectionToModel(list, window);
}

namespace win32 {

void SetUpListView(HWND list, const std::vector<ColumnDescription>& columns) {
    const DWORD extendedStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, extendedStyle, extendedStyle);
    int index = 0;
    for (const ColumnDescription& column : columns) {
        std::string title = column.title;
        LVCOLUMNA header{};
        header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        header.cx = column.width;
        header.pszText = title.data();
        header.iSubItem = index;
        SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&header));
        ++index;
    }
}

void OnListViewNotify(const NMHDR& notification) {
    const ControlId list = static_cast<ControlId>(notification.idFrom);
    if (notification.code != LVN_ITEMCHANGED || !IsControlOfKind(list, ControlKind::ListView))
        return;
    const NMLISTVIEW& change = reinterpret_cast<const NMLISTVIEW&>(notification);
    if ((change.uChanged & LVIF_STATE) != 0 &&
        ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0)
        CopySelectionToModel(list, notification.hwndFrom);
}

}  // namespace win32

}  // namespace gui
