/*
 * Exercises the simulated timing receiver without any device. SimUnit::tick takes a wall-clock
 * time and returns the bytes the unit would send, feed hands it received bytes, and ZpakReader
 * decodes the output back into packets. The helpers turn a second offset into a time point, frame
 * and decode packets, and pick reports by id and first payload byte. A fixture drives one unit
 * second by second through power-up, survey and locked running. The tests check reports, answers
 * to requests, disciplining commands, resets, silence, injected faults and malformed input, and
 * they also check time conversion and framing on their own.
 */
#include "simulator/sim_unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>
#include <vector>

#include "reports/codec.h"
#include "simulator/gps_time.h"
#include "simulator/zpak_frame.h"

namespace zm::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::system_clock;

constexpr std::int64_t kDec12 = 1797033600;  // 2026-12-12 00:00:00 UTC, a Saturday

Clock::time_point At(std::int64_t unixSeconds, int ms = 0) {
    return Clock::time_point{std::chrono::seconds{unixSeconds} + std::chrono::milliseconds{ms}};
}

// Decodes with a 1000-byte limit, looser than the default-constructed reader that the fault test
// uses as its strict receiver.
std::vector<ZpakPacket> Packets(const Bytes& bytes) {
    ZpakReader reader(1000);
    std::vector<ZpakPacket> out;
    for (std::uint8_t b : bytes) {
        if (auto p = reader.push(b)) out.push_back(*p);
    }
    return out;
}

Bytes Frame(std::uint8_t id, const Bytes& payload = {}) {
    Bytes out;
    AppendZpakFrame(out, id, payload);
    return out;
}

// A sub of -1 matches any report of that id. Otherwise payload[0] must equal sub, and an empty
// payload never matches.
int CountReports(const std::vector<ZpakPacket>& packets, std::uint8_t id, int sub = -1) {
    int n = 0;
    for (const auto& p : packets) {
        if (p.id == id && (sub < 0 || (!p.payload.empty() && p.payload[0] == sub))) ++n;
    }
    return n;
}

