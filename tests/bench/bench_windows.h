#pragma once
// The benchmark's windows: the master, a bystander window beside it, and the targets that the
// mirrored messages go to. They live on a thread of their own, as another program's windows
// would, so that a target's receipt is not held up while the hook thread is busy.
#include <windows.h>

#include <memory>
#include <vector>

#include "tests/bench/bench_capture.h"

namespace bench {

constexpr int kTargetCount = 8;

// Outer rectangles in screen coordinates, clear of the tool's own main window.
constexpr RECT kMasterRect = {480, 60, 930, 400};
constexpr RECT kBystanderRect = {480, 410, 930, 680};
constexpr int kTargetTop = 690;

class BenchWindows {
  public:
    // Creates the windows on a new thread and waits until they are shown.
    bool Start(std::size_t receiptCapacity);
    void Stop();

    HWND master() const { return master_; }
    HWND bystander() const { return bystander_; }
    const std::vector<HWND>& targets() const { return targets_; }
    // The master's window rectangle, frame and caption included.
    RECT MasterWindowRect() const;
    // Where a target's client area starts inside its window rectangle. A plug-in turns a point
    // relative to the window rectangle into client coordinates by taking this off.
    POINT TargetClientOffset() const;
    const OneWriterLog<Receipt>& Receipts(int target) const { return *receipts_[target]; }
    std::size_t TotalReceipts() const;

  private:
    static DWORD WINAPI ThreadMain(void* self);
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateAll();

    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
    HANDLE ready_ = nullptr;
    bool created_ = false;
    HWND master_ = nullptr;
    HWND bystander_ = nullptr;
    std::vector<HWND> targets_;
    std::vector<std::unique_ptr<OneWriterLog<Receipt>>> receipts_;
};

}  // namespace bench
