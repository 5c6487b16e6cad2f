// Command builders: the bytes each one puts on the wire, de-framed again.
#include "commands/commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/system.h"
#include "reports/codec.h"
#include "serial/transport.h"
#include "support/fake_serial.h"
#include "ui/memory_registry.h"

namespace zm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Just the controls that sending a packet touches.
std::vector<FormDef> SendingForms() {
    // Send paths look these controls up by name in the registry, so they must exist even though
    // the tests check only the wire.
    FormDef main;
    main.name = "TForm_Main";
    main.controls = {
        {.kind = Kind::Shape, .name = "Shape_TxLED"},
        {.kind = Kind::Shape, .name = "Shape_RxLED"},
        {.kind = Kind::Panel, .name = "Panel_TxAll"},
    };
    FormDef raw;
    raw.name = "TForm_RawPkts";
    raw.controls = {
        {.kind = Kind::Memo, .name = "Memo_RawPkts"},
        {.kind = Kind::CheckBox, .name = "CheckBox_Tx", .checked = true},
        {.kind = Kind::CheckBox, .name = "CheckBox_Rx", .checked = true},
        {.kind = Kind::CheckBox, .name = "CheckBox_IDs"},
        {.kind = Kind::CheckBox, .name = "CheckBox_Main", .checked = true},
        {.kind = Kind::CheckBox, .name = "CheckBox_8FAE", .checked = true},
        {.kind = Kind::CheckBox, .name = "CheckBox_8FAF", .checked = true},
        {.kind = Kind::Button, .name = "Button_Pause"},
        {.kind = Kind::Button, .name = "Button_Clear"},
    };
    return {main, raw};
}

