#pragma once
// Routes every complete packet (or text line) of every port to its decoder.
#include "serial/port_table.h"

namespace zm {

struct System;

using Decoder = void (*)(System&, PortContext&);

// Group A reports are decoded for the selected port and every monitored port, group B reports
// for the selected port only.
enum class RouteGroup { A, B };

struct Route {
    int id;
    int sub;     // -1: any
    int subsub;  // -1: any
    RouteGroup group;
    Decoder decode;
    const char* name;  // the decoder's name, for tests and diagnostics
};

// The route of a packet by id, sub-id and sub-sub-id; null when no decoder takes it.
const Route* FindRoute(int id, int sub, int subsub);

void DispatchReport(System& sys, PortContext& ctx);

}  // namespace zm
