#include "app/broadcast_turns.h"

std::uint32_t BroadcastTurns::TakeTicket() {
    std::lock_guard<std::mutex> guard(lock_);
    return nextTicket_++;
}

void BroadcastTurns::GiveUp(std::uint32_t ticket) {
    std::lock_guard<std::mutex> guard(lock_);
    if (ticket == turn_)
        PassTurnFrom(ticket);
    else
        givenUp_.insert(ticket);
}

void BroadcastTurns::WaitForTurn(std::uint32_t ticket) {
    std::unique_lock<std::mutex> guard(lock_);
    if (turn_ == ticket)
        return;
    std::condition_variable wakeUp;
    waiting_[ticket] = &wakeUp;
    wakeUp.wait(guard, [&] { return turn_ == ticket; });
    waiting_.erase(ticket);
}

void BroadcastTurns::EndTurn(std::uint32_t ticket) {
    std::lock_guard<std::mutex> guard(lock_);
    PassTurnFrom(ticket);
}

void BroadcastTurns::PassTurnFrom(std::uint32_t ticket) {
    turn_ = ticket + 1;
    for (auto skipped = givenUp_.find(turn_); skipped != givenUp_.end();
         skipped = givenUp_.find(turn_)) {
        givenUp_.erase(skipped);
        ++turn_;
    }
    const auto next = waiting_.find(turn_);
    if (next != waiting_.end())
        next->second->notify_one();
}

BroadcastTurns& MouseBroadcastTurns() {
    static BroadcastTurns* const turns = new BroadcastTurns();
    return *turns;
}
