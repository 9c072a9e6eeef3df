/*
 * Creates the master, the bystander and the target windows on a dedicated thread, and logs each
 * mouse-move and key message that a target receives. Start allocates one log per target, then
 * starts the thread, which creates the windows, signals that it is ready and runs its message
 * loop. Stop posts WM_QUIT to that thread, which then destroys the windows it created. The window
 * procedure runs only on that thread, so it is the single writer of each target's log, which it
 * reaches through the window's user data.
 */
#include "tests/bench/bench_windows.h"

#include <string>

namespace bench {

namespace {

const char kWindowClass[] = "OrvantaBenchWindow";

// Each target keeps its log pointer in its user data; the master and the bystander keep none.
OneWriterLog<Receipt>* LogOf(HWND window) {
    return reinterpret_cast<OneWriterLog<Receipt>*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

HWND CreateBenchWindow(const char* title, int x, int y, int width, int height) {
    HWND window = CreateWindowExA(0, kWindowClass, title, WS_OVERLAPPED | WS_CAPTION, x, y, width,
                                  height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window != nullptr) {
        // SW_SHOWNOACTIVATE shows each window without activating it, so creating the windows does
        // not move the focus.
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
    }
    return window;
}

}  // namespace

LRESULT CALLBACK BenchWindows::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The stamp comes first, so that the time measured ends where the target sees the message.
    const std::int64_t now = Now();
    if (message == WM_MOUSEMOVE || message == WM_KEYDOWN || message == WM_KEYUP) {
        // The value keeps the low 32 bits of lParam for a move, which hold the packed client x and
        // y, or of wParam for a key, which holds the virtual-key code.
        if (OneWriterLog<Receipt>* log = LogOf(window)) {
            const auto value =
                static_cast<std::uint32_t>(message == WM_MOUSEMOVE ? lParam : wParam);
            log->Add(Receipt{now, message, value});
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool BenchWindows::CreateAll() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExA(&windowClass);

    const RECT& m = kMasterRect;
    master_ = CreateBenchWindow("Bench master", m.left, m.top, m.right - m.left, m.bottom - m.top);
    const RECT& b = kBystanderRect;
    bystander_ =
        CreateBenchWindow("Bench bystander", b.left, b.top, b.right - b.left, b.bottom - b.top);
    if (master_ == nullptr || bystander_ == nullptr)
        return false;
    for (int i = 0; i < kTargetCount; ++i) {
        const std::string title = "Bench target " + std::to_string(i + 1);
        // Targets sit 157 pixels apart in one row and are 150 wide, so the eighth spans x from
        // 1109 to 1259.
        HWND target = CreateBenchWindow(title.c_str(), 10 + i * 157, kTargetTop, 150, 100);
        if (target == nullptr)
            return false;
        // The log pointer is attached only after creation, so messages delivered while a window is
        // being created are handled by the default procedure; receipts_ was filled by Start before
        // this thread began.
        SetWindowLongPtrA(target, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(receipts_[i].get()));
        targets_.push_back(target);
    }
    return true;
}

DWORD WINAPI BenchWindows::ThreadMain(void* argument) {
    auto* self = static_cast<BenchWindows*>(argument);
    self->created_ = self->CreateAll();
    // The event is signalled whether or not creation succeeded, so Start never waits forever;
    // created_ is written before the signal, and Start reads it only after the wait.
    SetEvent(self->ready_);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    for (HWND target : self->targets_)
        DestroyWindow(target);
    DestroyWindow(self->bystander_);
    DestroyWindow(self->master_);
    return 0;
}

bool BenchWindows::Start(std::size_t receiptCapacity) {
    for (int i = 0; i < kTargetCount; ++i)
        receipts_.push_back(std::make_unique<OneWriterLog<Receipt>>(receiptCapacity));
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, ThreadMain, this, 0, &threadId_);
    if (thread_ == nullptr)
        return false;
    WaitForSingleObject(ready_, INFINITE);
    return created_;
}

void BenchWindows::Stop() {
    // A null handle means the thread never started, so Stop can be called after a failed Start;
    // clearing thread_ makes a second call do nothing.
    if (thread_ == nullptr)
        return;
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(ready_);
    thread_ = nullptr;
}

RECT BenchWindows::MasterWindowRect() const {
    RECT rect{};
    GetWindowRect(master_, &rect);
    return rect;
}

POINT BenchWindows::TargetClientOffset() const {
    RECT window{};
    GetWindowRect(targets_[0], &window);
    POINT client{0, 0};
    ClientToScreen(targets_[0], &client);
    // The screen point of the client origin minus the window's top-left; e.g. a window at (10,
    // 690) whose client origin lies at (18, 721) gives (8, 31).
    return POINT{client.x - window.left, client.y - window.top};
}

std::size_t BenchWindows::TotalReceipts() const {
    std::size_t total = 0;
    // Count uses acquire loads, so the total covers only entries the window thread has already
    // published.
    for (const auto& log : receipts_)
        total += log->Count();
    return total;
}

}  // namespace bench
