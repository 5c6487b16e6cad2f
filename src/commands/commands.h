#pragma once
// Every command builder and the segment numbers.
#include "commands/configuration.h"
#include "commands/control.h"
#include "commands/factory.h"
#include "commands/requests.h"
#include "commands/segment_number.h"
#include "commands/time_test.h"
#include "commands/variant.h"
