#pragma once
// The short arguments: argument 1 selects options and the COM number (-d5, -i2, -x7), argument 2
// may select 19200 baud (-n). The first character of either word is not examined.
#include <string>
#include <vector>

namespace zm {

struct CommandLine {
    int selectedPort = 0;  // 0 when no number was given
    bool diagnosticsEnabled = false;
    bool optOddParity = false;
    bool opt19200 = false;
    bool portValid() const { return selectedPort >= 1 && selectedPort <= 16; }
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace zm
