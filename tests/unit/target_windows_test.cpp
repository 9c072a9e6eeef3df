// The published target records: a snapshot keeps its records and their objects alive, and the
// last holder releases them, on whichever thread that is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "app/target_windows.h"
#include "tests/sim/sim_com.h"
#include "tests/sim/sim_desktop.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TargetWindowsTest : public ::testing::Test {
  protected:
    // Publishing null around each test keeps records and objects from crossing between tests.
    void SetUp() override {
        sim::Reset();
        PublishTargetWindows(nullptr);
    }
    void TearDown() override { PublishTargetWindows(nullptr); }
};

// Each record holds a fresh simulated object with a zero second field; after a reset the objects
// are numbered 1, 2, 3 and so on.
std::shared_ptr<TargetWindowArray> RecordsWith(int count) {
    auto records = std::make_shared<TargetWindowArray>();
    for (int i = 0; i < count; ++i)
        records->push_back(std::make_shared<TargetWindow>(sim::NewObject(), 0));
    return records;
}

TEST_F(TargetWindowsTest, Snapshot_BeforeAnyRecords_IsEmptyNotNull) {
    // The snapshot is an empty array, never null, even when null was published.
    ASSERT_NE(TargetWindowsSnapshot(), nullptr);
    EXPECT_TRUE(TargetWindowsSnapshot()->empty());
}

TEST_F(TargetWindowsTest, TargetWindowAt_CountsFromOneAndRefusesOutside) {
    const auto records = RecordsWith(2);
    // Positions count from 1; 0, one past the end and negative numbers give null.
    EXPECT_EQ(TargetWindowAt(*records, 1), (*records)[0].get());
    EXPECT_EQ(TargetWindowAt(*records, 2), (*records)[1].get());
    EXPECT_EQ(TargetWindowAt(*records, 0), nullptr);
    EXPECT_EQ(TargetWindowAt(*records, 3), nullptr);
    EXPECT_EQ(TargetWindowAt(*records, -1), nullptr);
}

TEST_F(TargetWindowsTest, Publish_NoHolder_ReleasesOldObjectsInRecordOrder) {
    PublishTargetWindows(RecordsWith(3));
    // Cleared so that only the calls made by the replacement below are checked.
    sim::ClearCalls();

    PublishTargetWindows(RecordsWith(1));

    // With no snapshot held, replacing the records releases the old objects at once, in record
    // order; the new record's object is the one still live.
    EXPECT_THAT(sim::Calls(), ElementsAre("ReleaseObject 1", "ReleaseObject 2", "ReleaseObject 3"));
    EXPECT_EQ(sim::LiveObjects(), 1);
}

TEST_F(TargetWindowsTest, Publish_WorkerHoldsSnapshot_ObjectLivesUntilWorkerLetsGo) {
    PublishTargetWindows(RecordsWith(1));
    // The held snapshot keeps the old array, and through it the object, alive after null is
    // published.
    std::shared_ptr<const TargetWindowArray> held = TargetWindowsSnapshot();
    const gui::ObjectRef object = TargetWindowAt(*held, 1)->Plugin;

    PublishTargetWindows(nullptr);
    EXPECT_EQ(sim::LiveReferences(object), 1);

    // Moving the snapshot into the worker leaves the worker as the last holder, so the release
    // happens on that thread when it resets the snapshot.
    std::thread worker([snapshot = std::move(held)]() mutable {
        gui::CallMethod(TargetWindowAt(*snapshot, 1)->Plugin, "MoveTo", {3, 4});
        snapshot.reset();
    });
    worker.join();

    EXPECT_EQ(sim::LiveReferences(object), 0);
    // The method call and the release both happen on the worker, and the simulation records no
    // cross-thread violation.
    EXPECT_THAT(sim::ObjectCalls(), ElementsAre("CallMethod 1 MoveTo 3 4", "ReleaseObject 1"));
    EXPECT_THAT(sim::ObjectViolations(), IsEmpty());
}

TEST_F(TargetWindowsTest, Record_ThreadHandle_ClosedWithTheRecordOnlyWhenThereIsOne) {
    auto records = std::make_shared<TargetWindowArray>();
    // A record with object 0 releases nothing and has no thread handle, so only the second record
    // produces calls.
    records->push_back(std::make_shared<TargetWindow>(0, 0));
    records->push_back(std::make_shared<TargetWindow>(sim::NewObject(), 0));
    records->back()->ThreadHandle = 55;
    PublishTargetWindows(records);
    // Dropping the local pointer leaves the published array as the only holder, so publishing null
    // frees the records.
    records.reset();
    sim::ClearCalls();

    PublishTargetWindows(nullptr);

    EXPECT_THAT(sim::Calls(), ElementsAre("ReleaseObject 1", "CloseHandle 55"));
}

}  // namespace
