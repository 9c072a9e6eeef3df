// Skin set-up against the simulated disk: the library is placed next to the program once, whole
// and hidden, loaded from there only, and the chosen skin's bytes reach the engine for the call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/handlers.h"
#include "app/main_window.h"
#include "app/skin_setup.h"
#include "platform/gui_runtime.h"
#include "resources/skin_files.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_files.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The skin buffer is an array; watching array deletes shows whether it is freed once the engine
// has returned. Both forms go through the scalar ones, so every allocator pairs up.
namespace {
// Holds the last buffer handed to the engine; array delete compares against it.
std::atomic<const void*> gWatchedArray{nullptr};
// Set once array delete sees the watched pointer; FakeAttach reads it before arming a new watch.
std::atomic<bool> gWatchedArrayFreed{false};
}  // namespace

// Array new forwards to scalar new, so the array delete below may hand the block to scalar delete.
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
// The flag is set before freeing, since the address may be reused as soon as it is freed.
void operator delete[](void* block) noexcept {
    if (block != nullptr && block == gWatchedArray.load())
        gWatchedArrayFreed.store(true);
    ::operator delete(block);
}
// The sized form forwards to the unsized one, so both delete forms are watched.
void operator delete[](void* block, std::size_t) noexcept {
    operator delete[](block);
}

