/*
 * Serializes simulator state into packet payloads. Each encoder sizes a zero-filled byte vector,
 * writes fields at fixed offsets through the codec's Put helpers and returns it, so bytes that no
 * field covers stay zero.
 */
#include "simulator/sim_reports.h"

#include "reports/codec.h"

namespace zm::sim {

std::vector<std::uint8_t> EncodePrimaryTiming(const PrimaryTiming& t) {
    // Offsets run up to the two-byte year at 15, so kPrimaryTimingLength must be at least 17.
    std::vector<std::uint8_t> p(kPrimaryTimingLength, 0);
    p[0] = kSubPrimaryTiming;
    PutU32(t.gps.timeOfWeek, &p[1]);
    PutU16(t.gps.week, &p[5]);
    PutU16(static_cast<std::uint16_t>(t.utcOffset), &p[7]);
    p[9] = t.flags;
    p[10] = static_cast<std::uint8_t>(t.utc.second);
    p[11] = static_cast<std::uint8_t>(t.utc.minute);
    p[12] = static_cast<std::uint8_t>(t.utc.hour);
    p[13] = static_cast<std::uint8_t>(t.utc.day);
    p[14] = static_cast<std::uint8_t>(t.utc.month);
    PutU16(static_cast<std::uint16_t>(t.utc.year), &p[15]);
    return p;
}

std::vector<std::uint8_t> EncodeSupplementalTiming(const SupplementalTiming& s) {
    // Bytes 14-15 and 64-66 are never written and stay zero, and the last field at 67 needs a
    // length of at least 68.
    std::vector<std::uint8_t> p(kSupplementalTimingLength, 0);
    p[0] = kSubSupplementalTiming;
    p[1] = s.receiverMode;
    p[2] = s.disciplineMode;
    p[3] = s.surveyProgress;
    PutU32(s.holdoverSeconds, &p[4]);
    PutU16(s.criticalAlarms, &p[8]);
    PutU16(s.minorAlarms, &p[10]);
    p[12] = s.gpsStatus;
    p[13] = s.activity;
    PutSingle(s.ppsOffsetNs, &p[16]);
    PutSingle(s.freqOffsetPpb, &p[20]);
    PutU32(s.dacValue, &p[24]);
    PutSingle(s.dacVoltage, &p[28]);
    PutSingle(s.temperature, &p[32]);
    PutDouble(s.latitudeRad, &p[36]);
    PutDouble(s.longitudeRad, &p[44]);
    PutDouble(s.altitudeM, &p[52]);
    PutSingle(s.ppsErrorS, &p[60]);
    p[67] = s.rfType;
    return p;
}

std::vector<std::uint8_t> EncodeSignalLevels(const std::vector<SvLevel>& levels) {
    // One count byte comes first, then five bytes per satellite: its number and a four-byte single
    // level, so three satellites give 16 bytes.
    std::vector<std::uint8_t> p(1 + 5 * levels.size(), 0);
    p[0] = static_cast<std::uint8_t>(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        p[1 + 5 * i] = levels[i].sv;
        PutSingle(levels[i].level, &p[2 + 5 * i]);
    }
    return p;
}

std::vector<std::uint8_t> EncodeSvSelection(const SvSelection& sel) {
    std::vector<std::uint8_t> p(17 + sel.svs.size(), 0);
    // fixModeAndCount is copied as given, not derived from svs.size(). The four singles fill bytes
    // 1..16 and satellite numbers follow one byte each, so four satellites give 21 bytes.
    p[0] = sel.fixModeAndCount;
    PutSingle(sel.pdop, &p[1]);
    PutSingle(sel.hdop, &p[5]);
    PutSingle(sel.vdop, &p[9]);
    PutSingle(sel.tdop, &p[13]);
    for (std::size_t i = 0; i < sel.svs.size(); ++i) {
        p[17 + i] = static_cast<std::uint8_t>(sel.svs[i]);
    }
    return p;
}

}  // namespace zm::sim
