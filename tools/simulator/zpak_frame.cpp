/*
 * Frames and de-frames packets with DLE/ETX byte stuffing. AppendZpakFrame writes one whole frame.
 * ZpakReader walks a four-state machine one byte at a time and builds the packet in packet_ until
 * a DLE ETX hands it out.
 */
#include "simulator/zpak_frame.h"

#include <utility>

namespace zm::sim {

void AppendZpakFrame(std::vector<std::uint8_t>& out, std::uint8_t id,
                     const std::vector<std::uint8_t>& payload) {
    auto put = [&out](std::uint8_t b) {
        if (b == kDle) out.push_back(kDle);
        out.push_back(b);
    };
    out.push_back(kDle);
    put(id);
    for (std::uint8_t b : payload) put(b);
    out.push_back(kDle);
    out.push_back(kEtx);
}

void ZpakReader::start(std::uint8_t id) {
    packet_.id = id;
    packet_.payload.clear();
    state_ = State::Body;
}

void ZpakReader::append(std::uint8_t b) {
    // With the default limit of 600, the 601st byte discards the packet and returns to Idle; the
    // rest of that packet is then skipped as noise.
    if (packet_.payload.size() >= maxPayload_) {
        packet_.payload.clear();
        state_ = State::Idle;
        return;
    }
    packet_.payload.push_back(b);
    state_ = State::Body;
}

std::optional<ZpakPacket> ZpakReader::push(std::uint8_t b) {
    switch (state_) {
        case State::Idle:
            if (b == kDle) state_ = State::IdleDle;
            break;
        case State::IdleDle:
            // A doubled DLE or a DLE ETX outside a packet is a tail of noise, not a start.
            if (b == kDle || b == kEtx) {
                state_ = State::Idle;
            } else {
                start(b);
            }
            break;
        case State::Body:
            if (b == kDle) {
                state_ = State::BodyDle;
            } else {
                append(b);
            }
            break;
        case State::BodyDle:
            if (b == kDle) {
                append(kDle);
            } else if (b == kEtx) {
                state_ = State::Idle;
                // std::exchange hands out the finished packet and leaves an empty one for the next
                // frame.
                return std::exchange(packet_, ZpakPacket{});
            } else {
                // A DLE followed by any other byte drops the unfinished packet and opens a new
                // one, with that byte as its id.
                start(b);
            }
            break;
    }
    return std::nullopt;
}

}  // namespace zm::sim
