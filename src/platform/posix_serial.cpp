#include "platform/posix_serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/termios_settings.h"

namespace zm {

PosixSerialDevice::~PosixSerialDevice() {
    // A pty slave keeps its exclusive flag across closes while the master lives; drop it so the
    // next open succeeds. Closing the descriptor releases the advisory lock.
    (void)::ioctl(fd_, TIOCNXCL);
    (void)::close(fd_);
}

int PosixSerialDevice::configure(const LineSettings& settings) {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0 || !ApplyLineSettings(settings, t)) return -1;
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) return -1;

    // DTR and RTS held on. Ptys have no modem lines, so a refusal is ignored.
    int lines = TIOCM_DTR | TIOCM_RTS;
    (void)::ioctl(fd_, TIOCMBIS, &lines);
    return 0;
}

int PosixSerialDevice::queuedInput() {
    int count = 0;
    if (::ioctl(fd_, FIONREAD, &count) != 0 || count < 0) return 0;
    return count;
}

int PosixSerialDevice::read(std::uint8_t* buf, int max) {
    if (buf == nullptr || max <= 0) return 0;
    ssize_t n = ::read(fd_, buf, static_cast<size_t>(max));
    return n > 0 ? static_cast<int>(n) : 0;
}

int PosixSerialDevice::write(const std::uint8_t* buf, int len) {
    if (buf == nullptr || len <= 0) return 0;
    int done = 0;
    int polls = 0;
    while (done < len) {
        ssize_t n = ::write(fd_, buf + done, static_cast<size_t>(len - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
        // The output queue is full: poll without waiting until it takes more, a bounded number
        // of times, so the caller's thread never blocks on a stalled line.
        bool writable = false;
        while (!writable && polls < kMaxWritePolls) {
            ++polls;
            pollfd p{fd_, POLLOUT, 0};
            int r = ::poll(&p, 1, 0);
            if (r < 0 && errno != EINTR) return done;
            if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return done;
            writable = r > 0 && (p.revents & POLLOUT) != 0;
        }
        if (!writable) break;
    }
    return done;
}

void PosixSerialDevice::setBreak(bool on) {
    (void)::ioctl(fd_, on ? TIOCSBRK : TIOCCBRK);
}

void PosixSerialDevice::purge() {
    (void)::tcflush(fd_, TCIOFLUSH);
}

std::unique_ptr<SerialDevice> PosixSerialSystem::open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // The advisory lock keeps out a second open even by this process (and by root, whom
    // TIOCEXCL does not stop); TIOCEXCL keeps out programs that do not lock.
    if (::isatty(fd) != 1 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        (void)::close(fd);
        return nullptr;
    }
    (void)::ioctl(fd, TIOCEXCL);
    return std::make_unique<PosixSerialDevice>(fd);
}

void PosixSerialSystem::sleepMs(int ms) {
    if (ms <= 0) return;
    timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace zm