// "8E 4A 3F800000" -> bytes; spaces are only for reading.
Bytes Hex(std::string_view text) {
    Bytes out;
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// Bytes as "8E 4A 01", so that a failure shows which byte differs.
std::string ToHex(const Bytes& bytes) {
    std::string out;
    char buf[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        out += buf;
    }
    // Drops the trailing space. Empty input gives "".
    if (!out.empty()) out.pop_back();
    return out;
}

// Cuts what was written into DLE ... DLE ETX frames and undoes the DLE doubling. A byte stream
// that is not a clean sequence of frames leaves `wellFormed` false.
struct Deframed {
    std::vector<Bytes> frames;
    bool wellFormed = true;
};

// Parsing is strict, unlike a lenient splitter. wellFormed stays false unless every byte belongs
// to a frame that starts with DLE and closes with DLE ETX. Empty input is well formed with no
// frames. "10 34 10 10 10 03" gives one frame, 34 10.
Deframed Deframe(const Bytes& wire) {
    Deframed out;
    out.wellFormed = false;
    std::size_t i = 0;
    while (i < wire.size()) {
        // A byte between frames that is not a DLE stops the parse. Frames found so far are kept.
        if (wire[i++] != DLE) return out;
        Bytes frame;
        bool closed = false;
        while (i < wire.size() && !closed) {
            std::uint8_t b = wire[i++];
            if (b != DLE) {
                frame.push_back(b);
            } else if (i < wire.size() && wire[i] == DLE) {
                frame.push_back(DLE);
                ++i;
            } else if (i < wire.size() && wire[i] == ETX) {
                closed = true;
                ++i;
            } else {
                return out;  // a lone DLE inside a frame
            }
        }
        // Running out of bytes before DLE ETX also leaves wellFormed false.
        if (!closed) return out;
        out.frames.push_back(frame);
    }
    out.wellFormed = true;
    return out;
}

class CommandFixture : public ::testing::Test {
  protected:
    // Members are built in the order they are declared (serial, registry, sys), so sys receives a
    // registry and a serial system that already exist.
    CommandFixture() : registry(SendingForms()), sys(registry, serial) {}

    void SetUp() override {
        // Both lines exist, but only the first is opened here. The selector test opens ports[1]
        // itself.
        serial.add("/dev/ttyS0");
        serial.add("/dev/ttyS1");
        // OpenPort returns 0 on success. ASSERT stops the test at once if the port cannot be
        // opened.
        ASSERT_EQ(OpenPort(sys, sys.ports[0], ComDeviceName(1), 0), 0);
        // selectedPort counts in COM numbers, so 1 is COM1, held in ports[0] on /dev/ttyS0, which
        // is where PortSelected sends go.
        sys.selectedPort = 1;
    }

    // Returns a reference, so tests can clear the written bytes between sends.
    Bytes& wire(int index = 0) { return serial.line("/dev/ttyS" + std::to_string(index)).tx; }

    // The single command the last send put on port 0, de-stuffed.
    Bytes sentCommand() {
        // Fails the test unless the wire holds exactly one clean frame. The last frame, or an
        // empty vector, is still returned, so callers that index into it check its size first.
        Deframed d = Deframe(wire());
        EXPECT_TRUE(d.wellFormed);
        EXPECT_EQ(d.frames.size(), 1u);
        return d.frames.empty() ? Bytes{} : d.frames.back();
    }

    test::FakeSerialSystem serial;
    MemoryRegistry registry;
    System sys;
};

// ---------------------------------------------------------------------------------------------
// Every builder against its tabled bytes.

struct BuilderCase {
    const char* name;
    std::function<void(System&)> send;
    const char* hex;
};

// A short name keeps the table rows on one line each.
constexpr int kSel = PortSelected;

const std::vector<BuilderCase>& BuilderCases() {
    // Built once on first use and returned by reference, so ValuesIn and the tests all see the
    // same vector. The lambdas capture nothing and take the System as their argument.
    static const std::vector<BuilderCase> cases = {
        // Requests.
        {"RequestSignalLevels", [](System& s) { SendRequestSignalLevels(s, kSel); }, "27"},
        {"RequestSvSelection", [](System& s) { SendRequestSvSelection(s, kSel); }, "24"},
        {"RequestTrackingStatus", [](System& s) { SendRequestTrackingStatus(s, kSel); }, "3C 00"},
        {"RequestRawMeasurements", [](System& s) { SendRequestRawMeasurements(s, kSel); }, "3A 00"},
        {"RequestVersion", [](System& s) { SendRequestVersion(s, kSel); }, "1F 00 00"},
        {"RequestMfgParams", [](System& s) { SendRequestMfgParams(s, kSel); }, "8E 41"},
        {"RequestProdParams", [](System& s) { SendRequestProdParams(s, kSel); }, "8E 42"},
        {"RequestRcvrConfig", [](System& s) { SendRequestRcvrConfig(s, kSel); }, "BB 00"},
        {"RequestPortConfig", [](System& s) { SendRequestPortConfig(s, kSel); }, "BC FF"},
        {"RequestPpsCharacteristics", [](System& s) { SendRequestPpsCharacteristics(s, kSel); },
         "8E 4A"},
        {"Request10MHzPolarity", [](System& s) { SendRequest10MHzPolarity(s, kSel); }, "8E A1"},
        {"RequestTimingFlags", [](System& s) { SendRequestTimingFlags(s, kSel); }, "8E A2"},
        {"RequestSurveyParams", [](System& s) { SendRequestSurveyParams(s, kSel); }, "8E A9"},
        {"RequestPacketMasks", [](System& s) { SendRequestPacketMasks(s, kSel); }, "8E A5"},
        {"RequestIoOptions", [](System& s) { SendRequestIoOptions(s, kSel); }, "35"},
        {"RequestDatum", [](System& s) { SendRequestDatum(s, kSel); }, "8E 15"},
        {"RequestDiscParams", [](System& s) { SendRequestDiscParams(s, kSel, 3); }, "8E A8 03"},
        {"RequestPrimaryTiming", [](System& s) { SendRequestPrimaryTiming(s, kSel, 2); },
         "8E AB 02"},
        {"RequestSupplementalTiming", [](System& s) { SendRequestSupplementalTiming(s, kSel, 1); },
         "8E AC 01"},
        {"RequestEepromStatus", [](System& s) { SendRequestEepromStatus(s, kSel); }, "3F 11"},
        // The Get Info button: data type 6 for satellite 5.
        {"RequestSvData", [](System& s) { SendRequestSvData(s, kSel, 6, 5); }, "38 01 06 05"},
        {"RequestPacket37", [](System& s) { SendRequestPacket37(s, kSel); }, "37"},

        // Configuration.
        {"SetRcvrConfig",
         [](System& s) {
             // receiverMode lands at byte 2, dynamicsCode at 4, offset5 at 5, the four singles at
             // 6 to 21 and foliageMode at 23. Bytes 3, 22 and 24 to 40 are fixed at FF, for 41
             // bytes in all, and 0.5f goes out as 3F000000.
             RcvrConfig c;
             c.receiverMode = 4;
             c.dynamicsCode = 2;
             c.foliageMode = 1;
             c.offset5 = 2;
             c.elevationMask = 0.5f;
             c.signalLevelMask = 4.0f;
             c.dopMask = 8.0f;
             c.dopSwitch = 6.0f;
             SendSetRcvrConfig(s, kSel, c);
         },
         "BB 00 04 FF 02 02 3F000000 40800000 41000000 40C00000 FF 01"
         " FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {"SetPortConfig",
         [](System& s) {
             // The first field appears twice, at bytes 2 and 3, and the last field twice, at 8 and
             // 9. Bytes 7 and 10 stay 00.
             SendSetPortConfig(s, kSel, PortConfig{7, 3, 1, 0, 2});
         },
         "BC FF 07 07 03 01 00 00 02 02 00"},
        {"SetDiagPort", [](System& s) { SendSetDiagPort(s, kSel); },
         "BC 01 09 09 03 00 00 00 00 00 00"},
        // Enabled, falling edge, -1.5e-7 s; the trailing single is always 300.0.
        {"SetPpsCharacteristics",
         [](System& s) { SendSetPpsCharacteristics(s, kSel, 1, 1, -1.5e-7); },
         "8E 4A 01 02 01 BE8421F5F40D8376 43960000"},
        {"Set10MHzPolarity", [](System& s) { SendSet10MHzPolarity(s, kSel, 1); }, "8E A1 01"},
        {"SetTimingFlags", [](System& s) { SendSetTimingFlags(s, kSel, 3); }, "8E A2 03"},
        {"SetSurveyParams", [](System& s) { SendSetSurveyParams(s, kSel, 1, 0, 2000); },
         "8E A9 01 00 000007D0 00000000"},
        {"SetAccuratePosition",
         [](System& s) { SendSetAccuratePosition(s, kSel, 0.5, -1.0, 100.0); },
         "32 3F000000 BF800000 42C80000"},
        {"SetApproxPosition", [](System& s) { SendSetApproxPosition(s, kSel, 0.25, 2.5, 1000.0); },
         "2B 3E800000 40200000 447A0000"},
        {"SetLoopDynamics", [](System& s) { SendSetLoopDynamics(s, kSel, 100.0, 1.0); },
         "8E A8 00 42C80000 3F800000"},
        {"SetOscTuning", [](System& s) { SendSetOscTuning(s, kSel, 3.0, 0.5, 5.0); },
         "8E A8 01 40400000 3F000000 40A00000"},
        {"SetRecovery", [](System& s) { SendSetRecovery(s, kSel, 300.0, 10.0); },
         "8E A8 02 43960000 41200000"},
        {"SetInitialDac", [](System& s) { SendSetInitialDac(s, kSel, 2.5); }, "8E A8 03 40200000"},
        {"SetDacLimits", [](System& s) { SendSetDacLimits(s, kSel, -2.0, 7.0); },
         "8E A8 04 C0000000 40E00000"},
        {"SetPacketMasks", [](System& s) { SendSetPacketMasks(s, kSel, 0x0095, 0); },
         "8E A5 0095 0000"},
        {"SetIoOptions", [](System& s) { SendSetIoOptions(s, kSel, 0x12, 0x02, 0x01, 0x08); },
         "35 12 02 01 08"},
        {"SetDatum", [](System& s) { SendSetDatum(s, kSel, 0x0102); }, "8E 15 0102"},
        {"SelectSingleSv", [](System& s) { SendSelectSingleSv(s, kSel, 31); }, "34 1F"},
        // Disabling satellite 12: operation before satellite.
        {"SvEnable", [](System& s) { SendSvEnable(s, kSel, 2, 12); }, "39 02 0C"},
        {"SetDacVoltage", [](System& s) { SendSetDacVoltage(s, kSel, 1.0); }, "8E A0 00 3F800000"},
        {"SetDacValue", [](System& s) { SendSetDacValue(s, kSel, 0x0001ABCD); },
         "8E A0 01 0001ABCD"},

        // Control.
        {"DisciplineCommand",
         [](System& s) { SendDisciplineCommand(s, kSel, kEnableDisciplining); }, "8E A3 05"},
        {"SurveyCommand", [](System& s) { SendSurveyCommand(s, kSel, 0); }, "8E A6 00"},
        {"WarmReset", [](System& s) { SendWarmReset(s, kSel); }, "25"},
        {"ColdReset", [](System& s) { SendColdReset(s, kSel); }, "1E 4B"},
        {"FactoryReset", [](System& s) { SendFactoryReset(s, kSel); }, "1E 46"},
        {"SaveSegmentAll", [](System& s) { SendSaveSegment(s, kSel, SegmentNumber::All); },
         "8E 4C FF"},
        {"SaveSegmentDisciplining",
         [](System& s) { SendSaveSegment(s, kSel, SegmentNumber::Disciplining); }, "8E 4C 09"},
        {"DefaultSegmentAll", [](System& s) { SendDefaultSegment(s, kSel, SegmentNumber::All); },
         "8E 45 FF"},
        {"DefaultSegmentReceiverConfig",
         [](System& s) { SendDefaultSegment(s, kSel, SegmentNumber::ReceiverConfig); }, "8E 45 03"},

        // Time and test.
        {"ExitTestMode", [](System& s) { SendExitTestMode(s, kSel, 0); }, "8E A4 00"},
        {"SetUserTime", [](System& s) { SendSetUserTime(s, kSel, 2100, 345600); },
         "8E A4 01 0834 00054600"},
        {"SetUtcParams",
         [](System& s) {
             // The expected bytes trace the fields in order: 18 is 0012, 604800 is 00093A80, 2200
             // is 0898, 2300 is 08FC, 7 is 0007 and -1 is FFFF.
             UtcParams p;
             p.a0 = 0.5f;
             p.a1 = -1.0f;
             p.deltaTLs = 18;
             p.tOt = 604800;
             p.wnT = 2200;
             p.wnLsf = 2300;
             p.dn = 7;
             p.deltaTLsf = -1;
             SendSetUtcParams(s, kSel, p);
         },
         "8E A4 03 3F000000 BF800000 0012 00093A80 0898 08FC 0007 FFFF"},

        // Manufacturing and factory. Year 5 entered becomes 105 years since 1900.
        {"SetMfgParams",
         [](System& s) { SendSetMfgParams(s, kSel, 0x01020304, 105, 7, 4, 0x0203); },
         "8E 41 0000 01020304 69 07 04 00 00000000 0203"},
        {"SetProdParams", [](System& s) { SendSetProdParams(s, kSel, 2, 123456); },
         "8E 42 00 02 000000000000 0001E240 000000000000"},
        {"MfgUnlock", [](System& s) { SendMfgUnlock(s, kSel); }, "3F 0C"},
        {"SetDiagLevel", [](System& s) { SendSetDiagLevel(s, kSel, 4); }, "3F 0E 04"},
        {"StartTrackingTest", [](System& s) { SendStartTrackingTest(s, kSel, 7, 100.0); },
         "3F 05 07 42C80000"},
        {"RequestTrackingTestResults", [](System& s) { SendRequestTrackingTestResults(s, kSel); },
         "3F 07"},
        {"SetDiagMode", [](System& s) { SendSetDiagMode(s, kSel, 3); }, "8E AF 00 03"},
        {"SetFactorySim", [](System& s) { SendSetFactorySim(s, kSel, 1); }, "8E AF 03 01"},
        {"FirmwareCopy", [](System& s) { SendFirmwareCopy(s, kSel); }, "8E AF 04 04"},
        {"ForceChannels", [](System& s) { SendForceChannels(s, kSel, 14, 7); }, "8E AF 05 0E 07"},
        {"UnforceChannel", [](System& s) { SendUnforceChannel(s, kSel, 14); }, "8E AF 05 0E FF"},
        {"FactoryAction", [](System& s) { SendFactoryAction(s, kSel, 0x0C); }, "8E AF 0C"},
        {"PpsSyncCommand", [](System& s) { SendPpsSyncCommand(s, kSel, 0x09); }, "8E AF 0A 09"},
        {"ShiftPps", [](System& s) { SendShiftPps(s, kSel, -2); }, "8E AF 0A 08 FFFFFFFE"},
        {"SetMagDensity", [](System& s) { SendSetMagDensity(s, kSel, 2.5); },
         "8E AF 0A 0C 40200000"},
        {"FastPowerUp", [](System& s) { SendFastPowerUp(s, kSel, 1, 300, 0); },
         "8E AF 0E 01 012C 00"},
        {"FlashReadAll", [](System& s) { SendFlashReadAll(s, kSel); }, "8E AF 0F 00"},
        {"FlashWriteWord", [](System& s) { SendFlashWriteWord(s, kSel, 0x00200040, 0xBEEF); },
         "8E AF 0F 01 00200040 BEEF"},
        {"FlashEraseAll", [](System& s) { SendFlashEraseAll(s, kSel); }, "8E AF 0F 02"},
        {"SetTraimParams", [](System& s) { SendSetTraimParams(s, kSel, 1.0, 0.5, 4, 5); },
         "8E AF 10 3F800000 3F000000 04 05"},
        {"SetLifetimeCounter", [](System& s) { SendSetLifetimeCounter(s, kSel, 0x1234); },
         "8E AF 11 1234"},
        {"RegWrite16", [](System& s) { SendRegWrite16(s, kSel, 0xFFFF8000, 0x00A5); },
         "8E AF 12 00 FFFF8000 00A5"},
        {"RegWrite8", [](System& s) { SendRegWrite8(s, kSel, 0x00400001, 0x5A); },
         "8E AF 12 01 00400001 5A"},
        {"RegRead16", [](System& s) { SendRegRead16(s, kSel, 0x00400002); },
         "8E AF 12 02 00400002"},
        {"RegRead8", [](System& s) { SendRegRead8(s, kSel, 0x00400003); }, "8E AF 12 03 00400003"},
        {"ProdTest", [](System& s) { SendProdTest(s, kSel, 3, 0x0102); }, "8E AF 14 03 0102"},

        // Variants.
        {"OlvennaGetSlotId", [](System& s) { SendOlvennaGetSlotId(s, kSel); }, "8E AE 00 01"},
        {"OlvennaGetProfile", [](System& s) { SendOlvennaGetProfile(s, kSel); }, "8E AE 00 02"},
        {"OlvennaGetOffset", [](System& s) { SendOlvennaGetOffset(s, kSel); }, "8E AE 00 03"},
        {"OlvennaSetOffset",
         [](System& s) {
             // The five bytes follow the prefix unchanged. The matching get sends the same
             // four-byte prefix with nothing after it.
             SendOlvennaSetOffset(s, kSel, {0x01, 0x23, 0x45, 0x67, 0x89});
         },
         "8E AE 00 03 01 23 45 67 89"},
        {"OlvennaSetClei", [](System& s) { SendOlvennaSetClei(s, kSel, "ABCDEFGHIJ"); },
         "8E AE 00 04 41 42 43 44 45 46 47 48 49 4A"},
        {"OlvennaGetMasks", [](System& s) { SendOlvennaGetMasks(s, kSel); }, "8E AE 00 05"},
        {"OlvennaSetMasks",
         [](System& s) { SendOlvennaSetMasks(s, kSel, 0x0001, 0x0203, 0x8000, 0xFFFF); },
         "8E AE 00 05 0001 0203 8000 FFFF"},
        {"CustOutput", [](System& s) { SendCustOutput(s, kSel, 5, 1); }, "8E AE 01 00 05 01"},
        {"CustRestart", [](System& s) { SendCustRestart(s, kSel, 1); }, "8E AE 01 01 01"},
        {"CustJumper", [](System& s) { SendCustJumper(s, kSel, 3); }, "8E AE 01 02 03"},
        {"CustInsertFaults", [](System& s) { SendCustInsertFaults(s, kSel, 1, 0x0102, 0x0304); },
         "8E AE 01 03 01 0102 0304"},
        {"CustInsertLog", [](System& s) { SendCustInsertLog(s, kSel, 0x0020); },
         "8E AE 01 04 0020"},
        {"CustClearLog", [](System& s) { SendCustClearLog(s, kSel); }, "8E AE 01 05"},
        {"CustReadLog", [](System& s) { SendCustReadLog(s, kSel, 0x0105); }, "8E AE 01 06 0105"},
        {"CustErasePowerLog", [](System& s) { SendCustErasePowerLog(s, kSel); }, "8E AE 01 07"},
        {"CustPwrLog08", [](System& s) { SendCustPwrLog08(s, kSel); }, "8E AE 01 08"},
        {"CustPwrLog09", [](System& s) { SendCustPwrLog09(s, kSel); }, "8E AE 01 09"},
        {"CustReadPowerLog", [](System& s) { SendCustReadPowerLog(s, kSel, 2); }, "8E AE 01 0A 02"},
        {"TarvikSwitch", [](System& s) { SendTarvikSwitch(s, kSel, 3, 1); }, "8E AE 02 00 03 01"},
        {"TarvikDrive", [](System& s) { SendTarvikDrive(s, kSel, 5); }, "8E AE 02 02 05"},
        {"TarvikFlash", [](System& s) { SendTarvikFlash(s, kSel, 5, 0x1234, 0x84); },
         "8E AE 02 03 05 1234 84"},
        {"TarvikDivider", [](System& s) { SendTarvikDivider(s, kSel, 2); }, "8E AE 02 04 02"},
        {"DravoSetDelay", [](System& s) { SendDravoSetDelay(s, kSel, 3000); }, "8E AE 04 01 0BB8"},
        {"DravoRequestDelay", [](System& s) { SendDravoRequestDelay(s, kSel); }, "8E AE 04 01"},
        {"DravoSaveDelay", [](System& s) { SendDravoSaveDelay(s, kSel); }, "8E AE 04 02"},
        {"DravoSwitch", [](System& s) { SendDravoSwitch(s, kSel, 1); }, "8E AE 04 03 01"},
        {"CustExtSyncMode", [](System& s) { SendCustExtSyncMode(s, kSel, 2); }, "8E AE 05 02 02"},
        {"CustPpsPdOffset", [](System& s) { SendCustPpsPdOffset(s, kSel, 0x0064); },
         "8E AE 05 03 0064"},
        {"CustTodDiag", [](System& s) { SendCustTodDiag(s, kSel, 1); }, "8E AE 05 04 01"},
    };
    // The remaining rows trace values the same way: 2000 is 000007D0, 2100 is 0834, 345600 is
    // 00054600, 105 is 69, 123456 is 0001E240, -2 is FFFFFFFE and 3000 is 0BB8.
    return cases;
}

// gtest finds this through argument-dependent lookup when it prints a failing parameter. Without
// it, a failure would show the struct's raw bytes.
void PrintTo(const BuilderCase& c, std::ostream* os) {
    *os << c.name;
}

// Each parameterised case gets a fresh fixture with port 0 open and an empty wire.
class CommandBuilderTest : public CommandFixture,
                           public ::testing::WithParamInterface<BuilderCase> {};

// Comparing hex strings makes a mismatch show the differing byte.
TEST_P(CommandBuilderTest, SendsTabledBytes) {
    GetParam().send(sys);
    EXPECT_EQ(ToHex(sentCommand()), ToHex(Hex(GetParam().hex)));
}

// The generator turns each case's name into its test name. gtest refuses duplicate names or names
// that are not identifiers.
INSTANTIATE_TEST_SUITE_P(CommandCatalogue, CommandBuilderTest, ::testing::ValuesIn(BuilderCases()),
                         [](const ::testing::TestParamInfo<BuilderCase>& p) {
                             return std::string(p.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// Fields whose bytes the catalogue fixes, whatever the caller hands in.

using CommandFieldTest = CommandFixture;

// The record is filled once with zeros and once with FE bytes and -1.0f. FE differs from the fixed
// FF, so a field byte leaking into a fixed slot would fail the checks.
TEST_F(CommandFieldTest, RcvrConfigFixedBytesAreFFWhateverTheRecordHolds) {
    RcvrConfig zeros{0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    RcvrConfig full{0xFE, 0xFE, 0xFE, 0xFE, -1.0f, -1.0f, -1.0f, -1.0f};
    for (const RcvrConfig& c : {zeros, full}) {
        // The wire is cleared on each pass because sentCommand() expects exactly one frame.
        wire().clear();
        SendSetRcvrConfig(sys, PortSelected, c);
        Bytes cmd = sentCommand();
        ASSERT_EQ(cmd.size(), 41u);
        EXPECT_EQ(cmd[2], c.receiverMode);
        EXPECT_EQ(cmd[3], 0xFF);
        EXPECT_EQ(cmd[5], c.offset5);
        EXPECT_EQ(cmd[22], 0xFF);
        EXPECT_EQ(cmd[23], c.foliageMode);
        for (std::size_t i = 24; i <= 40; ++i) EXPECT_EQ(cmd[i], 0xFF) << "offset " << i;
    }
}

TEST_F(CommandFieldTest, PortConfigRepeatsBaudAndProtocolForInputAndOutput) {
    // 38400 baud, 8 data bits, even parity, two stop bits, SCPI.
    SendSetPortConfig(sys, PortAllOpen, PortConfig{9, 3, 2, 1, 0x20});
    EXPECT_EQ(ToHex(sentCommand()), ToHex(Hex("BC FF 09 09 03 02 01 00 20 20 00")));
}

TEST_F(CommandFieldTest, RequestRawMeasurementsRestartsTheRows) {
    // Nine stands for rows left over from an earlier answer, and the request has to set the index
    // back to zero.
    sys.rawMeasRows.rowIndex = 9;
    SendRequestRawMeasurements(sys, PortSelected);
    EXPECT_EQ(sys.rawMeasRows.rowIndex, 0);
}

struct CleiCase {
    const char* label;
    std::string text;
    const char* hex;
};

TEST_F(CommandFieldTest, CleiIsExactlyTenCharacters) {
    // The value always fills ten bytes: short text is padded with 00, and text past ten characters
    // is dropped. 'A' to 'J' are 41 to 4A.
    const CleiCase cases[] = {
        {"short text is padded with zeros", "AB", "8E AE 00 04 41 42 00 00 00 00 00 00 00 00"},
        {"empty text", "", "8E AE 00 04 00 00 00 00 00 00 00 00 00 00"},
        {"long text is cut", "ABCDEFGHIJKL", "8E AE 00 04 41 42 43 44 45 46 47 48 49 4A"},
    };
    for (const CleiCase& c : cases) {
        SCOPED_TRACE(c.label);
        wire().clear();
        SendOlvennaSetClei(sys, PortSelected, c.text);
        EXPECT_EQ(ToHex(sentCommand()), ToHex(Hex(c.hex)));
    }
}

// ---------------------------------------------------------------------------------------------
// Values that do not fit their field.

struct FitCase {
    const char* label;
    std::function<void(System&)> send;
    const char* hex;
};

TEST_F(CommandFieldTest, ValuesAreCutOrConvertedToTheFieldWidth) {
    // Integers keep their low bits: 0x1A5 becomes A5, -1 becomes FF or FFFF, 256 becomes 00, and
    // INT32_MIN becomes 80000000. Doubles are rounded to the nearest single, so 0.1 becomes
    // 3DCCCCCD, and values past the single range become infinity, 7F800000 or FF800000.
    const FitCase cases[] = {
        {"uint8 keeps the low byte", [](System& s) { SendDisciplineCommand(s, kSel, 0x1A5); },
         "8E A3 A5"},
        {"negative uint8", [](System& s) { SendSelectSingleSv(s, kSel, -1); }, "34 FF"},
        {"uint8 wraps at 256", [](System& s) { SendCustReadPowerLog(s, kSel, 256); },
         "8E AE 01 0A 00"},
        {"uint16 keeps the low half", [](System& s) { SendSetDatum(s, kSel, 0x12345); },
         "8E 15 2345"},
        {"negative uint16 and wide uint16",
         [](System& s) { SendSetPacketMasks(s, kSel, -1, 0x10005); }, "8E A5 FFFF 0005"},
        {"both fields of one command", [](System& s) { SendProdTest(s, kSel, 0x103, 0x1FFFF); },
         "8E AF 14 03 FFFF"},
        {"int32 minimum", [](System& s) { SendShiftPps(s, kSel, INT32_MIN); },
         "8E AF 0A 08 80000000"},
        {"int16 two's complement",
         [](System& s) {
             // Only these two fields are set, and every other field is expected as zero bytes. -18
             // becomes FFEE and INT16_MIN becomes 8000.
             UtcParams p;
             p.deltaTLs = -18;
             p.deltaTLsf = INT16_MIN;
             SendSetUtcParams(s, kSel, p);
         },
         "8E A4 03 00000000 00000000 FFEE 00000000 0000 0000 0000 8000"},
        {"double rounded to single", [](System& s) { SendSetDacVoltage(s, kSel, 0.1); },
         "8E A0 00 3DCCCCCD"},
        {"beyond the single range", [](System& s) { SendSetDacVoltage(s, kSel, 1e300); },
         "8E A0 00 7F800000"},
        {"beyond the single range, negative", [](System& s) { SendSetInitialDac(s, kSel, -1e300); },
         "8E A8 03 FF800000"},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.label);
        wire().clear();
        c.send(sys);
        EXPECT_EQ(ToHex(sentCommand()), ToHex(Hex(c.hex)));
    }
}

TEST_F(CommandFieldTest, NotANumberStaysNotANumber) {
    // The command is 8E A0 00 plus a four-byte single. Only NaN-ness is checked when it is read
    // back; its exact bit pattern is not compared.
    SendSetDacVoltage(sys, PortSelected, std::numeric_limits<double>::quiet_NaN());
    Bytes cmd = sentCommand();
    ASSERT_EQ(cmd.size(), 7u);
    EXPECT_TRUE(std::isnan(GetSingle(&cmd[3])));
}

// ---------------------------------------------------------------------------------------------
// What reaches the wire.

using CommandWireTest = CommandFixture;

TEST_F(CommandWireTest, DataHoldingDleGoesOutDoubled) {
    // The data byte 0x10 equals DLE, so it is doubled between the opening DLE and the closing DLE
    // ETX.
    SendSelectSingleSv(sys, PortSelected, 0x10);
    EXPECT_EQ(ToHex(wire()), ToHex(Hex("10 34 10 10 10 03")));

    wire().clear();
    // 0x10031010 holds three DLE bytes, each doubled, while its 03 stays single. The wire is 10 |
    // 8E A0 01 10 10 03 10 10 10 10 | 10 03.
    SendSetDacValue(sys, PortSelected, 0x10031010);
    EXPECT_EQ(ToHex(wire()), ToHex(Hex("10 8E A0 01 1010 03 1010 1010 10 03")));
}

TEST_F(CommandWireTest, BuildersPassTheirPortSelectorOn) {
    // Numeric selectors are port indices: 1 reaches ports[1] on /dev/ttyS1, PortAllOpen reaches
    // every open port, and 2 names ports[2], which was never opened.
    ASSERT_EQ(OpenPort(sys, sys.ports[1], ComDeviceName(2), 1), 0);

    SendWarmReset(sys, 1);
    EXPECT_TRUE(wire(0).empty());
    EXPECT_EQ(ToHex(wire(1)), ToHex(Hex("10 25 10 03")));

    wire(1).clear();
    SendColdReset(sys, PortAllOpen);
    EXPECT_EQ(ToHex(wire(0)), ToHex(Hex("10 1E 4B 10 03")));
    EXPECT_EQ(ToHex(wire(1)), ToHex(Hex("10 1E 4B 10 03")));

    wire(0).clear();
    wire(1).clear();
    SendFactoryReset(sys, 2);  // COM3 is not open: dropped
    EXPECT_TRUE(wire(0).empty());
    EXPECT_TRUE(wire(1).empty());
}

}  // namespace
}  // namespace zm
