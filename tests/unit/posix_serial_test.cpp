// The termios layer on real pseudo-terminals: the test holds the master side, the device under
// test is the slave opened through PosixSerialSystem.
#include "platform/posix_serial.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes a cooked line would translate, swallow or act on: they must pass untouched.
const Bytes kAwkwardBytes = {0x10, 0x8F, 0x10, 0x10, 0x03, 0x00, 0xFF, 0x0D,
                             0x0A, 0x11, 0x13, 0x03, 0x04, 0x1A, 0x7F, 0x10};

class PosixPty : public ::testing::Test {
  protected:
    // Opens a fresh pseudo-terminal master for each test and stores its slave name in path_.
    // posix_openpt, grantpt and unlockpt must all succeed, in that order, before ptsname_r and an
    // open of the slave can work. O_NOCTTY keeps the master from becoming the test process's
    // controlling terminal.
    void SetUp() override {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        char name[128] = {};
        ASSERT_EQ(::ptsname_r(master_, name, sizeof name), 0);
        path_ = name;
    }
    void TearDown() override { closeMaster(); }

    // Can run twice: the descriptor is reset to -1, so TearDown after a test that already hung up
    // the line closes nothing again.
    void closeMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
    // returning void; callers still ASSERT on the returned pointer. Default LineSettings are
    // applied so the slave is configured before any bytes flow.
    std::unique_ptr<SerialDevice> openConfigured() {
        auto dev = serial_.open(path_);
        EXPECT_NE(dev, nullptr);
        if (dev) {
            EXPECT_EQ(dev->configure(LineSettings{}), 0);
        }
        return dev;
    }

