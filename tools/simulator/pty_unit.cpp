/*
 * Serves one SimUnit on a pseudo-terminal pair. open creates the master, puts the slave in raw
 * mode and can link a path to it, and each service call moves bytes between the master and the
 * unit. The master stays open for the object's lifetime, which keeps the slave's settings and path
 * valid. The destructor removes the link only while it still points at this unit's slave.
 */
#include "simulator/pty_unit.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zm::sim {

namespace {

std::string ErrnoText(const std::string& what) {
    // Reads errno at once, so it must be called right after the failing call, before anything else
    // can change errno.
    return what + ": " + std::strerror(errno);
}

bool MakeSlaveRaw(const std::string& path, std::string& error) {
    // O_NOCTTY keeps the slave from becoming the simulator's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = ErrnoText(path);
        return false;
    }
    termios t{};
    bool ok = ::tcgetattr(fd, &t) == 0;
    if (ok) {
        ::cfmakeraw(&t);
        ok = ::tcsetattr(fd, TCSANOW, &t) == 0;
    }
    if (!ok) error = ErrnoText("raw mode on " + path);
    // The pty keeps these settings for the next opener as long as the master stays open.
    ::close(fd);
    return ok;
}

bool ReplaceSymlink(const std::string& target, const std::string& link, std::string& error) {
    struct stat st {};
    // lstat looks at the link itself, not its target, and a missing path just goes on to create
    // the link.
    if (::lstat(link.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            error = link + ": exists and is not a symlink";
            return false;
        }
        if (::unlink(link.c_str()) != 0) {
            error = ErrnoText(link);
            return false;
        }
    }
    if (::symlink(target.c_str(), link.c_str()) != 0) {
        error = ErrnoText(link);
        return false;
    }
    return true;
}

}  // namespace

PtyUnit::~PtyUnit() {
    if (!linkPath_.empty()) {
        // Only remove the link if it is still ours.
        std::array<char, 512> buf{};
        // One byte is held back because readlink does not terminate the string, and a link
        // repointed elsewhere since open is left alone.
        const ssize_t n = ::readlink(linkPath_.c_str(), buf.data(), buf.size() - 1);
        if (n > 0 && std::string(buf.data(), static_cast<std::size_t>(n)) == slavePath_) {
            ::unlink(linkPath_.c_str());
        }
    }
    if (master_ >= 0) ::close(master_);
}

bool PtyUnit::open(const std::string& linkPath, std::string& error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0) {
        error = ErrnoText("posix_openpt");
        return false;
    }
    std::array<char, 128> name{};
    // On failure master_ stays open here and is closed later by the destructor.
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name.data(), name.size()) != 0) {
        error = ErrnoText("pty setup");
        return false;
    }
    slavePath_ = name.data();
    if (!MakeSlaveRaw(slavePath_, error)) return false;
    if (!linkPath.empty()) {
        if (!ReplaceSymlink(slavePath_, linkPath, error)) return false;
        // This is recorded only after the symlink exists, so the destructor never removes a link
        // this unit did not create.
        linkPath_ = linkPath;
    }
    return true;
}

bool PtyUnit::listening() const {
    if (master_ < 0) return false;
    // With no slave open the master reports a hang-up (and reads fail with EIO).
    pollfd p{master_, 0, 0};
    // A zero events mask still reports hang-up and error conditions, and the zero timeout keeps
    // the check from blocking.
    if (::poll(&p, 1, 0) < 0) return false;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

void PtyUnit::service(std::chrono::system_clock::time_point now) {
    if (master_ < 0) return;
    // Input is drained before tick so anything the monitor wrote reaches the unit before it
    // produces this second's output. tick runs even when nobody listens.
    drainInput();
    const std::vector<std::uint8_t> out = unit_.tick(now);
    if (!out.empty() && listening()) write(out);
}

void PtyUnit::drainInput() {
    std::array<std::uint8_t, 4096> buf{};
    for (;;) {
        const ssize_t n = ::read(master_, buf.data(), buf.size());
        if (n > 0) {
            unit_.feed(buf.data(), static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;  // EAGAIN: nothing more; EIO: nobody has the slave open
    }
}

void PtyUnit::write(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // queue full: the rest is lost, as on a serial line nobody reads
        }
    }
}

}  // namespace zm::sim