// Returns the first match as a pointer into `packets`, so the vector must outlive the pointer.
const ZpakPacket* FindReport(const std::vector<ZpakPacket>& packets, std::uint8_t id,
                             int sub = -1) {
    for (const auto& p : packets) {
        if (p.id == id && (sub < 0 || (!p.payload.empty() && p.payload[0] == sub))) return &p;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

TEST(SimFrame, DoublesEveryDleOfIdAndPayload) {
    // Trace: a leading 10, the id 10 doubled to 10 10, the payload's 10 doubled, 03 and 01 as they
    // are, then the closing 10 03.
    EXPECT_EQ(Frame(0x10, {0x10, 0x03, 0x01}),
              (Bytes{0x10, 0x10, 0x10, 0x10, 0x10, 0x03, 0x01, 0x10, 0x03}));
    EXPECT_EQ(Frame(0x27), (Bytes{0x10, 0x27, 0x10, 0x03}));
}

TEST(SimFrame, ReaderKeepsOnlyWellFormedPackets) {
    struct Case {
        const char* name;
        Bytes input;
        std::vector<std::pair<std::uint8_t, Bytes>> expected;
    };
    const std::string wake = "\r\nvrk:port 2\r\n";
    Bytes textThenRequest(wake.begin(), wake.end());
    for (std::uint8_t b : Frame(0x27)) textThenRequest.push_back(b);
    // 10 8E opens a packet, and 700 bytes of 55 run past the reader's limit. Then 10 03 would end
    // it, and 10 24 10 03 follows as a separate packet.
    Bytes overlong = {0x10, 0x8E};
    overlong.insert(overlong.end(), 700, 0x55);
    for (std::uint8_t b : Bytes{0x10, 0x03, 0x10, 0x24, 0x10, 0x03}) overlong.push_back(b);

    const std::vector<Case> cases = {
        {"stuffed payload", {0x10, 0x8F, 0x10, 0x10, 0x03, 0x10, 0x03}, {{0x8F, {0x10, 0x03}}}},
        {"wake-up text is skipped", textThenRequest, {{0x27, {}}}},
        {"new id abandons the partial packet",
         {0x10, 0x24, 0x01, 0x02, 0x10, 0x27, 0x10, 0x03},
         {{0x27, {}}}},
        {"stray DLE ETX and DLE DLE outside a packet",
         {0x10, 0x03, 0x10, 0x10, 0x10, 0x25, 0x10, 0x03},
         {{0x25, {}}}},
        {"overlong packet is dropped, the next one kept", overlong, {{0x24, {}}}},
        {"unterminated packet yields nothing", {0x10, 0x8E, 0xA3, 0x04}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZpakReader reader;
        std::vector<std::pair<std::uint8_t, Bytes>> got;
        for (std::uint8_t b : c.input) {
            if (auto p = reader.push(b)) got.emplace_back(p->id, p->payload);
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(SimTime, GpsWeekAndTimeOfWeek) {
    struct Case {
        std::int64_t unix;
        int offset;
        std::uint16_t week;
        std::uint32_t tow;
    };
    // kDec12 with an 18 s offset gives 6 × 86400 + 18 = 518418 s into week 2448. 86399 s later the
    // sum is 6 × 86400 + 86399 + 18 = 7 × 86400 + 17, which rolls into week 2449 at 17 s.
    const Case cases[] = {
        {kDec12, 18, 2448, 6 * 86400 + 18},
        // Saturday 23:59:59 UTC is already Sunday in GPS time: a new week.
        {kDec12 + 86399, 18, 2449, 17},
        {315964800, 0, 0, 0},        // the GPS epoch
        {315964800 - 100, 0, 0, 0},  // before it: clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unix);
        const GpsWeekTime t = ToGpsWeekTime(c.unix, c.offset);
        EXPECT_EQ(t.week, c.week);
        EXPECT_EQ(t.timeOfWeek, c.tow);
    }
}

TEST(SimTime, UtcCalendarFields) {
    struct Case {
        std::int64_t unix;
        UtcFields f;
    };
    // The negative input must still convert, giving the last second of the previous day.
    const Case cases[] = {
        {kDec12, {2026, 12, 12, 0, 0, 0}},
        {kDec12 + 86399, {2026, 12, 12, 23, 59, 59}},
        {1709210096, {2024, 2, 29, 12, 34, 56}},  // leap day
        {-1, {1969, 12, 31, 23, 59, 59}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unix);
        const UtcFields f = ToUtcFields(c.unix);
        EXPECT_EQ(std::tie(f.year, f.month, f.day, f.hour, f.minute, f.second),
                  std::tie(c.f.year, c.f.month, c.f.day, c.f.hour, c.f.minute, c.f.second));
    }
}

// ---------------------------------------------------------------------------------------------

// The fields of an 8F-AC the tests look at, read with the monitor's codec.
struct Status {
    int receiverMode, mode, progress, gpsStatus, activity;
    std::uint32_t holdover;
    std::uint16_t minor;
    float ppsNs, freqPpb, dacVolts, temperature;
    std::uint32_t dacValue;
};

// Offsets within the 8F-AC payload as the codec reads them; byte 0 is the sub-code that FindReport
// matches.
Status ReadStatus(const ZpakPacket& p) {
    const Payload pl(p.payload.data(), static_cast<int>(p.payload.size()));
    return {pl.u8(1),   pl.u8(2),      pl.u8(3),      pl.u8(12),     pl.u8(13),     pl.u32(4),
            pl.u16(10), pl.single(16), pl.single(20), pl.single(28), pl.single(32), pl.u32(24)};
}

// Bits of the 16-bit field read at offset 10.
constexpr std::uint16_t kBitNotDisciplining = 1u << 4;
constexpr std::uint16_t kBitSurvey = 1u << 5;

class SimUnitTest : public ::testing::Test {
  protected:
    // The first three values are the latitude, longitude and altitude that the supplemental report
    // echoes.
    SimUnitTest() : unit_(SimConfig{45.5, -73.25, 120.0, 7, 3, 5}) {}

    // Ticks at the start of the given second after kDec12 and returns the packets sent.
    std::vector<ZpakPacket> at(int second, int ms = 0) {
        return Packets(unit_.tick(At(kDec12 + second, ms)));
    }
    // Runs second by second up to `second`; returns the status of the last 8F-AC.
    Status runTo(int second) {
        Status s{};
        // now_ is left one past `second`, so a later runTo or statusNow continues with the next
        // second rather than repeating one. s stays zeroed if no 8F-AC was seen.
        for (; now_ <= second; ++now_) {
            const auto packets = at(now_);
            if (const auto* ac = FindReport(packets, 0x8F, 0xAC)) s = ReadStatus(*ac);
        }
        return s;
    }
    Status statusNow() {
        // Ticks the next second and advances now_.
        const auto packets = at(now_++);
        const auto* ac = FindReport(packets, 0x8F, 0xAC);
        EXPECT_NE(ac, nullptr);
        return ac ? ReadStatus(*ac) : Status{};
    }
    void command(const Bytes& frame) { unit_.feed(frame.data(), static_cast<int>(frame.size())); }

    SimUnit unit_;
    int now_ = 0;
};

TEST_F(SimUnitTest, SendsBothTimingReportsOncePerSecond) {
    // Second 0 sends exactly two packets. Later ticks in the same second send nothing, and the
    // next second starts the cycle again.
    auto first = at(0);
    EXPECT_EQ(CountReports(first, 0x8F, 0xAB), 1);
    EXPECT_EQ(CountReports(first, 0x8F, 0xAC), 1);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(at(0, 400).empty());
    EXPECT_TRUE(at(0, 999).empty());
    auto next = at(1, 5);
    EXPECT_EQ(CountReports(next, 0x8F, 0xAB), 1);
    EXPECT_EQ(CountReports(next, 0x8F, 0xAC), 1);
}

TEST_F(SimUnitTest, PrimaryTimingCarriesGpsAndUtcTime) {
    const auto packets = at(0);
    const auto* ab = FindReport(packets, 0x8F, 0xAB);
    ASSERT_NE(ab, nullptr);
    ASSERT_EQ(ab->payload.size(), 17u);
    const Payload p(ab->payload.data(), 17);
    // 518418 = 6 × 86400 + 18, the time of week the GPS-time test gives for this instant with the
    // 18 s offset that the report carries at byte 7.
    EXPECT_EQ(p.u32(1), 518418u);
    EXPECT_EQ(p.u16(5), 2448);
    EXPECT_EQ(p.i16(7), 18);
    EXPECT_TRUE(p.u8(9) & 0x01);  // UTC time
    EXPECT_EQ(p.u8(10), 0);       // seconds
    EXPECT_EQ(p.u8(11), 0);
    EXPECT_EQ(p.u8(12), 0);
    EXPECT_EQ(p.u8(13), 12);
    EXPECT_EQ(p.u8(14), 12);
    EXPECT_EQ(p.u16(15), 2026);

    // 23:59:59 the same day: the unit catches up with the jump and stamps the new second.
    const auto later = at(86399);
    const auto* ab2 = FindReport(later, 0x8F, 0xAB);
    ASSERT_NE(ab2, nullptr);
    const Payload q(ab2->payload.data(), static_cast<int>(ab2->payload.size()));
    EXPECT_EQ(q.u16(5), 2449);
    EXPECT_EQ(q.u32(1), 17u);
    EXPECT_EQ(q.u8(12), 23);
    EXPECT_EQ(q.u8(11), 59);
    EXPECT_EQ(q.u8(10), 59);
    EXPECT_TRUE(q.u8(9) & 0x02);  // surveyed by then: PPS on UTC
}

TEST_F(SimUnitTest, SupplementalTimingCarriesPositionAndConsistentDac) {
    const auto packets = at(0);
    const auto* ac = FindReport(packets, 0x8F, 0xAC);
    ASSERT_NE(ac, nullptr);
    ASSERT_EQ(ac->payload.size(), 68u);
    const Payload p(ac->payload.data(), 68);
    // Latitude and longitude travel in radians, altitude as configured.
    EXPECT_DOUBLE_EQ(p.dbl(36), 45.5 * std::numbers::pi / 180.0);
    EXPECT_DOUBLE_EQ(p.dbl(44), -73.25 * std::numbers::pi / 180.0);
    EXPECT_DOUBLE_EQ(p.dbl(52), 120.0);
    EXPECT_EQ(p.u8(67), 1);
    const Status s = ReadStatus(*ac);
    // DAC count and voltage agree within one count: for example, 2.5 V maps to 2.5 / 5 × 0xFFFFF ≈
    // 524287.5.
    EXPECT_NEAR(s.dacValue, s.dacVolts / 5.0 * 0xFFFFF, 1.0);
}

TEST_F(SimUnitTest, PowersUpThenSurveysThenDisciplines) {
    Status s = statusNow();
    EXPECT_EQ(s.mode, 1);      // Power-up
    EXPECT_EQ(s.activity, 1);  // Osc Warm-up
    EXPECT_TRUE(s.minor & kBitNotDisciplining);

    std::vector<int> progress;
    // Up to 20 more seconds, stopping once mode 0 with progress 100 is seen. Progress is kept only
    // from reports with the survey bit set.
    for (int i = 0; i < 20 && !(s.mode == 0 && s.progress == 100); ++i) {
        s = statusNow();
        if (s.minor & kBitSurvey) progress.push_back(s.progress);
    }
    ASSERT_FALSE(progress.empty()) << "never surveyed";
    EXPECT_EQ(progress.front(), 0);
    // Survey progress starts at 0 and never goes down.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(s.mode, 0);
    EXPECT_EQ(s.progress, 100);
    EXPECT_EQ(s.receiverMode, 7);
    EXPECT_EQ(s.gpsStatus, 0);

    // Locked for a while: offsets wander near zero, temperature near the oven's, holdover 0.
    s = runTo(now_ + 120);
    EXPECT_EQ(s.activity, 0);  // Phase Locking
    EXPECT_EQ(s.minor & (kBitNotDisciplining | kBitSurvey), 0);
    EXPECT_EQ(s.holdover, 0u);
    EXPECT_LT(std::fabs(s.ppsNs), 50.0f);
    EXPECT_LT(std::fabs(s.freqPpb), 2.0f);
    EXPECT_NEAR(s.temperature, 40.0f, 3.0f);
    EXPECT_NEAR(s.dacValue, s.dacVolts / 5.0 * 0xFFFFF, 1.0);
}

TEST_F(SimUnitTest, AnswersRequestsBeforeTheNextSecond) {
    // Leaves now_ at 11. The requests are then answered within second 10, at 500 ms, before any
    // new second's reports.
    runTo(10);
    command(Frame(0x27));
    command(Frame(0x24));
    const auto answers = at(10, 500);
    // Answers come in the order the requests were fed, and no timing reports are due mid-second.
    ASSERT_EQ(answers.size(), 2u);

    const ZpakPacket& levels = answers[0];
    ASSERT_EQ(levels.id, 0x47);
    const Payload l(levels.payload.data(), static_cast<int>(levels.payload.size()));
    ASSERT_EQ(l.u8(0), 8);
    // One count byte, then eight five-byte entries: a one-byte satellite number and a four-byte
    // float.
    ASSERT_EQ(levels.payload.size(), 1u + 8 * 5);
    std::vector<int> tracked;
    for (int i = 0; i < 8; ++i) {
        tracked.push_back(l.u8(1 + 5 * i));
        EXPECT_GT(l.single(2 + 5 * i), 0.0f);
        EXPECT_LT(l.single(2 + 5 * i), 30.0f);
    }

    const ZpakPacket& sel = answers[1];
    ASSERT_EQ(sel.id, 0x6D);
    ASSERT_GT(sel.payload.size(), 17u);
    int used = 0;
    // From byte 17 on, each byte is a signed satellite number. Positive ones are counted as used,
    // and every one, by absolute value, must be among those tracked.
    for (std::size_t i = 17; i < sel.payload.size(); ++i) {
        const int sv = static_cast<std::int8_t>(sel.payload[i]);
        if (sv > 0) ++used;
        EXPECT_NE(std::find(tracked.begin(), tracked.end(), std::abs(sv)), tracked.end()) << sv;
    }
    EXPECT_GE(used, 4);
    EXPECT_LT(sel.payload.size() - 17, 8u) << "some satellites should be left out of the fix";

    // Explicit requests for the two timing reports are answered at once, on top of the
    // once-a-second schedule.
    command(Frame(0x8E, {0xAB, 0x00}));
    command(Frame(0x8E, {0xAC, 0x00}));
    const auto timing = at(10, 700);
    EXPECT_EQ(CountReports(timing, 0x8F, 0xAB), 1);
    EXPECT_EQ(CountReports(timing, 0x8F, 0xAC), 1);
}

TEST_F(SimUnitTest, ObeysDiscipliningActions) {
    struct Case {
        const char* name;
        Bytes codes;
        int mode, activity;  // the second after the last code
        int modeLater;       // 12 s later
    };
    // Each case runs a fresh unit: five seconds to get past power-up, then the codes sent as 8E A3
    // commands, then one second read, then twelve more.
    const Case cases[] = {
        {"disable", {4}, 6, 6, 6},
        {"enter holdover", {2}, 3, 6, 3},
        {"leave holdover", {2, 3}, 4, 8, 0},
        {"enable after disable", {4, 5}, 4, 8, 0},
        {"fast recovery", {1}, 5, 8, 0},
        {"place PPS", {0}, 0, 3, 0},
        {"enable while enabled changes nothing", {5}, 0, 0, 0},
        {"leave holdover when not in it changes nothing", {3}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimUnit unit(SimConfig{45.0, 7.0, 100.0, 3, 2, 0});
        std::int64_t t = kDec12;
        auto status = [&unit, &t]() {
            const auto packets = Packets(unit.tick(At(t++)));
            const auto* ac = FindReport(packets, 0x8F, 0xAC);
            return ac ? ReadStatus(*ac) : Status{};
        };
        for (int i = 0; i < 5; ++i) status();  // past power-up
        for (std::uint8_t code : c.codes) {
            const Bytes f = Frame(0x8E, {0xA3, code});
            unit.feed(f.data(), static_cast<int>(f.size()));
        }
        Status s = status();
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(s.activity, c.activity);
        for (int i = 0; i < 12; ++i) s = status();
        EXPECT_EQ(s.mode, c.modeLater);
        // The not-disciplining bit is expected exactly when the later mode is 3 or 6, the modes
        // left by the holdover and disable cases.
        EXPECT_EQ((s.minor & kBitNotDisciplining) != 0, c.modeLater == 3 || c.modeLater == 6);
    }
}

TEST_F(SimUnitTest, ManualHoldoverCountsUpAndClearsOnLeaving) {
    // Leaves now_ at 11. Holdover starts before second 11, and seconds 11 to 15 make five ticks,
    // so holdover reads 5.
    runTo(10);
    command(Frame(0x8E, {0xA3, 2}));
    Status s = runTo(15);
    EXPECT_EQ(s.mode, 3);
    EXPECT_EQ(s.holdover, 5u);
    command(Frame(0x8E, {0xA3, 3}));
    // Leaving holdover shows mode 4 the very next second, with the count back at 0.
    s = statusNow();
    EXPECT_EQ(s.mode, 4);
    EXPECT_EQ(s.holdover, 0u);
}

TEST_F(SimUnitTest, DisciplineCommandsWaitForWarmUp) {
    // now_ stays 0, so runTo(1) repeats second 0, which sends nothing, and then reads second 1.
    at(0);
    command(Frame(0x8E, {0xA3, 4}));
    const Status s = runTo(1);
    EXPECT_EQ(s.mode, 1);
    // By second 15 the unit reports mode 0, not the mode 6 that a disable gives after warm-up, so
    // the early command left no lasting effect.
    EXPECT_EQ(runTo(15).mode, 0);
}

TEST_F(SimUnitTest, ResetsGoSilentThenPowerUpAgain) {
    struct Case {
        const char* name;
        Bytes frame;
        bool resurveys;
    };
    const Case cases[] = {
        {"warm reset", Frame(0x25), false},
        {"cold reset", Frame(0x1E, {0x4B}), true},
        {"factory reset", Frame(0x1E, {0x46}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimUnit unit(SimConfig{45.0, 7.0, 100.0, 5, 2, 3});
        std::int64_t t = kDec12;
        // Ten seconds of normal running before the reset.
        for (int i = 0; i < 10; ++i) unit.tick(At(t++));

        unit.feed(c.frame.data(), static_cast<int>(c.frame.size()));
        const Bytes request = Frame(0x27);
        unit.feed(request.data(), static_cast<int>(request.size()));  // ignored while rebooting
        for (int i = 0; i < kRebootSeconds; ++i) {
            EXPECT_TRUE(unit.tick(At(t++)).empty()) << "second " << i;
        }
        // The first second back reports power-up and owes no answer to the request fed during the
        // reboot.
        auto packets = Packets(unit.tick(At(t++)));
        ASSERT_EQ(CountReports(packets, 0x8F, 0xAC), 1);
        EXPECT_EQ(CountReports(packets, 0x47), 0);
        EXPECT_EQ(ReadStatus(*FindReport(packets, 0x8F, 0xAC)).mode, 1);

        bool surveyed = false;
        // A warm reset keeps the survey, while cold and factory resets repeat it within these
        // eight seconds. All three end in mode 0.
        for (int i = 0; i < 8; ++i) {
            packets = Packets(unit.tick(At(t++)));
            surveyed |= (ReadStatus(*FindReport(packets, 0x8F, 0xAC)).minor & kBitSurvey) != 0;
        }
        EXPECT_EQ(surveyed, c.resurveys);
        EXPECT_EQ(ReadStatus(*FindReport(packets, 0x8F, 0xAC)).mode, 0);
    }
}

TEST_F(SimUnitTest, SilentUnitSendsNothingUntilResumed) {
    runTo(3);
    unit_.setSilent(true);
    command(Frame(0x27));
    // The request fed before second 4 gets no answer while silent.
    EXPECT_TRUE(at(4).empty());
    EXPECT_TRUE(at(5).empty());
    unit_.setSilent(false);
    const auto packets = at(6);
    EXPECT_EQ(CountReports(packets, 0x8F, 0xAC), 1);
    EXPECT_EQ(CountReports(packets, 0x47), 0) << "answers owed while silent are lost";
}

TEST_F(SimUnitTest, FaultsDamageTheLineButNotTheGoodFrames) {
    runTo(3);

    // With only the third flag set, the primary report comes out one byte short (16 of 17) and the
    // supplemental one byte long (69 of 68), yet both still frame and decode.
    unit_.setFaults({false, false, true});
    auto packets = at(4);
    ASSERT_NE(FindReport(packets, 0x8F, 0xAB), nullptr);
    EXPECT_EQ(FindReport(packets, 0x8F, 0xAB)->payload.size(), 16u);
    EXPECT_EQ(FindReport(packets, 0x8F, 0xAC)->payload.size(), 69u);

    unit_.setFaults({false, true, false});
    Bytes raw = unit_.tick(At(kDec12 + 5));
    // run counts bytes since the last kDle. Any stretch of over 600 bytes without one is the
    // overlong damage.
    std::size_t longestRun = 0, run = 0;
    for (std::uint8_t b : raw) {
        run = b == kDle ? 0 : run + 1;
        longestRun = std::max(longestRun, run);
    }
    EXPECT_GT(longestRun, 600u);
    ZpakReader strict;  // what a receiver with a 600-byte limit keeps
    std::vector<ZpakPacket> kept;
    for (std::uint8_t b : raw) {
        if (auto p = strict.push(b)) kept.push_back(*p);
    }
    // The strict reader drops the overlong stretch and still keeps both real reports.
    EXPECT_EQ(CountReports(kept, 0x8F, 0xAB), 1);
    EXPECT_EQ(CountReports(kept, 0x8F, 0xAC), 1);

    unit_.setFaults({true, false, false});
    raw = unit_.tick(At(kDec12 + 6));
    packets = Packets(raw);
    EXPECT_EQ(CountReports(packets, 0x8F, 0xAB), 1);
    EXPECT_EQ(CountReports(packets, 0x8F, 0xAC), 1);
    // Takes the two decoded packets as the primary then the supplemental report; any raw bytes
    // beyond their clean frames are the added noise.
    const std::size_t clean =
        Frame(0x8F, packets[0].payload).size() + Frame(0x8F, packets[1].payload).size();
    EXPECT_GT(raw.size(), clean);
    EXPECT_NE(raw.front(), kDle) << "noise comes before the frame";
}

TEST_F(SimUnitTest, SurvivesMalformedInput) {
    runTo(3);
    // A null buffer and a negative length must both be ignored.
    unit_.feed(nullptr, 10);
    const std::uint8_t one = 0x10;
    unit_.feed(&one, -5);
    // Commands cut short: every id with an empty payload, and the sub-coded ones with no code.
    for (int id = 0; id < 256; ++id) {
        if (id == 0x25 || id == 0x10 || id == 0x03) continue;  // 0x25 is a genuine reset
        command(Frame(static_cast<std::uint8_t>(id)));
    }
    command(Frame(0x8E, {0xA3}));
    command(Frame(0x8E, {0xA3, 0xFF}));
    command(Frame(0x1E, {0x00}));
    // A fixed seed, so the noise, and whatever it triggers, is the same on every run.
    std::mt19937 rng(42);
    Bytes noise(100000);
    for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
    command(noise);
    // Whatever the noise did (even a reset), the unit is back on the air within seconds.
    const auto packets = Packets(unit_.tick(At(kDec12 + 15)));
    EXPECT_GE(CountReports(packets, 0x8F, 0xAC), 1);
}

}  // namespace
}  // namespace zm::sim
