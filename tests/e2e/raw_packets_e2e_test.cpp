// The raw packet monitor fed by live traffic.
#include <cctype>

#include "e2e/e2e_fixture.h"

namespace zm::e2e {
namespace {

// Request for the raw packet form's memo text, sent again on every poll of Eventually.
constexpr const char* kMemo = "get TForm_RawPkts Memo_RawPkts";

// True when the memo holds the header line followed by a dump line of `length` "%02X " pairs
// that starts with `first`.
bool HasRecord(const std::string& memo, const std::string& header, std::size_t length,
               const std::string& first) {
    // Every occurrence of the header followed by CRLF is tried in turn, restarting one byte past
    // the last match, because records repeat as traffic arrives and any one well-formed record is
    // enough.
    for (std::size_t at = memo.find(header + "\r\n"); at != std::string::npos;
         at = memo.find(header + "\r\n", at + 1)) {
        // Skips the header and its CRLF, so the dump line starts at `from`.
        const std::size_t from = at + header.size() + 2;
        const std::size_t end = memo.find("\r\n", from);
        // A header whose dump line has not ended yet is passed over rather than checked as a
        // partial line.
        if (end == std::string::npos) continue;
        const std::string dump = memo.substr(from, end - from);
        // Each byte takes three characters, so length 17 needs exactly 51, last space included;
        // `first` must match as a prefix, for example "AB ".
        if (dump.size() != 3 * length || dump.compare(0, first.size(), first) != 0) continue;
        bool wellFormed = true;
        // The size is a multiple of 3 here, so dump[i + 2] stays in range.
        for (std::size_t i = 0; i < dump.size(); i += 3) {
            wellFormed = wellFormed && std::isxdigit(static_cast<unsigned char>(dump[i])) &&
                         std::isxdigit(static_cast<unsigned char>(dump[i + 1])) &&
                         dump[i + 2] == ' ';
        }
        if (wellFormed) return true;
    }
    return false;
}

AnswerCheck MemoHasRecord(const std::string& header, std::size_t length, const std::string& first) {
    // Captures by value because the check outlives this call; an answer from which OkValue yields
    // nothing fails the check.
    return [=](const std::string& answer) {
        const std::optional<std::string> memo = OkValue(answer);
        return memo && HasRecord(*memo, header, length, first);
    };
}

AnswerCheck MemoHas(const std::string& text) {
    return [=](const std::string& answer) {
        const std::optional<std::string> memo = OkValue(answer);
        return memo && memo->find(text) != std::string::npos;
    };
}

class E2ERawPackets : public E2ETest {
  protected:
    bool OpenMonitorWindow() {
        // A refused click returns false at once; otherwise the form is polled until shown or
        // WaitFor's deadline passes.
        if (Ask("click TForm_Main RawPackets1") != "ok") return false;
        return WaitFor([&] { return FormShown("TForm_RawPkts"); });
    }
};

TEST_F(E2ERawPackets, ShowsTheSelectedUnitsTimingReports) {
    ASSERT_TRUE(StartSimulator({"--survey", "0"}));
    ASSERT_TRUE(StartMonitorOnUnit1());
    ASSERT_TRUE(OpenMonitorWindow()) << Ask("forms");

    std::string last;
    EXPECT_TRUE(Eventually(
        kMemo, MemoHasRecord("Receive COM 1 Packet ID: 8F-AB  Data Length: 17", 17, "AB "), last))
        << last;
    EXPECT_TRUE(Eventually(
        kMemo, MemoHasRecord("Receive COM 1 Packet ID: 8F-AC  Data Length: 68", 68, "AC "), last))
        << last;
}

TEST_F(E2ERawPackets, ShowsRequestsToAMonitoredPortButNotItsReports) {
    ASSERT_TRUE(StartSimulator({"--survey", "0"}, 2));
    // COM1 and COM2 are opened on the simulator's two pseudo-terminals.
    ASSERT_TRUE(StartMonitor({"-x1", "--com", "1=" + ptys_[0], "--com", "2=" + ptys_[1]}));
    ASSERT_EQ(Ask("click TForm_Main Panel18"), "ok");
    std::string last;
    ASSERT_TRUE(Eventually("get TForm_Main Panel18 colour", Is("ok 0x00FF00"), last)) << last;
    ASSERT_TRUE(OpenMonitorWindow()) << Ask("forms");

    // Every 8F-AC from COM2 is answered with requests to COM2, so its reports are arriving.
    EXPECT_TRUE(Eventually(kMemo, MemoHas("Transmit COM 2 Packet ID: 24  Data Length: 0"), last))
        << last;
    EXPECT_TRUE(Eventually(kMemo, MemoHas("Receive COM 1 Packet ID: 8F-AC"), last)) << last;
    const std::optional<std::string> memo = OkValue(Ask(kMemo));
    ASSERT_TRUE(memo.has_value());
    // Checked on a single snapshot taken after both expected lines have appeared.
    EXPECT_EQ(memo->find("Receive COM 2"), std::string::npos) << *memo;
}

}  // namespace
}  // namespace zm::e2e
