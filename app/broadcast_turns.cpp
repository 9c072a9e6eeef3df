#include "app/broadcast_turns.h"

std::uint32_t BroadcastTurns::TakeTicket() {
    std::lock_guard<std::mutex> guard(lock_);
    const std::uint32_t ticket = nextTicket_++;
    active_[ticket] = Progress();
    return ticket;
}

void BroadcastTurns::GiveUp(std::uint32_t ticket) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = active_.find(ticket);
    if (found == active_.end())
        return;
    found->second.givenUp = true;
    if (EarlierEnded(ticket))
        Retire(ticket);
}

void BroadcastTurns::WaitForLane(std::uint32_t ticket, int lane) {
    std::unique_lock<std::mutex> guard(lock_);
    WaitUntil(guard, ticket, [&] { return EarlierFinished(ticket, lane); });
}

void BroadcastTurns::FinishLane(std::uint32_t ticket, int lane) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = active_.find(ticket);
    if (found == active_.end())
        return;
    found->second.lanesDone = lane;
    Wake(FirstAtWorkAfter(ticket));
}

void BroadcastTurns::EndTurn(std::uint32_t ticket) {
    std::unique_lock<std::mutex> guard(lock_);
    WaitUntil(guard, ticket, [&] { return EarlierEnded(ticket); });
    Retire(ticket);
}

// A ticket given up stands for nothing: what counts is the nearest earlier one still at work.
bool BroadcastTurns::EarlierFinished(std::uint32_t ticket, int lane) const {
    for (std::uint32_t earlier = ticket - 1;; --earlier) {
        const auto found = active_.find(earlier);
        if (found == active_.end())
            return true;
        if (!found->second.givenUp)
            return found->second.lanesDone >= lane;
    }
}

bool BroadcastTurns::EarlierEnded(std::uint32_t ticket) const {
    return active_.find(ticket - 1) == active_.end();
}

// The ticket after this one that is not given up: the one whose wait this one's progress decides.
std::uint32_t BroadcastTurns::FirstAtWorkAfter(std::uint32_t ticket) const {
    std::uint32_t next = ticket + 1;
    for (auto found = active_.find(next); found != active_.end() && found->second.givenUp;
         found = active_.find(next))
        ++next;
    return next;
}

// Ends the ticket and every given-up ticket right after it, then wakes the next one at work.
void BroadcastTurns::Retire(std::uint32_t ticket) {
    const std::uint32_t next = FirstAtWorkAfter(ticket);
    for (std::uint32_t ended = ticket; ended != next; ++ended)
        active_.erase(ended);
    Wake(next);
}

void BroadcastTurns::Wake(std::uint32_t ticket) {
    const auto waiter = waiting_.find(ticket);
    if (waiter != waiting_.end())
        waiter->second->notify_one();
}

template <typename Ready>
void BroadcastTurns::WaitUntil(std::unique_lock<std::mutex>& guard, std::uint32_t ticket,
                               Ready ready) {
    if (ready())
        return;
    std::condition_variable wakeUp;
    waiting_[ticket] = &wakeUp;
    wakeUp.wait(guard, ready);
    waiting_.erase(ticket);
}

BroadcastTurns& MouseBroadcastTurns() {
    static BroadcastTurns* const turns = new BroadcastTurns();
    return *turns;
}
