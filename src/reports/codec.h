#pragma once
// Big-endian field codec shared by every decoder and command builder.
#include <cstdint>

namespace zm {

std::uint16_t GetU16(const std::uint8_t* p);
std::uint32_t GetU32(const std::uint8_t* p);
float GetSingle(const std::uint8_t* p);
double GetDouble(const std::uint8_t* p);
void PutU16(std::uint16_t v, std::uint8_t* out);
void PutU32(std::uint32_t v, std::uint8_t* out);
void PutSingle(float v, std::uint8_t* out);
void PutDouble(double v, std::uint8_t* out);

// A received payload as decoders read it. Offsets beyond the payload read as zero, so a short
// report never exposes stale bytes of the assembly buffer and never reads outside it.
class Payload {
  public:
    Payload(const std::uint8_t* data, int len) : data_(data), len_(len < 0 ? 0 : len) {}
    int size() const { return len_; }
    const std::uint8_t* data() const { return data_; }
    std::uint8_t u8(int off) const { return off >= 0 && off < len_ ? data_[off] : 0; }
    std::uint16_t u16(int off) const;
    std::int16_t i16(int off) const { return static_cast<std::int16_t>(u16(off)); }
    std::uint32_t u32(int off) const;
    std::int32_t i32(int off) const { return static_cast<std::int32_t>(u32(off)); }
    float single(int off) const;
    double dbl(int off) const;

  private:
    void copy(int off, int n, std::uint8_t* out) const;
    const std::uint8_t* data_;
    int len_;
};

}  // namespace zm
