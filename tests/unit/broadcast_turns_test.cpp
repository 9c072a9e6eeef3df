// The turns that keep the mouse broadcasts in event order, whatever order their threads run in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/broadcast_turns.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Runs one thread per ticket, started in the order given, each noting its ticket in its turn on
// one target.
std::vector<std::uint32_t> RunInTurns(BroadcastTurns& turns,
                                      const std::vector<std::uint32_t>& startOrder) {
    std::mutex lock;
    std::vector<std::uint32_t> order;
    std::vector<std::thread> threads;
    for (std::uint32_t ticket : startOrder)
        threads.emplace_back([&, ticket] {
            turns.WaitForLane(ticket, 1);
            {
                std::lock_guard<std::mutex> guard(lock);
                order.push_back(ticket);
            }
            turns.FinishLane(ticket, 1);
            turns.EndTurn(ticket);
        });
    for (std::thread& thread : threads)
        thread.join();
    return order;
}

TEST(BroadcastTurns, ThreadsStartedNewestFirst_RunInTicketOrder) {
    BroadcastTurns turns;
    std::vector<std::uint32_t> tickets;
    for (int i = 0; i < 20; ++i)
        tickets.push_back(turns.TakeTicket());
    const std::vector<std::uint32_t> inOrder = tickets;
    std::reverse(tickets.begin(), tickets.end());

    EXPECT_THAT(RunInTurns(turns, tickets), ElementsAreArray(inOrder));
}

TEST(BroadcastTurns, TicketsGivenUpBeforeOrAtTheirTurn_PassedOver) {
    BroadcastTurns turns;
    const std::uint32_t first = turns.TakeTicket();
    const std::uint32_t second = turns.TakeTicket();
    const std::uint32_t third = turns.TakeTicket();
    const std::uint32_t fourth = turns.TakeTicket();
    const std::uint32_t fifth = turns.TakeTicket();
    turns.GiveUp(first);   // at its turn
    turns.GiveUp(third);   // before its turn
    turns.GiveUp(fourth);  // right after it, so two are passed over at once

    EXPECT_THAT(RunInTurns(turns, {fifth, second}), ElementsAre(second, fifth));
    // And the turns go on past them.
    const std::uint32_t sixth = turns.TakeTicket();
    EXPECT_THAT(RunInTurns(turns, {sixth}), ElementsAre(sixth));
}

// Notes what each broadcast did on which target, in the order it happened.
class Journal {
  public:
    void Note(const std::string& entry) {
        std::lock_guard<std::mutex> guard(lock_);
        entries_.push_back(entry);
    }
    std::vector<std::string> Entries() {
        std::lock_guard<std::mutex> guard(lock_);
        return entries_;
    }

  private:
    std::mutex lock_;
    std::vector<std::string> entries_;
};

// The later broadcast calls target 2 while the earlier one still works on target 3, and calls
// target 3 only after the earlier one did.
TEST(BroadcastTurns, Lanes_LaterTicketOverlapsOnFinishedTargetAndWaitsOnTheOthers) {
    BroadcastTurns turns;
    const std::uint32_t earlier = turns.TakeTicket();
    const std::uint32_t later = turns.TakeTicket();
    Journal journal;
    std::promise<void> laterOnTwo, earlierMayGoOn;
    std::shared_future<void> goOn = earlierMayGoOn.get_future().share();

    std::thread first([&] {
        turns.WaitForLane(earlier, 2);
        journal.Note("earlier 2");
        turns.FinishLane(earlier, 2);
        goOn.wait();
        turns.WaitForLane(earlier, 3);
        journal.Note("earlier 3");
        turns.FinishLane(earlier, 3);
        turns.EndTurn(earlier);
    });
    std::thread second([&] {
        turns.WaitForLane(later, 2);
        journal.Note("later 2");
        turns.FinishLane(later, 2);
        laterOnTwo.set_value();
        turns.WaitForLane(later, 3);
        journal.Note("later 3");
        turns.FinishLane(later, 3);
        turns.EndTurn(later);
    });
    laterOnTwo.get_future().wait();  // reached while the earlier one still holds target 3
    earlierMayGoOn.set_value();
    first.join();
    second.join();

    EXPECT_THAT(journal.Entries(), ElementsAre("earlier 2", "later 2", "earlier 3", "later 3"));
}

// A given-up ticket between two broadcasts stands for nothing: the later one still waits for the
// earlier one on each target, and tickets end in order even when the later one walks fewer.
TEST(BroadcastTurns, Lanes_GivenUpTicketInBetween_LaterStillWaitsForTheEarlierOne) {
    BroadcastTurns turns;
    const std::uint32_t earlier = turns.TakeTicket();
    const std::uint32_t lost = turns.TakeTicket();
    const std::uint32_t later = turns.TakeTicket();
    turns.GiveUp(lost);
    Journal journal;
    std::promise<void> earlierMayGoOn;
    std::shared_future<void> goOn = earlierMayGoOn.get_future().share();

    std::thread second([&] {
        turns.WaitForLane(later, 2);
        journal.Note("later 2");
        turns.FinishLane(later, 2);
        turns.EndTurn(later);
        journal.Note("later ended");
    });
    std::thread first([&] {
        goOn.wait();
        turns.WaitForLane(earlier, 2);
        journal.Note("earlier 2");
        turns.FinishLane(earlier, 2);
        turns.WaitForLane(earlier, 3);
        journal.Note("earlier 3");
        turns.FinishLane(earlier, 3);
        turns.EndTurn(earlier);
    });
    // However long the later one is given, it does not pass the earlier one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    earlierMayGoOn.set_value();
    first.join();
    second.join();

    // Its call on target 2 may fall before or after the earlier one's on target 3, but never
    // before the earlier one's on target 2, and it ends last.
    const std::vector<std::string> entries = journal.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries.front(), "earlier 2");
    EXPECT_EQ(entries.back(), "later ended");
}

}  // namespace