namespace {

// The library's only expected place: in the simulated program directory, next to the program.
const std::string kLibraryPath = std::string(sim::kProgramDirectory) + "\\SkinH_EL.dll";

// One engine call as seen by FakeAttach; a, b and c start at -1 so a call that sets them to 0 is
// visible.
struct EngineCall {
    bool nullBytes = false;
    sim::FileBytes bytes;
    std::int32_t length = 0;
    std::string password;
    std::int32_t a = -1, b = -1, c = -1;
    bool bufferFreedDuringCall = false;
};

// Every call the fake engine received, in order; SetUp and each round clear it.
std::vector<EngineCall> gEngineCalls;
// What FakeAttach returns, so a test can have the engine succeed or fail.
std::int32_t gEngineAnswer = 1;

// Copies the bytes during the call, while the buffer is still alive. The freed flag is read before
// the new pointer is stored, so at call time it can only reflect an earlier watched buffer;
// storing the pointer arms the watch for the caller's later array delete. The note places the call
// in the simulated call log, which the ordering test reads.
std::int32_t ORVANTA_CALLBACK FakeAttach(const unsigned char* bytes, std::int32_t length,
                                         const char* password, std::int32_t a, std::int32_t b,
                                         std::int32_t c) {
    EngineCall call;
    call.nullBytes = bytes == nullptr;
    if (bytes != nullptr && length > 0)
        call.bytes.assign(bytes, bytes + length);
    call.length = length;
    call.password = password != nullptr ? password : "(null)";
    call.a = a;
    call.b = b;
    call.c = c;
    call.bufferFreedDuringCall = gWatchedArrayFreed.load();
    gWatchedArray.store(bytes);
    gEngineCalls.push_back(call);
    sim::Note("engine called");
    return gEngineAnswer;
}

sim::FileBytes CarriedImage() {
    const resources::CarriedFile& image = resources::SkinEngineImage;
    return sim::FileBytes(image.bytes, image.bytes + image.size);
}

// Skins are numbered from 1, matching the numbers passed to ApplyEmbeddedSkin.
sim::FileBytes CarriedSkin(int number) {
    const resources::CarriedFile& skin = resources::SkinFiles[number - 1];
    return sim::FileBytes(skin.bytes, skin.bytes + skin.size);
}

class SkinSetupTest : public ::testing::Test {
  protected:
    // Forgetting the binding makes each test load and look up the library afresh. Registering the
    // carried image maps the export name to FakeAttach, so loading the written file reaches the
    // fake.
    void SetUp() override {
        sim::Reset();
        ForgetSkinEngineBinding();
        gEngineCalls.clear();
        gEngineAnswer = 1;
        gWatchedArray.store(nullptr);
        gWatchedArrayFreed.store(false);
        sim::RegisterLibraryImage(
            CarriedImage(),
            {{"SkinH_AttachRes", reinterpret_cast<platform::LibraryRoutine>(FakeAttach)}});
    }
    // Forgetting the binding again keeps later tests from reusing a routine bound to this file's
    // fake.
    void TearDown() override { ForgetSkinEngineBinding(); }
};

TEST_F(SkinSetupTest, FirstStart_WritesLibraryWholeAndHidden_ThenHandsSkin44ToEngine) {
    // Loading the main window runs skin set-up; the engine receives skin 44, which is the startup
    // skin.
    gui::LoadWindow(MainWindowDescription());

    EXPECT_THAT(sim::FilePaths(), ElementsAre(kLibraryPath)) << "no temporary file is left";
    EXPECT_EQ(sim::ContentOf(kLibraryPath), CarriedImage());
    // Attribute value 2 is the hidden mark the test name asks for.
    EXPECT_EQ(sim::AttributesOf(kLibraryPath), 2u);
    ASSERT_EQ(gEngineCalls.size(), 1u);
    EXPECT_EQ(gEngineCalls[0].bytes, CarriedSkin(44));
    EXPECT_EQ(gEngineCalls[0].length, static_cast<std::int32_t>(CarriedSkin(44).size()));
    EXPECT_EQ(gEngineCalls[0].password, "");
    EXPECT_EQ(std::vector<int>({gEngineCalls[0].a, gEngineCalls[0].b, gEngineCalls[0].c}),
              std::vector<int>({0, 0, 0}));

    // Written beside the final name, moved into place, marked hidden, and only then loaded.
    const std::string temporary = kLibraryPath + ".4242.tmp";
    EXPECT_THAT(
        sim::CallsStartingWith("WriteWholeFile"),
        ElementsAre("WriteWholeFile " + temporary + " " + std::to_string(CarriedImage().size())));
    // Keeps only the move, attribute, load and engine events, so unrelated calls in the log cannot
    // disturb the order check.
    std::vector<std::string> order;
    for (const std::string& call : sim::Calls())
        if (call.rfind("RenameFile", 0) == 0 || call.rfind("SetFileAttributesOf", 0) == 0 ||
            call.rfind("LoadLibraryExA", 0) == 0 || call == "engine called")
            order.push_back(call);
    // The file is loaded by its full path only after it has been moved into place and marked
    // hidden, and the engine is called after the load.
    EXPECT_THAT(order, ElementsAre("RenameFile " + temporary + " " + kLibraryPath,
                                   "SetFileAttributesOf " + kLibraryPath + " 2",
                                   "LoadLibraryExA " + kLibraryPath + " 0 8", "engine called"));
}

TEST_F(SkinSetupTest, LibraryAlreadyThere_LeftUntouchedAndUsed) {
    // Foreign content registered as a loadable image, so keeping the existing file still leads to
    // a working engine.
    const sim::FileBytes other = {'M', 'Z', 'o', 't', 'h', 'e', 'r'};
    sim::PutFile(kLibraryPath, other, 0);
    sim::RegisterLibraryImage(
        other, {{"SkinH_AttachRes", reinterpret_cast<platform::LibraryRoutine>(FakeAttach)}});

    ApplyEmbeddedSkin(StartupSkinNumber);

    EXPECT_THAT(sim::CallsStartingWith("WriteWholeFile"), IsEmpty());
    EXPECT_THAT(sim::CallsStartingWith("RenameFile"), IsEmpty());
    EXPECT_THAT(sim::CallsStartingWith("SetFileAttributesOf"), IsEmpty());
    EXPECT_EQ(sim::ContentOf(kLibraryPath), other);
    // Attributes stay 0, so a file that was already there is not marked hidden.
    EXPECT_EQ(sim::AttributesOf(kLibraryPath), 0u);
    ASSERT_EQ(gEngineCalls.size(), 1u);
    EXPECT_EQ(gEngineCalls[0].bytes, CarriedSkin(44));
}

TEST_F(SkinSetupTest, SkinNumbers_OnlyOneTo58HandBytes_EveryNumberPlacesLibraryAndCallsEngine) {
    struct Case {
        std::int32_t number;
        bool handsBytes;
    };
    // Numbers 1 and 58 are the edges of the carried range and 44 lies inside it; 0, 59, negative
    // numbers and the integer extremes hand the engine null with length 0, but the engine is still
    // called.
    const Case cases[] = {{1, true},   {44, true},  {58, true},       {0, false},
                          {59, false}, {-1, false}, {INT_MIN, false}, {INT_MAX, false}};
    for (const Case& c : cases) {
        // Each case starts from an empty disk and no binding, so every number must place the
        // library itself.
        sim::Reset();
        ForgetSkinEngineBinding();
        sim::RegisterLibraryImage(
            CarriedImage(),
            {{"SkinH_AttachRes", reinterpret_cast<platform::LibraryRoutine>(FakeAttach)}});
        gEngineCalls.clear();

        ApplyEmbeddedSkin(c.number);

        EXPECT_EQ(sim::ContentOf(kLibraryPath), CarriedImage()) << c.number;
        ASSERT_EQ(gEngineCalls.size(), 1u) << c.number;
        const EngineCall& call = gEngineCalls[0];
        if (c.handsBytes) {
            EXPECT_EQ(call.bytes, CarriedSkin(c.number)) << c.number;
            EXPECT_EQ(call.length, static_cast<std::int32_t>(CarriedSkin(c.number).size()));
            // Every handed skin starts with the reader's magic.
            EXPECT_EQ(std::string(call.bytes.begin(), call.bytes.begin() + 4), ".SHE");
        } else {
            EXPECT_TRUE(call.nullBytes) << c.number;
            EXPECT_EQ(call.length, 0) << c.number;
        }
        EXPECT_EQ(call.password, "") << c.number;
    }
}

TEST_F(SkinSetupTest, SkinBuffer_FreedRightAfterTheCall_WhateverTheEngineAnswers) {
    // Success, zero and a negative answer all have to free the buffer.
    for (std::int32_t answer : {1, 0, -1}) {
        gEngineAnswer = answer;
        gEngineCalls.clear();
        gWatchedArray.store(nullptr);
        gWatchedArrayFreed.store(false);

        ApplyEmbeddedSkin(44);

        ASSERT_EQ(gEngineCalls.size(), 1u);
        // At call time the buffer must still be alive, and it must be freed once the engine has
        // returned.
        EXPECT_FALSE(gEngineCalls[0].bufferFreedDuringCall) << answer;
        EXPECT_TRUE(gWatchedArrayFreed.load()) << "answer " << answer;
    }
}

TEST_F(SkinSetupTest, WriteFailing_LeavesNoFileBehind_AndStartsUnskinned) {
    struct Failure {
        const char* what;
        void (*inject)();
    };
    // Each failure happens before the library is placed; each must leave no file, no attribute
    // call and no engine call.
    const Failure failures[] = {
        {"disk full part-way", [] { sim::FailNextWriteAfter(1000); }},
        {"nothing written", [] { sim::FailNextWriteAfter(0); }},
        {"folder read-only", [] { sim::MakeDiskReadOnly(); }},
        {"move refused", [] { sim::FailNextRenames(1); }},
    };
    for (const Failure& failure : failures) {
        sim::Reset();
        ForgetSkinEngineBinding();
        sim::RegisterLibraryImage(
            CarriedImage(),
            {{"SkinH_AttachRes", reinterpret_cast<platform::LibraryRoutine>(FakeAttach)}});
        gEngineCalls.clear();
        // Injected after the reset and registration, so this round's write or move meets the
        // failure.
        failure.inject();

        ApplyEmbeddedSkin(44);

        EXPECT_THAT(sim::FilePaths(), IsEmpty()) << failure.what;
        EXPECT_THAT(sim::CallsStartingWith("SetFileAttributesOf"), IsEmpty()) << failure.what;
        EXPECT_TRUE(gEngineCalls.empty()) << failure.what;
    }

    // The next start, on a disk that takes the write, places the whole library.
    sim::Reset();
    ForgetSkinEngineBinding();
    sim::RegisterLibraryImage(
        CarriedImage(),
        {{"SkinH_AttachRes", reinterpret_cast<platform::LibraryRoutine>(FakeAttach)}});
    // Only the next write fails, so the first apply fails and the second places the library; one
    // engine call in total shows the failed start never reached the engine.
    sim::FailNextWriteAfter(1000);
    ApplyEmbeddedSkin(44);
    ApplyEmbeddedSkin(44);
    EXPECT_EQ(sim::ContentOf(kLibraryPath), CarriedImage());
    EXPECT_EQ(gEngineCalls.size(), 1u);
}

TEST_F(SkinSetupTest, Library_LoadedByFullPathOnce_NeverByBareName) {
    // On the read-only disk the first apply places nothing; ResetFiles restores the disk, and the
    // image is registered again before the next attempt.
    sim::MakeDiskReadOnly();
    ApplyEmbeddedSkin(44);  // cannot be placed, so cannot be loaded
    sim::ResetFiles();
    sim::RegisterLibraryImage(
        CarriedImage(),
        {{"SkinH_AttachRes", reinterpret_cast<platform::LibraryRoutine>(FakeAttach)}});
    ApplyEmbeddedSkin(44);
    ApplyEmbeddedSkin(3);

    // Three applies make two loads: the failed first, then the second, which binds; the third
    // reuses the binding, so there is one export lookup overall.
    EXPECT_THAT(sim::CallsStartingWith("LoadLibraryExA"),
                ElementsAre("LoadLibraryExA " + kLibraryPath + " 0 8",
                            "LoadLibraryExA " + kLibraryPath + " 0 8"))
        << "tried again after the failed load, then bound once";
    EXPECT_THAT(sim::CallsStartingWith("GetProcAddress"), ::testing::SizeIs(1));
    ASSERT_EQ(gEngineCalls.size(), 2u);
    EXPECT_EQ(gEngineCalls[1].bytes, CarriedSkin(3));
}

TEST_F(SkinSetupTest, LibraryWithoutTheExport_ToolGoesOnUnskinned) {
    // A loadable image without SkinH_AttachRes: the lookup happens once and finds nothing, so the
    // engine is never called.
    const sim::FileBytes stranger = {'M', 'Z', 0, 1};
    sim::PutFile(kLibraryPath, stranger, 2);
    sim::RegisterLibraryImage(stranger, {{"SomethingElse", nullptr}});

    ApplyEmbeddedSkin(44);
    EXPECT_THAT(sim::CallsStartingWith("GetProcAddress"), ::testing::SizeIs(1));
    EXPECT_TRUE(gEngineCalls.empty());

    // Not an image at all: the load fails and nothing is looked up.
    sim::Reset();
    ForgetSkinEngineBinding();
    // Content that is not a registered image, so the load fails before any export lookup.
    sim::PutFile(kLibraryPath, {'t', 'e', 'x', 't'}, 0);
    ApplyEmbeddedSkin(44);
    EXPECT_THAT(sim::CallsStartingWith("LoadLibraryExA"), ::testing::SizeIs(1));
    EXPECT_THAT(sim::CallsStartingWith("GetProcAddress"), IsEmpty());
}

}  // namespace
