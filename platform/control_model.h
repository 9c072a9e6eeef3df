#pragma once
// The state that the controls show, kept apart from the controls themselves so that worker
// threads can read list rows and edit texts while the GUI thread changes them. Every access takes
// the model's lock; the GUI run time copies user edits into the model as they happen.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window_description.h"

namespace gui {

class ControlModel {
  public:
    void Reset();
    // Empties the model and fills it with the window's state at start: the caption, the texts of
    // edit boxes, buttons and labels, empty combo boxes (no item chosen), lists without rows or
    // selection, and the timers' periods.
    void Load(const WindowDescription& window);

    std::string Text(ControlId control) const;
    void SetText(ControlId control, const std::string& text);

    int RowCount(ControlId list) const;
    std::string RowText(ControlId list, int row, int column) const;
    // Returns false when the row does not exist.
    bool SetRowText(ControlId list, int row, int column, const std::string& text);
    int AppendRow(ControlId list);
    bool DeleteRow(ControlId list, int row);
    int SelectedRow(ControlId list) const;
    void SetSelectedRow(ControlId list, int row);

    int TimerPeriod(ControlId timer) const;
    void SetTimerPeriod(ControlId timer, int milliseconds);

  private:
    using Row = std::vector<std::string>;
    mutable std::mutex lock_;
    std::map<ControlId, std::string> texts_;
    std::map<ControlId, std::vector<Row>> rows_;
    std::map<ControlId, int> selectedRows_;
    std::map<ControlId, int> timerPeriods_;
};

// The one model of the loaded window.
ControlModel& Model();

}  // namespace gui
