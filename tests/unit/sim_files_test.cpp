// The simulated disk and library loader behave as the skin set-up's tests rely on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gui_runtime.h"
#include "platform/kernel32.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_files.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const unsigned char kBytes[] = {'M', 'Z', 1, 2, 3, 4};

void Routine() {}

class SimFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { sim::Reset(); }
};

TEST_F(SimFilesTest, WriteAndRename_MovesWholeFile_RenameNeverReplaces) {
    EXPECT_TRUE(gui::WriteWholeFile("C:\\a.tmp", kBytes, sizeof kBytes));
    sim::PutFile("C:\\taken", {'x'}, 2);

    EXPECT_FALSE(gui::RenameFile("C:\\a.tmp", "C:\\taken"));
    EXPECT_EQ(sim::ContentOf("C:\\taken"), sim::FileBytes{'x'});
    EXPECT_TRUE(gui::RenameFile("C:\\a.tmp", "C:\\a.dll"));
    EXPECT_FALSE(gui::RenameFile("C:\\missing", "C:\\b.dll"));

    EXPECT_THAT(sim::FilePaths(), ElementsAre("C:\\a.dll", "C:\\taken"));
    EXPECT_EQ(sim::ContentOf("C:\\a.dll"), sim::FileBytes(kBytes, kBytes + sizeof kBytes));
    EXPECT_TRUE(gui::SetFileAttributesOf("C:\\a.dll", 2));
    EXPECT_FALSE(gui::SetFileAttributesOf("C:\\missing", 2));
    EXPECT_EQ(sim::AttributesOf("C:\\a.dll"), 2u);
}

TEST_F(SimFilesTest, InjectedFailures_PartialWriteKeepsPrefix_ReadOnlyCreatesNothing) {
    sim::FailNextWriteAfter(2);
    EXPECT_FALSE(gui::WriteWholeFile("C:\\cut", kBytes, sizeof kBytes));
    EXPECT_EQ(sim::ContentOf("C:\\cut"), (sim::FileBytes{'M', 'Z'}));
    EXPECT_TRUE(gui::WriteWholeFile("C:\\next", kBytes, sizeof kBytes)) << "one write only";
    EXPECT_TRUE(gui::RemoveFile("C:\\cut"));
    EXPECT_TRUE(gui::RemoveFile("C:\\next"));

    sim::MakeDiskReadOnly();
    EXPECT_FALSE(gui::WriteWholeFile("C:\\new", kBytes, sizeof kBytes));
    EXPECT_THAT(sim::FilePaths(), IsEmpty());
}

TEST_F(SimFilesTest, Loader_LoadsOnlyRegisteredImagesByExactPath) {
    const sim::FileBytes image(kBytes, kBytes + sizeof kBytes);
    sim::RegisterLibraryImage(image, {{"Routine", Routine}});
    sim::PutFile("C:\\lib.dll", image);
    sim::PutFile("C:\\other.dll", {'M', 'Z'});

    const platform::Handle module = platform::LoadLibraryExA("C:\\lib.dll", 0, 0);
    ASSERT_NE(module, 0);
    EXPECT_EQ(platform::GetProcAddress(module, "Routine"), &Routine);
    EXPECT_EQ(platform::GetProcAddress(module, "Missing"), nullptr);
    EXPECT_EQ(platform::LoadLibraryExA("C:\\other.dll", 0, 0), 0);
    EXPECT_EQ(platform::LoadLibraryExA("lib.dll", 0, 0), 0) << "no search order";
    EXPECT_EQ(platform::GetProcAddress(12345, "Routine"), nullptr);
}

}  // namespace
