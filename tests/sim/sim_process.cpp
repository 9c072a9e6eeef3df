// kernel32's process routines and advapi32's token routines on the simulated desktop.
#include "tests/sim/sim_process.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/advapi32.h"
#include "platform/kernel32.h"
#include "tests/sim/sim_state.h"

namespace sim {

namespace {

// OpenProcess gives this one process handle, and OpenProcessToken accepts no other.
constexpr platform::Handle kProcessHandle = 0x7001;
constexpr platform::Handle kTokenHandle = 0x7002;
// The LUID low part handed out for the one privilege name known; AdjustTokenPrivileges logs it, so
// tests can check it was passed through.
constexpr std::uint32_t kDebugPrivilegeLow = 20;

// Handles close from whichever thread lets go of a record, so the failures are guarded.
struct ProcessState {
    std::mutex lock;
    std::set<std::string> failing;
};

ProcessState& Process() {
    static ProcessState state;
    return state;
}

// Names match exactly; any string can be stored, but only the four names the routines ask about
// have an effect.
bool Fails(const std::string& routine) {
    std::lock_guard<std::mutex> guard(Process().lock);
    return Process().failing.count(routine) != 0;
}

}  // namespace

void FailProcessRoutine(const std::string& routine) {
    std::lock_guard<std::mutex> guard(Process().lock);
    Process().failing.insert(routine);
}

void ResetProcess() {
    std::lock_guard<std::mutex> guard(Process().lock);
    Process().failing.clear();
}

}  // namespace sim

namespace platform {

std::uint32_t GetCurrentProcessId() {
    sim::Log("GetCurrentProcessId");
    return sim::kProcessId;
}

Handle OpenProcess(std::uint32_t desiredAccess, int inheritHandle, std::uint32_t processId) {
    sim::Log("OpenProcess " + std::to_string(desiredAccess) + " " + std::to_string(inheritHandle) +
             " " + std::to_string(processId));
    // Access, inheritance and process id are only logged; none of them changes the result.
    return sim::Fails("OpenProcess") ? 0 : sim::kProcessHandle;
}

int OpenProcessToken(Handle process, std::uint32_t desiredAccess, Handle* token) {
    sim::Log("OpenProcessToken " + std::to_string(process) + " " + std::to_string(desiredAccess));
    // A wrong process handle or a forced failure both write 0 into the token.
    const bool ok = process == sim::kProcessHandle && !sim::Fails("OpenProcessToken");
    *token = ok ? sim::kTokenHandle : 0;
    return ok ? 1 : 0;
}

int LookupPrivilegeValueA(const char* systemName, const char* name, LUID* luid) {
    sim::Log(std::string("LookupPrivilegeValueA ") + (systemName ? systemName : "NULL") + " " +
             (name ? name : "NULL"));
    // Only SeDebugPrivilege resolves; the system name appears in the log and nowhere else.
    if (sim::Fails("LookupPrivilegeValueA") || name == nullptr ||
        std::string(name) != "SeDebugPrivilege")
        return 0;
    luid->LowPart = sim::kDebugPrivilegeLow;
    luid->HighPart = 0;
    return 1;
}

int AdjustTokenPrivileges(Handle token, int disableAllPrivileges, const TOKEN_PRIVILEGES* newState,
                          std::uint32_t bufferLength, TOKEN_PRIVILEGES* /*previousState*/,
                          std::uint32_t* /*returnLength*/) {
    std::string line = "AdjustTokenPrivileges " + std::to_string(token) + " " +
                       std::to_string(disableAllPrivileges);
    // Only the first privilege entry is logged, whatever the count says.
    if (newState != nullptr)
        line += " " + std::to_string(newState->PrivilegeCount) + " " +
                std::to_string(newState->Privileges[0].Luid.LowPart) + " " +
                std::to_string(newState->Privileges[0].Attributes);
    sim::Log(line + " " + std::to_string(bufferLength));
    // The result depends only on the token handle and forced failure; no privilege state is
    // stored.
    return token == sim::kTokenHandle && !sim::Fails("AdjustTokenPrivileges") ? 1 : 0;
}

int CloseHandle(Handle object) {
    sim::Log("CloseHandle " + std::to_string(object));
    // Any nonzero handle closes with success; nothing tracks open handles, so closing the same one
    // twice also returns 1.
    return object != 0 ? 1 : 0;
}

}  // namespace platform
