#pragma once
// Control actions: disciplining and survey actions, resets, and saving or defaulting segments.
// Follow-up effects of a reset (countdown, blanking the displays) belong to the callers.
#include "commands/segment_number.h"

namespace zm {

struct System;

// Action codes of SendDisciplineCommand.
enum DisciplineAction : int {
    kPlacePps = 0,
    kFastRecovery = 1,
    kEnterManualHoldover = 2,
    kLeaveManualHoldover = 3,
    kDisableDisciplining = 4,
    kEnableDisciplining = 5,
};

void SendDisciplineCommand(System& sys, int portSelector, int action);
// code 0 restarts the self-survey.
void SendSurveyCommand(System& sys, int portSelector, int code);
void SendWarmReset(System& sys, int portSelector);
void SendColdReset(System& sys, int portSelector);
void SendFactoryReset(System& sys, int portSelector);
void SendSaveSegment(System& sys, int portSelector, SegmentNumber segment);
void SendDefaultSegment(System& sys, int portSelector, SegmentNumber segment);

}  // namespace zm
