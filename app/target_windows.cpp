#include "app/target_windows.h"

#include <mutex>
#include <utility>

#include "platform/kernel32.h"

namespace {

struct PublishedRecords {
    std::mutex lock;
    std::shared_ptr<const TargetWindowArray> records = std::make_shared<const TargetWindowArray>();
};

// Never destroyed: a worker may still take a snapshot while the process ends.
PublishedRecords& Published() {
    static PublishedRecords* published = new PublishedRecords();
    return *published;
}

}  // namespace

TargetWindow::TargetWindow(gui::ObjectRef plugin, platform::Handle threadHandle)
    : Plugin(plugin), ThreadHandle(threadHandle) {}

TargetWindow::~TargetWindow() {
    gui::ObjectRef plugin = Plugin;
    if (plugin != 0)
        gui::ReleaseObject(plugin);
    if (const platform::Handle thread = ThreadHandle.load())
        platform::CloseHandle(thread);
}

std::shared_ptr<const TargetWindowArray> TargetWindowsSnapshot() {
    std::lock_guard<std::mutex> guard(Published().lock);
    return Published().records;
}

TargetWindow* TargetWindowAt(const TargetWindowArray& records, std::int32_t index) {
    if (index < 1 || static_cast<std::size_t>(index) > records.size())
        return nullptr;
    return records[static_cast<std::size_t>(index) - 1].get();
}

void PublishTargetWindows(std::shared_ptr<const TargetWindowArray> records) {
    if (records == nullptr)
        records = std::make_shared<const TargetWindowArray>();
    {
        std::lock_guard<std::mutex> guard(Published().lock);
        Published().records.swap(records);
    }
    // The old records are let go of outside the lock: releasing an object may take a while, and
    // a worker must not wait for it to take its snapshot.
    records.reset();
}
