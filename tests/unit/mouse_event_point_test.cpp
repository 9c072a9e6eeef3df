// The point of the low-level mouse event being dispatched, which the subscribers read because the
// cursor has not moved yet when the hook is called.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "hooks/hook_class.h"
#include "tests/unit/hook_test_fixture.h"

using ::testing::ElementsAre;

namespace {

std::int32_t ORVANTA_CALLBACK NotePoint(std::int32_t message) {
    const platform::Point point = MouseEventPoint();
    recorder::Seen().push_back(std::to_string(message) + " at " + std::to_string(point.x) + "," +
                               std::to_string(point.y));
    return 0;
}

using MouseEventPointTest = HookTest;

TEST_F(MouseEventPointTest, Subscriber_SeesEachEventsOwnPoint) {
    instance.AddMouseSubscriber(NotePoint);
    sim::SetCursorPosition({120, -40});
    sim::SendMouseEvent(512);
    sim::SetCursorPosition({-3, 700});
    sim::SendMouseEvent(513);

    EXPECT_THAT(recorder::Seen(), ElementsAre("512 at 120,-40", "513 at -3,700"));
}

}  // namespace
