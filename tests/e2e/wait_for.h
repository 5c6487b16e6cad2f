#pragma once
// Polls a condition until it holds or a generous deadline passes.
#include <chrono>
#include <thread>

namespace zm::e2e {

constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr auto kDefaultDeadline = std::chrono::seconds(10);

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds timeout = kDefaultDeadline) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace zm::e2e
