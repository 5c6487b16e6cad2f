/*
 * Frame holds one command in a fixed buffer of at most kMaxCommandLength bytes and offers
 * chainable writers that place integers and floats at byte offsets through the codec Put helpers.
 * Each writer writes only when fits accepts the offset and width. send passes length_ and the
 * buffer to SendPacket.
 */
#include "commands/frame.h"

#include <cmath>
#include <limits>

#include "reports/codec.h"
#include "serial/transport.h"

namespace zm {

// Values beyond float range become signed infinity rather than an undefined conversion, e.g. 1e40
// gives +inf, and NaN stays NaN.
float ToSingle(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    if (v > kMax) return std::numeric_limits<float>::infinity();
    if (v < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

Frame::Frame(int length, std::initializer_list<std::uint8_t> head) {
    // The length is clamped to 0..kMaxCommandLength, and head bytes beyond it are dropped, e.g.
    // Frame(1, {0x8E, 0xA3}) keeps only 0x8E.
    length_ = length < 0 ? 0 : (length > kMaxCommandLength ? kMaxCommandLength : length);
    int i = 0;
    for (std::uint8_t b : head) {
        if (i >= length_) break;
        bytes_[static_cast<std::size_t>(i++)] = b;
    }
}

Frame& Frame::u8(int offset, std::int64_t v) {
    if (fits(offset, 1)) bytes_[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(v);
    return *this;
}

Frame& Frame::u16(int offset, std::int64_t v) {
    if (fits(offset, 2))
        PutU16(static_cast<std::uint16_t>(v), &bytes_[static_cast<std::size_t>(offset)]);
    return *this;
}

Frame& Frame::u32(int offset, std::int64_t v) {
    if (fits(offset, 4))
        PutU32(static_cast<std::uint32_t>(v), &bytes_[static_cast<std::size_t>(offset)]);
    return *this;
}

Frame& Frame::f32(int offset, double v) {
    if (fits(offset, 4)) PutSingle(ToSingle(v), &bytes_[static_cast<std::size_t>(offset)]);
    return *this;
}

Frame& Frame::f64(int offset, double v) {
    if (fits(offset, 8)) PutDouble(v, &bytes_[static_cast<std::size_t>(offset)]);
    return *this;
}

Frame& Frame::fill(int from, int to, std::uint8_t v) {
    // Both ends are inclusive, so fill(24, 40) covers 17 bytes.
    for (int i = from; i <= to; ++i)
        if (fits(i, 1)) bytes_[static_cast<std::size_t>(i)] = v;
    return *this;
}

void Frame::send(System& sys, int portSelector) const {
    SendPacket(sys, portSelector, length_, bytes_.data());
}

}  // namespace zm