    void writeMaster(const Bytes& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The pty hands bytes over asynchronously; wait (bounded) until `count` are queued.
    int waitQueued(SerialDevice& dev, int count) {
        int queued = 0;
        // At most 2000 one-millisecond sleeps, about two seconds. The last count read is returned,
        // so a caller comparing it with `count` sees a shortfall rather than a hang.
        for (int i = 0; i < 2000 && (queued = dev.queuedInput()) < count; ++i) {
            serial_.sleepMs(1);
        }
        return queued;
    }

    // Collects from the master until `count` bytes arrive. Each wait is capped at 2 s, and a
    // timeout, end of file or read error ends it early with whatever was gathered.
    Bytes readMaster(std::size_t count) {
        Bytes got;
        std::uint8_t buf[256];
        while (got.size() < count) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

    PosixSerialSystem serial_;
    int master_ = -1;
    std::string path_;
};

TEST_F(PosixPty, BytesPassUntranslatedBothWays) {
    auto dev = openConfigured();
    ASSERT_NE(dev, nullptr);
    const int n = static_cast<int>(kAwkwardBytes.size());

    writeMaster(kAwkwardBytes);
    ASSERT_EQ(waitQueued(*dev, n), n);
    // Four times the 16 bytes sent, so the read must stop at what is queued rather than at the
    // buffer size.
    Bytes got(64, 0xEE);
    EXPECT_EQ(dev->read(got.data(), static_cast<int>(got.size())), n);
    got.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(got, kAwkwardBytes);
    EXPECT_EQ(dev->queuedInput(), 0);
    EXPECT_EQ(dev->read(got.data(), n), 0);  // nothing waiting: returns at once

    // Then the reverse direction: bytes the device writes must reach the master unchanged.
    EXPECT_EQ(dev->write(kAwkwardBytes.data(), n), n);
    EXPECT_EQ(readMaster(kAwkwardBytes.size()), kAwkwardBytes);
}

TEST_F(PosixPty, ReadStopsAtTheBufferSize) {
    auto dev = openConfigured();
    ASSERT_NE(dev, nullptr);
    writeMaster(kAwkwardBytes);
    ASSERT_EQ(waitQueued(*dev, 16), 16);
    std::uint8_t buf[5];
    // 16 are queued and 5 asked for: the read returns exactly 5, and 16 − 5 = 11 stay queued.
    EXPECT_EQ(dev->read(buf, 5), 5);
    EXPECT_EQ(dev->queuedInput(), 11);
}

TEST_F(PosixPty, ConfigureReachesTheDevice) {
    auto opened = serial_.open(path_);
    ASSERT_NE(opened, nullptr);
    // The reference form of dynamic_cast throws std::bad_cast if open returned another
    // SerialDevice type. The cast is needed to reach descriptor() for tcgetattr.
    auto& dev = dynamic_cast<PosixSerialDevice&>(*opened);
    ASSERT_EQ(dev.configure({19200, 8, kParityOdd, kTwoStopBits}), 0);
    // A pty slave forces 8 data bits without parity, so those are checked on the block alone.
    termios t{};
    ASSERT_EQ(::tcgetattr(dev.descriptor(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B19200));
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_NE(t.c_iflag & INPCK, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);

    // A refused speed must return -1 and leave the line as it was: the speed read back is still
    // the 19200 set above.
    EXPECT_EQ(dev.configure({14400, 8, kParityNone, kOneStopBit}), -1);
    ASSERT_EQ(::tcgetattr(dev.descriptor(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B19200));
}

TEST_F(PosixPty, BreakIsQuietAndPurgeDropsQueuedInput) {
    auto dev = openConfigured();
    ASSERT_NE(dev, nullptr);
    // Break and error clearing produce no observable bytes here. The test only requires that they
    // return and leave the device usable.
    dev->setBreak(true);
    dev->setBreak(false);
    dev->clearErrors();
    writeMaster({1, 2, 3});
    ASSERT_EQ(waitQueued(*dev, 3), 3);
    dev->purge();
    EXPECT_EQ(dev->queuedInput(), 0);
    // Still usable afterwards.
    const Bytes hello = {'h', 'i'};
    EXPECT_EQ(dev->write(hello.data(), 2), 2);
    EXPECT_EQ(readMaster(2), hello);
}

TEST_F(PosixPty, SecondOpenRefusedUntilTheFirstIsGone) {
    auto first = serial_.open(path_);
    ASSERT_NE(first, nullptr);
    // A second open through the same system object is refused while `first` holds the device.
    EXPECT_EQ(serial_.open(path_), nullptr);
    PosixSerialSystem other;  // a second system object shares nothing with the first
    EXPECT_EQ(other.open(path_), nullptr);
    // Destroying the only device releases the hold, so the next open succeeds.
    first.reset();
    auto again = serial_.open(path_);
    EXPECT_NE(again, nullptr);
}

TEST_F(PosixPty, HungUpLineReadsNothingAndWritesNothing) {
    auto dev = openConfigured();
    ASSERT_NE(dev, nullptr);
    writeMaster({7, 8, 9});
    ASSERT_EQ(waitQueued(*dev, 3), 3);
    // Closing the master hangs up the slave. The three queued bytes are then neither reported nor
    // readable, and every call below must return without blocking.
    closeMaster();
    std::uint8_t buf[16];
    EXPECT_EQ(dev->queuedInput(), 0);
    EXPECT_EQ(dev->read(buf, sizeof buf), 0);
    EXPECT_EQ(dev->write(kAwkwardBytes.data(), static_cast<int>(kAwkwardBytes.size())), 0);
    dev->setBreak(true);
    dev->purge();
    // configure is the one call here that reports the hang-up, with -1.
    EXPECT_EQ(dev->configure(LineSettings{}), -1);
}

TEST_F(PosixPty, WriteToAStalledLineReturnsWhatFitted) {
    auto dev = openConfigured();
    ASSERT_NE(dev, nullptr);
    // Nobody reads the master, so the pty's buffers fill long before this is written.
    const Bytes big(4 * 1024 * 1024, 0x55);
    // No reader drains the master, so the write must return a partial count instead of blocking or
    // failing outright: more than zero, less than all 4 MiB.
    int written = dev->write(big.data(), static_cast<int>(big.size()));
    EXPECT_GT(written, 0);
    EXPECT_LT(written, static_cast<int>(big.size()));
}

TEST(PosixSerialOpen, RefusesMissingPathsAndNonTerminals) {
    PosixSerialSystem serial;
    // A missing path, an empty path, and /dev/null (which opens but is not a terminal) all give
    // nullptr.
    EXPECT_EQ(serial.open("/dev/zm-no-such-device"), nullptr);
    EXPECT_EQ(serial.open(""), nullptr);
    EXPECT_EQ(serial.open("/dev/null"), nullptr);
}

TEST(PosixSerialSleep, SleepsAtLeastTheAskedTime) {
    PosixSerialSystem serial;
    // steady_clock is monotonic, so a wall-clock adjustment during the sleep cannot skew the
    // check.
    auto start = std::chrono::steady_clock::now();
    serial.sleepMs(15);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
}

}  // namespace
}  // namespace zm
