// COM on the simulated desktop. Workers call objects at the same time as the test's thread, so
// everything here is guarded by one lock of its own; the method hook runs outside it.
#include "tests/sim/sim_com.h"

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_state.h"

namespace sim {

namespace {

// Holds every piece of COM state behind one mutex. An object's entry in references stays in the
// map at count 0 after its last release, so a later call can be reported as "released" rather than
// "unknown".
struct ObjectState {
    std::mutex lock;
    // The thread whose calls are copied into the desktop log; it is set when the state is first
    // built and again by ResetObjects.
    std::thread::id guiThread = std::this_thread::get_id();
    std::map<gui::ObjectRef, int> references;
    // NewObject and a successful CreateObject both take their number from this counter, so objects
    // are numbered 1, 2, 3 across both.
    gui::ObjectRef nextObject = 1;
    // Counts every CreateObject attempt since Reset, failed ones included; failingCreations holds
    // numbers on this same scale.
    int creationsMade = 0;
    std::set<int> failingCreations;  // by creation number since Reset
    bool unregistered = false;
    std::map<std::string, double> results;
    std::map<std::pair<gui::ObjectRef, std::string>, double> objectResults;
    // Copied out under the lock by CallMethod and run after the lock is released.
    std::function<void(gui::ObjectRef, const std::string&)> hook;
    std::vector<std::string> calls;
    std::vector<std::string> violations;
};

// A function-local static, built on first use, so every function here shares the one instance.
ObjectState& Objects() {
    static ObjectState state;
    return state;
}

// Called with the lock held.
void Record(ObjectState& s, const std::string& line) {
    // Every line goes into calls. Only lines made on guiThread also reach the desktop log, so
    // worker timing cannot reorder what a handler's log shows.
    s.calls.push_back(line);
    if (std::this_thread::get_id() == s.guiThread)
        Log(line);
}

// Called with the lock held: whether the object may be used, noting a violation when not.
bool CheckLive(ObjectState& s, gui::ObjectRef object, const std::string& call) {
    // Live means the object has an entry with a count above 0. Example: object 3 is made and then
    // released once, so its count is 0; "CallMethod 3 Foo" then adds "CallMethod 3 Foo on released
    // object 3" to violations.
    auto found = s.references.find(object);
    if (found != s.references.end() && found->second > 0)
        return true;
    s.violations.push_back(call + " on " + (found == s.references.end() ? "unknown" : "released") +
                           " object " + std::to_string(object));
    return false;
}

// Integers are written in decimal and text as it stands. Empty text shows as "" so that the
// argument still takes a visible place in the line.
std::string ArgumentText(const gui::MethodArgument& argument) {
    if (argument.kind == gui::MethodArgument::Kind::Integer)
        return std::to_string(argument.integer);
    return argument.text.empty() ? "\"\"" : argument.text;
}

}  // namespace

void FailObjectCreation(int n) {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    // Turns the relative n into an absolute attempt number. Example: after 4 attempts, n = 1 marks
    // attempt 5, which is the next CreateObject. Marking the same attempt twice leaves one entry
    // in the set.
    s.failingCreations.insert(s.creationsMade + n);
}

void UnregisterPlugin() {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    s.unregistered = true;
}

void SetMethodResult(const std::string& method, double result) {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    s.results[method] = result;
}

// In CallMethod this per-object value is chosen before the method-wide value from the other
// overload.
void SetMethodResult(gui::ObjectRef object, const std::string& method, double result) {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    s.objectResults[{object, method}] = result;
}

void SetMethodHook(std::function<void(gui::ObjectRef, const std::string&)> hook) {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    s.hook = std::move(hook);
}

std::vector<std::string> ObjectCalls() {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.calls;
}

std::vector<std::string> ObjectCallsFrom(std::size_t first) {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    if (first >= s.calls.size())
        return {};
    return std::vector<std::string>(s.calls.begin() + static_cast<std::ptrdiff_t>(first),
                                    s.calls.end());
}

// Filters a snapshot taken by ObjectCalls, outside the lock. compare(0, n, prefix) == 0 means the
// line starts with prefix, so an empty prefix matches every line.
std::vector<std::string> ObjectCallsStartingWith(const std::string& prefix) {
    std::vector<std::string> matching;
    for (const std::string& line : ObjectCalls())
        if (line.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(line);
    return matching;
}

// Entries are never erased before Reset, so released objects still count here.
int CreatedObjects() {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    return static_cast<int>(s.references.size());
}

int LiveObjects() {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    int live = 0;
    for (const auto& object : s.references)
        live += object.second > 0 ? 1 : 0;
    return live;
}

std::vector<std::string> ObjectViolations() {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.violations;
}

void ResetObjects() {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    // Rebinds the logging thread to whichever thread resets.
    s.guiThread = std::this_thread::get_id();
    s.references.clear();
    s.nextObject = 1;
    s.creationsMade = 0;
    s.failingCreations.clear();
    s.unregistered = false;
    s.results.clear();
    s.objectResults.clear();
    s.hook = nullptr;
    s.calls.clear();
    s.violations.clear();
}

// Shares numbering with CreateObject but is neither counted as an attempt nor logged, so
// FailObjectCreation numbering is not shifted by it.
gui::ObjectRef NewObject() {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    const gui::ObjectRef object = s.nextObject++;
    s.references[object] = 1;
    return object;
}

// Gives 0 both for an object never made and for one fully released.
int LiveReferences(gui::ObjectRef object) {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    auto found = s.references.find(object);
    return found == s.references.end() ? 0 : found->second;
}

}  // namespace sim

namespace gui {

bool CreateObject(const std::string& progId, ObjectRef* object) {
    sim::ObjectState& s = sim::Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    *object = 0;
    // The attempt number is taken before any check, so failed attempts also use up a number.
    const int creation = ++s.creationsMade;
    // Creation succeeds only for the plug-in ProgID, while registered, and when this attempt was
    // not marked to fail.
    if (progId == sim::kPluginProgId && !s.unregistered &&
        s.failingCreations.count(creation) == 0) {
        *object = s.nextObject++;
        s.references[*object] = 1;
    }
    sim::Record(s, "CreateObject " + progId + " " + std::to_string(*object));
    return *object != 0;
}

ObjectRef CopyObject(ObjectRef object) {
    sim::ObjectState& s = sim::Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    const std::string line = "CopyObject " + std::to_string(object);
    // The call is logged before the liveness check, so calls that are violations still appear in
    // the log.
    sim::Record(s, line);
    if (object == 0)
        return 0;
    // A dead object is handed back unchanged, and its count does not move.
    if (sim::CheckLive(s, object, line))
        ++s.references[object];
    return object;
}

void ReleaseObject(ObjectRef& object) {
    sim::ObjectState& s = sim::Objects();
    std::lock_guard<std::mutex> guard(s.lock);
    const std::string line = "ReleaseObject " + std::to_string(object);
    sim::Record(s, line);
    if (object == 0)
        return;
    // The count only goes down while it is above 0, so it never becomes negative. The caller's
    // variable is cleared even when the release was a violation.
    if (sim::CheckLive(s, object, line))
        --s.references[object];
    object = 0;
}

double CallMethod(ObjectRef object, const std::string& method,
                  const std::vector<MethodArgument>& arguments) {
    sim::ObjectState& s = sim::Objects();
    std::function<void(ObjectRef, const std::string&)> hook;
    double result = 0;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        std::string line = "CallMethod " + std::to_string(object) + " " + method;
        for (const MethodArgument& argument : arguments)
            line += " " + sim::ArgumentText(argument);
        sim::Record(s, line);
        // Object 0 returns 0 with no violation; a dead object returns 0 after noting one. In both
        // cases the hook is skipped.
        if (object == 0 || !sim::CheckLive(s, object, line))
            return 0;
        // Example: with SetMethodResult("Find", 1) and SetMethodResult(2, "Find", 0) in place,
        // object 2 gets 0, object 3 gets 1, and any other method gets 0.
        auto forObject = s.objectResults.find({object, method});
        if (forObject != s.objectResults.end()) {
            result = forObject->second;
        } else {
            auto forAll = s.results.find(method);
            if (forAll != s.results.end())
                result = forAll->second;
        }
        hook = s.hook;
    }
    // The hook runs after the lock is released, so it may call back into these functions without
    // deadlocking on the non-recursive mutex.
    if (hook)
        hook(object, method);
    return result;
}

}  // namespace gui
