#pragma once
// Every hook test starts on a fresh simulated desktop with the class's shared state set up, and
// leaves no hook behind for the next test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hooks/hook_class.h"
#include "hooks/hook_state.h"
#include "tests/sim/sim_desktop.h"

namespace recorder {

// What the recording subscribers saw, one line per call, in call order.
inline std::vector<std::string>& Seen() {
    static std::vector<std::string> lines;
    return lines;
}
// What each recording subscriber returns, by name; 0 when unset.
inline std::map<std::string, std::int32_t>& Results() {
    static std::map<std::string, std::int32_t> results;
    return results;
}
inline std::int32_t Answer(const std::string& name, const std::string& line) {
    Seen().push_back(line);
    auto found = Results().find(name);
    return found == Results().end() ? 0 : found->second;
}

inline std::int32_t ORVANTA_CALLBACK KeyboardA(std::int32_t vk, std::int32_t message) {
    return Answer("A", "A " + std::to_string(vk) + " " + std::to_string(message));
}
inline std::int32_t ORVANTA_CALLBACK KeyboardB(std::int32_t vk, std::int32_t message) {
    return Answer("B", "B " + std::to_string(vk) + " " + std::to_string(message));
}
inline std::int32_t ORVANTA_CALLBACK KeyboardC(std::int32_t vk, std::int32_t message) {
    return Answer("C", "C " + std::to_string(vk) + " " + std::to_string(message));
}
inline std::int32_t JournalLine(const char* name, std::int32_t a, std::int32_t b, std::int32_t c) {
    return Answer(name, std::string(name) + " " + std::to_string(a) + " " + std::to_string(b) +
                            " " + std::to_string(c));
}
inline std::int32_t ORVANTA_CALLBACK JournalA(std::int32_t a, std::int32_t b, std::int32_t c) {
    return JournalLine("A", a, b, c);
}
inline std::int32_t ORVANTA_CALLBACK JournalB(std::int32_t a, std::int32_t b, std::int32_t c) {
    return JournalLine("B", a, b, c);
}
inline std::int32_t ORVANTA_CALLBACK MouseA(std::int32_t message) {
    return Answer("A", "A " + std::to_string(message));
}
inline std::int32_t ORVANTA_CALLBACK MouseB(std::int32_t message) {
    return Answer("B", "B " + std::to_string(message));
}

}  // namespace recorder

class HookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test is a fresh process: its shared state starts zeroed, the last hotkey id too.
        gHook = HookGlobals();
        sim::Reset();
        InitHookGlobals();
        recorder::Seen().clear();
        recorder::Results().clear();
    }
    void TearDown() override {
        instance.Destroy();
        FreeHookGlobals();
    }

    HOOK类 instance;
};
