/*
 * Runs a simulated unit over a real pseudo-terminal: PtyUnit holds the master, and the test opens
 * its slave as a receiver would. service is called with explicit times. The unit then sends each
 * second's timing reports and answers requests read from the master, but counts as listening only
 * while someone has the slave open. An optional link path is pointed at the slave and removed
 * together with the unit.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "simulator/pty_unit.h"
#include "simulator/zpak_frame.h"

namespace zm::sim {
namespace {

using Clock = std::chrono::system_clock;
// A fixed start time, so the seconds passed to service are the same on every run.
constexpr std::int64_t kStart = 1797033600;

Clock::time_point At(std::int64_t s, int ms = 0) {
    return Clock::time_point{std::chrono::seconds{s} + std::chrono::milliseconds{ms}};
}

// Everything the slave side receives until the line has been quiet for 100 ms.
std::vector<ZpakPacket> ReadPackets(int fd) {
    ZpakReader reader;
    std::vector<ZpakPacket> out;
    std::uint8_t buf[1024];
    pollfd p{fd, POLLIN, 0};
    // Each poll waits up to 100 ms. The loop ends at the first quiet wait, or at end of file or
    // error.
    while (::poll(&p, 1, 100) > 0) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (auto packet = reader.push(buf[i])) out.push_back(*packet);
        }
    }
    return out;
}

// Counts packets with the id. A sub of -1 matches any payload; otherwise the first payload byte
// must equal sub, so an empty payload never matches.
int Count(const std::vector<ZpakPacket>& packets, std::uint8_t id, int sub = -1) {
    int n = 0;
    for (const auto& p : packets) {
        if (p.id == id && (sub < 0 || (!p.payload.empty() && p.payload[0] == sub))) ++n;
    }
    return n;
}

class SimPty : public ::testing::Test {
  protected:
    // mkdtemp makes a unique directory per test, and TearDown removes it with everything in it.
    void SetUp() override {
        char tmpl[] = "/tmp/zm_sim_pty_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(SimPty, SlaveSideReceivesFramesAndRequestsAreAnswered) {
    PtyUnit unit;
    std::string error;
    // An empty link path opens the pty without creating any link.
    ASSERT_TRUE(unit.open("", error)) << error;
    EXPECT_FALSE(unit.listening());

    // Nobody listens yet: this second's reports are dropped, not left for a later reader.
    unit.service(At(kStart));

    // Opening the slave is what makes the unit listening.
    const int fd = ::open(unit.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(unit.listening());
    unit.service(At(kStart + 1));
    auto packets = ReadPackets(fd);
    EXPECT_EQ(Count(packets, 0x8F, 0xAB), 1);
    EXPECT_EQ(Count(packets, 0x8F, 0xAC), 1);
    for (const auto& p : packets) {
        if (p.id == 0x8F && p.payload[0] == 0xAC) {
            EXPECT_EQ(p.payload.size(), 68u);
        }
    }

    // The request with id 27 and no payload, framed as 10 27 10 03.
    const std::uint8_t request[] = {0x10, 0x27, 0x10, 0x03};
    ASSERT_EQ(::write(fd, request, sizeof request), static_cast<ssize_t>(sizeof request));
    pollfd p{unit.masterFd(), POLLIN, 0};
    // Waits until the master is readable, so the service call below finds the request already
    // there.
    ASSERT_EQ(::poll(&p, 1, 1000), 1);
    unit.service(At(kStart + 1, 500));
    packets = ReadPackets(fd);
    // Half a second in, no new second has started, so the only packet is the answer.
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].id, 0x47);

    ::close(fd);
    EXPECT_FALSE(unit.listening());
    unit.service(At(kStart + 2));  // reads EIO, writes nothing, keeps the master
    EXPECT_GE(unit.masterFd(), 0);
}

TEST_F(SimPty, LinkPointsAtTheSlaveAndGoesWithTheUnit) {
    const std::string link = dir_ + "/com1";
    ASSERT_EQ(::symlink("/nonexistent", link.c_str()), 0);  // a stale link is replaced
    std::string slave;
    {
        PtyUnit unit;
        std::string error;
        ASSERT_TRUE(unit.open(link, error)) << error;
        slave = unit.slavePath();
        EXPECT_EQ(std::filesystem::read_symlink(link).string(), slave);
    }
    // symlink_status inspects the link itself, so this checks that the link is gone rather than
    // its target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST_F(SimPty, RefusesToReplaceARegularFile) {
    const std::string path = dir_ + "/file";
    std::ofstream(path) << "keep me";
    PtyUnit unit;
    std::string error;
    EXPECT_FALSE(unit.open(path, error));
    EXPECT_NE(error.find("not a symlink"), std::string::npos);
    // The refusal leaves the regular file in place.
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

}  // namespace
}  // namespace zm::sim
