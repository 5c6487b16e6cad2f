#pragma once
// Requests: commands that ask the unit for a report and carry no data, or one selector byte.
namespace zm {

struct System;

void SendRequestSignalLevels(System& sys, int portSelector);
void SendRequestSvSelection(System& sys, int portSelector);
void SendRequestTrackingStatus(System& sys, int portSelector);
// Also starts the Raw Measurements window's rows again from the first.
void SendRequestRawMeasurements(System& sys, int portSelector);
void SendRequestVersion(System& sys, int portSelector);
void SendRequestMfgParams(System& sys, int portSelector);
void SendRequestProdParams(System& sys, int portSelector);
void SendRequestRcvrConfig(System& sys, int portSelector);
void SendRequestPortConfig(System& sys, int portSelector);
void SendRequestPpsCharacteristics(System& sys, int portSelector);
void SendRequest10MHzPolarity(System& sys, int portSelector);
void SendRequestTimingFlags(System& sys, int portSelector);
void SendRequestSurveyParams(System& sys, int portSelector);
void SendRequestPacketMasks(System& sys, int portSelector);
void SendRequestIoOptions(System& sys, int portSelector);
void SendRequestDatum(System& sys, int portSelector);
// format 0 to 4.
void SendRequestDiscParams(System& sys, int portSelector, int format);
void SendRequestPrimaryTiming(System& sys, int portSelector, int mode);
void SendRequestSupplementalTiming(System& sys, int portSelector, int mode);
void SendRequestEepromStatus(System& sys, int portSelector);
void SendRequestSvData(System& sys, int portSelector, int dataType, int sv);
void SendRequestPacket37(System& sys, int portSelector);

}  // namespace zm
