/*
 * Reads and writes big-endian integers and IEEE floats at byte pointers, and lets Payload read
 * those fields at offsets of a received packet. Each Payload read first copies its bytes through
 * u8, which yields zero outside the payload, then decodes the copy with the matching Get function.
 * A field that runs past the end therefore keeps its leading bytes and reads the rest as zero.
 */
#include "reports/codec.h"

#include <bit>
#include <cstring>

namespace zm {

std::uint16_t GetU16(const std::uint8_t* p) {
    // Most significant byte first: bytes 0x12 0x34 give 0x1234.
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

float GetSingle(const std::uint8_t* p) {
    return std::bit_cast<float>(GetU32(p));
}

double GetDouble(const std::uint8_t* p) {
    // The first four bytes are the high word, the same order PutDouble writes.
    std::uint64_t v = (std::uint64_t{GetU32(p)} << 32) | GetU32(p + 4);
    return std::bit_cast<double>(v);
}

void PutU16(std::uint16_t v, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(v >> 8);
    out[1] = static_cast<std::uint8_t>(v);
}

void PutU32(std::uint32_t v, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(v >> 24);
    out[1] = static_cast<std::uint8_t>(v >> 16);
    out[2] = static_cast<std::uint8_t>(v >> 8);
    out[3] = static_cast<std::uint8_t>(v);
}

void PutSingle(float v, std::uint8_t* out) {
    PutU32(std::bit_cast<std::uint32_t>(v), out);
}

void PutDouble(double v, std::uint8_t* out) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    PutU32(static_cast<std::uint32_t>(bits >> 32), out);
    PutU32(static_cast<std::uint32_t>(bits), out + 4);
}

void Payload::copy(int off, int n, std::uint8_t* out) const {
    for (int i = 0; i < n; ++i) out[i] = u8(off + i);
}

std::uint16_t Payload::u16(int off) const {
    std::uint8_t b[2];
    copy(off, 2, b);
    return GetU16(b);
}

std::uint32_t Payload::u32(int off) const {
    std::uint8_t b[4];
    copy(off, 4, b);
    return GetU32(b);
}

float Payload::single(int off) const {
    std::uint8_t b[4];
    copy(off, 4, b);
    return GetSingle(b);
}

double Payload::dbl(int off) const {
    std::uint8_t b[8];
    copy(off, 8, b);
    return GetDouble(b);
}

}  // namespace zm
