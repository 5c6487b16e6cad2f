#pragma once
// ZPAK framing as the simulated unit sees it. Kept apart from the monitor's transport on purpose:
// the simulator is the monitor's test partner and must not share its de-framing faults.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zm::sim {

constexpr std::uint8_t kDle = 0x10;
constexpr std::uint8_t kEtx = 0x03;

struct ZpakPacket {
    std::uint8_t id = 0;
    std::vector<std::uint8_t> payload;
};

// Appends DLE, id, payload (every DLE doubled), DLE, ETX.
void AppendZpakFrame(std::vector<std::uint8_t>& out, std::uint8_t id,
                     const std::vector<std::uint8_t>& payload);

// Byte-at-a-time de-framer. Bytes outside a packet (wake-up text, line noise) are skipped, and a
// packet that grows past the limit is dropped, so nothing the monitor sends can grow it unbounded.
class ZpakReader {
  public:
    explicit ZpakReader(std::size_t maxPayload = 600) : maxPayload_(maxPayload) {}
    std::optional<ZpakPacket> push(std::uint8_t b);

  private:
    enum class State { Idle, IdleDle, Body, BodyDle };
    void start(std::uint8_t id);
    void append(std::uint8_t b);

    std::size_t maxPayload_;
    State state_ = State::Idle;
    ZpakPacket packet_;
};

}  // namespace zm::sim
