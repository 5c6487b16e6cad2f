#pragma once
// The one encoder behind every command builder: a command of fixed length, zero-filled, written
// field by field at its offset (big-endian) and then handed to the packet sender.
#include <array>
#include <cstdint>
#include <initializer_list>

namespace zm {

struct System;

// The longest command is 41 bytes; this leaves room without touching the heap.
constexpr int kMaxCommandLength = 64;

class Frame {
  public:
    // `length` bytes counting the id; `head` is the id and its fixed sub-code bytes.
    Frame(int length, std::initializer_list<std::uint8_t> head);

    // Integers keep their low bits (two's complement for negatives): a value wider than the
    // field is cut to it. Floating values are converted to the field's precision. A write that
    // would reach past the command's length is skipped.
    Frame& u8(int offset, std::int64_t v);
    Frame& u16(int offset, std::int64_t v);
    Frame& i16(int offset, std::int64_t v) { return u16(offset, v); }
    Frame& u32(int offset, std::int64_t v);
    Frame& i32(int offset, std::int64_t v) { return u32(offset, v); }
    Frame& f32(int offset, double v);
    Frame& f64(int offset, double v);
    // Sets bytes [from, to] (inclusive) to v.
    Frame& fill(int from, int to, std::uint8_t v);

    // Hands the command to SendPacket with the given port selector.
    void send(System& sys, int portSelector) const;

    int length() const { return length_; }
    const std::uint8_t* data() const { return bytes_.data(); }

  private:
    bool fits(int offset, int width) const {
        return offset >= 0 && width >= 0 && offset + width <= length_;
    }
    std::array<std::uint8_t, kMaxCommandLength> bytes_{};
    int length_ = 0;
};

// A double as the nearest single; magnitudes beyond the single range become infinities instead
// of an undefined conversion.
float ToSingle(double v);

}  // namespace zm
