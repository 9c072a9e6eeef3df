// The turns that keep the mouse broadcasts in event order, whatever order their threads run in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "app/broadcast_turns.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Runs one thread per ticket, started in the order given, each noting its ticket in its turn.
std::vector<std::uint32_t> RunInTurns(BroadcastTurns& turns,
                                      const std::vector<std::uint32_t>& startOrder) {
    std::mutex lock;
    std::vector<std::uint32_t> order;
    std::vector<std::thread> threads;
    for (std::uint32_t ticket : startOrder)
        threads.emplace_back([&, ticket] {
            turns.WaitForTurn(ticket);
            {
                std::lock_guard<std::mutex> guard(lock);
                order.push_back(ticket);
            }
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

}  // namespace
