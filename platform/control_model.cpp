#include "platform/control_model.h"

namespace gui {

void ControlModel::Reset() {
    std::lock_guard<std::mutex> guard(lock_);
    texts_.clear();
    rows_.clear();
    selectedRows_.clear();
    timerPeriods_.clear();
}

void ControlModel::Load(const WindowDescription& window) {
    Reset();
    SetText(window.id, window.caption);
    for (const ControlDescription& control : window.controls) {
        switch (control.kind) {
            case ControlKind::Edit:
            case ControlKind::Button:
            case ControlKind::Label:
                SetText(control.id, control.text);
                break;
            case ControlKind::ComboBox:
                SetText(control.id, std::string());
                break;
            case ControlKind::ListView:
                SetSelectedRow(control.id, -1);
                break;
            case ControlKind::Timer:
                SetTimerPeriod(control.id, control.timerPeriod);
                break;
            case ControlKind::PictureBox:
                break;
        }
    }
}

std::string ControlModel::Text(ControlId control) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = texts_.find(control);
    return found == texts_.end() ? std::string() : found->second;
}

void ControlModel::SetText(ControlId control, const std::string& text) {
    std::lock_guard<std::mutex> guard(lock_);
    texts_[control] = text;
}

int ControlModel::RowCount(ControlId list) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = rows_.find(list);
    return found == rows_.end() ? 0 : static_cast<int>(found->second.size());
}

std::string ControlModel::RowText(ControlId list, int row, int column) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = rows_.find(list);
    if (found == rows_.end() || row < 0 || row >= static_cast<int>(found->second.size()))
        return std::string();
    const Row& cells = found->second[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size()))
        return std::string();
    return cells[static_cast<std::size_t>(column)];
}

bool ControlModel::SetRowText(ControlId list, int row, int column, const std::string& text) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = rows_.find(list);
    if (found == rows_.end() || row < 0 || row >= static_cast<int>(found->second.size()) ||
        column < 0)
        return false;
    Row& cells = found->second[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(cells.size()))
        cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = text;
    return true;
}

int ControlModel::AppendRow(ControlId list) {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<Row>& rows = rows_[list];
    rows.emplace_back();
    return static_cast<int>(rows.size()) - 1;
}

bool ControlModel::DeleteRow(ControlId list, int row) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = rows_.find(list);
    if (found == rows_.end() || row < 0 || row >= static_cast<int>(found->second.size()))
        return false;
    found->second.erase(found->second.begin() + row);
    // The control drops its selection with the deleted row.
    auto selected = selectedRows_.find(list);
    if (selected != selectedRows_.end()) {
        if (selected->second == row)
            selected->second = -1;
        else if (selected->second > row)
            --selected->second;
    }
    return true;
}

int ControlModel::SelectedRow(ControlId list) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = selectedRows_.find(list);
    return found == selectedRows_.end() ? -1 : found->second;
}

void ControlModel::SetSelectedRow(ControlId list, int row) {
    std::lock_guard<std::mutex> guard(lock_);
    selectedRows_[list] = row;
}

int ControlModel::TimerPeriod(ControlId timer) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = timerPeriods_.find(timer);
    return found == timerPeriods_.end() ? 0 : found->second;
}

void ControlModel::SetTimerPeriod(ControlId timer, int milliseconds) {
    std::lock_guard<std::mutex> guard(lock_);
    timerPeriods_[timer] = milliseconds;
}

ControlModel& Model() {
    static ControlModel model;
    return model;
}

}  // namespace gui
