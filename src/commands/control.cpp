/*
 * Sends each control action as a short Frame: a one- or two-byte id and, for actions that take a
 * parameter, one value byte at offset 2. The port selector is passed through to send unchanged.
 */
#include "commands/control.h"

#include "commands/frame.h"

namespace zm {

void SendDisciplineCommand(System& sys, int portSelector, int action) {
    Frame(3, {0x8E, 0xA3}).u8(2, action).send(sys, portSelector);
}

void SendSurveyCommand(System& sys, int portSelector, int code) {
    Frame(3, {0x8E, 0xA6}).u8(2, code).send(sys, portSelector);
}

void SendWarmReset(System& sys, int portSelector) {
    Frame(1, {0x25}).send(sys, portSelector);
}

void SendColdReset(System& sys, int portSelector) {
    Frame(2, {0x1E, 0x4B}).send(sys, portSelector);
}

void SendFactoryReset(System& sys, int portSelector) {
    Frame(2, {0x1E, 0x46}).send(sys, portSelector);
}

// The segment enum is sent as its integer code in byte 2.
void SendSaveSegment(System& sys, int portSelector, SegmentNumber segment) {
    Frame(3, {0x8E, 0x4C}).u8(2, static_cast<int>(segment)).send(sys, portSelector);
}

void SendDefaultSegment(System& sys, int portSelector, SegmentNumber segment) {
    Frame(3, {0x8E, 0x45}).u8(2, static_cast<int>(segment)).send(sys, portSelector);
}

}  // namespace zm
