// The control model is read by worker threads while the GUI thread changes it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/control_model.h"

namespace {

constexpr gui::ControlId kList = 5;
constexpr gui::ControlId kEdit = 6;

TEST(ControlModel, Rows_AppendSetDeleteAndMissingTextsReadEmpty) {
    gui::ControlModel model;

    EXPECT_EQ(model.AppendRow(kList), 0);
    EXPECT_EQ(model.AppendRow(kList), 1);
    EXPECT_TRUE(model.SetRowText(kList, 1, 0, "200"));
    EXPECT_FALSE(model.SetRowText(kList, 2, 0, "300"));

    EXPECT_EQ(model.RowCount(kList), 2);
    EXPECT_EQ(model.RowText(kList, 1, 0), "200");
    EXPECT_EQ(model.RowText(kList, 0, 0), "");
    EXPECT_EQ(model.RowText(kList, 1, 1), "");
    EXPECT_EQ(model.RowText(kList, 7, 0), "");
    EXPECT_EQ(model.RowText(kList, -1, 0), "");

    EXPECT_TRUE(model.DeleteRow(kList, 0));
    EXPECT_EQ(model.RowText(kList, 0, 0), "200");
    EXPECT_FALSE(model.DeleteRow(kList, -1));
    EXPECT_EQ(model.RowCount(kList), 1);
}

TEST(ControlModel, DeleteRow_SelectionFollowsTheRows) {
    gui::ControlModel model;
    for (int i = 0; i < 3; ++i)
        model.AppendRow(kList);

    model.SetSelectedRow(kList, 2);
    model.DeleteRow(kList, 0);
    EXPECT_EQ(model.SelectedRow(kList), 1);

    model.DeleteRow(kList, 1);
    EXPECT_EQ(model.SelectedRow(kList), -1);
}

// Run under ThreadSanitizer: readers on other threads see whole values while rows come and go.
TEST(ControlModel, ConcurrentReaders_SeeConsistentValuesWhileGuiThreadWrites) {
    gui::ControlModel model;
    std::atomic<bool> stop{false};
    std::atomic<int> badReads{0};

    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&] {
            while (!stop.load()) {
                const std::string text = model.Text(kEdit);
                if (!text.empty() && text != "10" && text != "-25")
                    ++badReads;
                const int rows = model.RowCount(kList);
                const std::string first = model.RowText(kList, 0, 0);
                if (rows < 0 || (!first.empty() && first != "1001"))
                    ++badReads;
            }
        });

    for (int i = 0; i < 2000; ++i) {
        model.SetText(kEdit, i % 2 ? "10" : "-25");
        const int row = model.AppendRow(kList);
        model.SetRowText(kList, row, 0, "1001");
        if (i % 3 == 0)
            model.DeleteRow(kList, 0);
    }
    stop = true;
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_EQ(badReads.load(), 0);
}

}  // namespace
