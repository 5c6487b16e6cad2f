// Receive path throughput: de-framing plus dispatch of a unit's once-per-second traffic, and one
// poll tick over 16 busy ports. The in-memory serial devices do not sleep, so the short pause
// after each request sent is not part of these figures.
#include <benchmark/benchmark.h>

#include "reports/dispatch.h"
#include "serial/poll_timer.h"
#include "serial/transport.h"
#include "support/test_system.h"

namespace zm::test {
namespace {

// One second of a unit's traffic: 8F-AB, 8F-AC, and the answers 0x47 and 0x6D.
Bytes OneSecond() {
    Bytes out;
    auto add = [&out](const Bytes& packet) {
        Bytes f = Frame(packet);
        out.insert(out.end(), f.begin(), f.end());
    };
    add(PrimaryTimingPacket({.tow = 0x10101010, .week = 2448, .sec = 16}));
    add(SupplementalTimingPacket({.pps = 1.5f, .temp = 40.1f, .lat = 0.6, .lon = -1.9}));
    add(
        Hex("47 08 02 42 30 00 00 05 42 20 00 00 0C 42 10 00 00 0D 42 00 00 00 10 41 F0 00 00 "
            "12 41 E0 00 00 18 41 D0 00 00 1A 41 C0 00 00"));
    add(Hex("6D 84 3F 80 00 00 3F 80 00 00 3F 80 00 00 3F 80 00 00 02 05 0C 0D 10 12 18 1A"));
    return out;
}

void BM_DeframeAndDispatch(benchmark::State& state) {
    TestSystem t;
    t.start(1);
    const Bytes second = OneSecond();
    Bytes stream;
    while (stream.size() + second.size() <= kRxBufferSize)
        stream.insert(stream.end(), second.begin(), second.end());
    PortContext& ctx = t.sys.ports[0];
    for (auto _ : state) {
        std::copy(stream.begin(), stream.end(), ctx.rxBuffer.begin());
        ctx.readPos = 0;
        ctx.bytesLeft = static_cast<std::uint32_t>(stream.size());
        while (ctx.bytesLeft > 0)
            if (DeframeZpak(ctx) == 1) DispatchReport(t.sys, ctx);
        t.line(1).tx.clear();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_DeframeAndDispatch);

void BM_PollTick16BusyPorts(benchmark::State& state) {
    TestSystem t;
    t.start(1);
    t.click("TForm_Main", "OpenAllPorts1");
    t.tick(10);
    const Bytes second = OneSecond();
    for (auto _ : state) {
        state.PauseTiming();
        // Each tick every port has a fifth of a second of traffic waiting (a full second's worth
        // here, which is more than a real unit sends in one tick).
        for (int com = 1; com <= 16; ++com) {
            t.line(com).feed(second);
            t.line(com).tx.clear();
        }
        state.ResumeTiming();
        Timer_ZPAKTimer(t.sys);
    }
}
BENCHMARK(BM_PollTick16BusyPorts);

}  // namespace
}  // namespace zm::test
