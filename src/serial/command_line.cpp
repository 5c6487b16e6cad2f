/*
 * Parses the short argument words into a CommandLine, reading each word only from its second
 * character on.
 */
#include "serial/command_line.h"

#include <cstdio>

namespace zm {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    if (!args.empty()) {
        const std::string& a = args[0];
        if (a.size() >= 2 && (a[1] == 'd' || a[1] == 'i')) {
            cl.diagnosticsEnabled = true;
            cl.optOddParity = a[1] == 'i';
        }
        int port = 0;
        // Digits after any second character give the port, so "-x7" selects port 7 without
        // diagnostics.
        if (a.size() >= 3 && std::sscanf(a.c_str() + 2, "%d", &port) == 1) cl.selectedPort = port;
    }
    if (args.size() >= 2 && args[1].size() >= 2 && args[1][1] == 'n') cl.opt19200 = true;
    return cl;
}

}  // namespace zm
