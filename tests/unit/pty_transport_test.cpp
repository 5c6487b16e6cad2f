// Real bytes through a pseudo-terminal: the test holds the master side, the program's port is
// the slave opened through the termios layer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/system.h"
#include "platform/posix_serial.h"
#include "serial/transport.h"
#include "support/test_system.h"
#include "ui/forms/forms.h"
#include "ui/memory_registry.h"

namespace zm::test {
namespace {

// Owns a pseudo-terminal master. If any setup step fails, path stays empty, which the first
// transport test asserts against. The master is made non-blocking so readAll's reads return at
// once when nothing is waiting.
struct Pty {
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        char name[128] = {};
        if (::ptsname_r(master, name, sizeof name) == 0) path = name;
        ::fcntl(master, F_SETFL, O_NONBLOCK);
    }
    ~Pty() { closeMaster(); }
    void closeMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    // Reads until the master has given nothing for 20 tries 5 ms apart, about 100 ms of quiet, and
    // returns everything read.
    Bytes readAll() {
        Bytes out;
        std::uint8_t buf[1024];
        for (int idle = 0; idle < 20;) {
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) {
                out.insert(out.end(), buf, buf + n);
                idle = 0;
            } else {
                ++idle;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return out;
    }
    int master = -1;
    std::string path;
};

struct Collected {
    std::vector<std::pair<int, Bytes>> units;
};
// Collect is passed as a plain function, so it reaches the running fixture through this pointer.
// The fixture sets it on construction and clears it on destruction.
Collected* gCollected = nullptr;

// Keeps each unit's id together with the first packetLen bytes of the assembly buffer.
void Collect(System&, PortContext& ctx) {
    gCollected->units.push_back(
        {ctx.packetId, Bytes(ctx.assembly.begin(), ctx.assembly.begin() + ctx.packetLen)});
}

struct PtyTransport : ::testing::Test {
    // Members are built in declaration order. pty therefore exists and has a path before the body
    // maps COM1's override to it, and sys takes references to ui and serial, which are declared
    // before it.
    PtyTransport() : ui(AllForms()), sys(ui, serial) {
        gCollected = &collected;
        sys.comMap.overrides[0] = pty.path;
        sys.selectedPort = 1;
    }
    ~PtyTransport() override { gCollected = nullptr; }
    // Polls until `count` units arrived or a second has passed.
    void pollFor(std::size_t count) {
        // At most 200 polls 5 ms apart, about one second.
        for (int i = 0; i < 200 && collected.units.size() < count; ++i) {
            PollPort(sys, sys.ports[0], Collect);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    Pty pty;
    MemoryRegistry ui;
    PosixSerialSystem serial;
    System sys;
    Collected collected;
};

TEST_F(PtyTransport, FramesArriveDeframedAndSentPacketsGoOutStuffed) {
    ASSERT_FALSE(pty.path.empty());
    ASSERT_EQ(OpenPort(sys, sys.ports[0], ComDeviceName(1), 0), 0);
    const Bytes a = PrimaryTimingPacket({.tow = 0x10101010});
    const Bytes b = Hex("47 10 03 10");
    Bytes wire = Frame(a);
    Bytes fb = Frame(b);
    wire.insert(wire.end(), fb.begin(), fb.end());
    // Both frames go out in one write, so the port must split them itself.
    ASSERT_EQ(::write(pty.master, wire.data(), wire.size()), static_cast<ssize_t>(wire.size()));
    pollFor(2);
    ASSERT_EQ(collected.units.size(), 2u);
    EXPECT_EQ(collected.units[0].first, 0x8F);
    // Units carry the id separately: the payload is the packet without its first byte.
    EXPECT_EQ(collected.units[0].second, Bytes(a.begin() + 1, a.end()));
    EXPECT_EQ(collected.units[1].first, 0x47);
    // The 10 and 03 bytes inside b arrive as data, so the stuffing added by Frame was undone.
    EXPECT_EQ(collected.units[1].second, Hex("10 03 10"));

    pty.readAll();  // whatever opening left
    const Bytes cmd = Hex("8E A3 10");
    SendPacket(sys, PortSelected, 3, cmd.data());
    // Trace: a leading 10, then the three bytes with the payload's 10 doubled to 10 10, then the
    // closing 10 03.
    EXPECT_EQ(pty.readAll(), Hex("10 8E A3 10 10 10 03"));
}

TEST_F(PtyTransport, HeldOrMissingDevicesDoNotOpen) {
    ASSERT_EQ(OpenPort(sys, sys.ports[0], ComDeviceName(1), 0), 0);
    // A second open of the same device fails while the first holds it.
    EXPECT_EQ(OpenPort(sys, sys.ports[1], pty.path, 1), -1);
    EXPECT_FALSE(sys.ports[1].isOpen);
    sys.comMap.overrides[2] = "/dev/does-not-exist";
    // The override sends COM3 to a path that does not exist.
    EXPECT_EQ(OpenPort(sys, sys.ports[2], ComDeviceName(3), 2), -1);
    EXPECT_FALSE(sys.ports[2].isOpen);
    ClosePort(sys.ports[0]);
    // Once port 0 is closed, the same open succeeds.
    EXPECT_EQ(OpenPort(sys, sys.ports[1], pty.path, 1), 0);
}

TEST_F(PtyTransport, VanishedDeviceYieldsNoUnits) {
    ASSERT_EQ(OpenPort(sys, sys.ports[0], ComDeviceName(1), 0), 0);
    // Closing the master hangs up the slave under a port that is still open.
    pty.closeMaster();
    pollFor(1);
    EXPECT_TRUE(collected.units.empty());
    const Bytes cmd = Hex("27");
    SendPacket(sys, PortSelected, 1, cmd.data());  // must not crash or hang
    // The port stays marked open; the hang-up alone does not close it.
    EXPECT_TRUE(sys.ports[0].isOpen);
}

}  // namespace
}  // namespace zm::test
