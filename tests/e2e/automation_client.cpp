/*
 * Talks to the automation Unix socket, retrying the connection until a deadline, and exchanges
 * request and answer lines ended by a line feed. Request sends the whole line, then reads into
 * pending_ until a line feed appears, and anything received after that line stays in pending_ for
 * the next call. Failures come back as bracketed text instead of an answer. UnescapeValue turns
 * the backslash escapes in answer values back into characters.
 */
#include "e2e/automation_client.h"

#include <errno.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

namespace zm::e2e {

namespace {

constexpr auto kConnectRetry = std::chrono::milliseconds(50);

int TryConnect(const std::string& path, std::string& error) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL, so a path exactly its size is refused. The copy
    // includes that NUL.
    if (path.size() >= sizeof addr.sun_path) {
        error = "socket path too long: " + path;
        return -1;
    }
    ::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    // SOCK_CLOEXEC keeps the socket out of any program the process executes.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("socket: ") + ::strerror(errno);
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        error = "connect " + path + ": " + ::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::unique_ptr<AutomationClient> AutomationClient::Connect(const std::string& path,
                                                            std::chrono::milliseconds timeout,
                                                            std::string& error) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // At least one attempt is made even with a zero timeout. Attempts are 50 ms apart, so the
    // total wait can overrun the timeout by up to one pause, and `error` keeps the last failure.
    for (;;) {
        const int fd = TryConnect(path, error);
        if (fd >= 0) return std::unique_ptr<AutomationClient>(new AutomationClient(fd));
        if (std::chrono::steady_clock::now() >= deadline) return nullptr;
        std::this_thread::sleep_for(kConnectRetry);
    }
}

AutomationClient::~AutomationClient() {
    ::close(fd_);
}

std::string AutomationClient::Request(std::string_view line, std::chrono::milliseconds timeout) {
    std::string data(line);
    data += '\n';
    for (std::size_t done = 0; done < data.size();) {
        // MSG_NOSIGNAL makes a closed peer give an error return instead of SIGPIPE. A partial send
        // resumes where it stopped, and EINTR retries the call.
        const ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::string("<send failed: ") + ::strerror(errno) + ">";
        done += static_cast<std::size_t>(n);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Buffered data is checked first, so an answer read during an earlier call returns without
        // waiting. A trailing CR is dropped so CR LF answers also work.
        if (const auto nl = pending_.find('\n'); nl != std::string::npos) {
            std::string answer = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            if (!answer.empty() && answer.back() == '\r') answer.pop_back();
            return answer;
        }
        // The remaining time is recomputed each round, so the timeout bounds the whole wait rather
        // than each poll.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return "<no answer within the timeout>";
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return "<no answer within the timeout>";
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return "<connection closed>";
        if (n < 0) return std::string("<receive failed: ") + ::strerror(errno) + ">";
        pending_.append(buf, static_cast<std::size_t>(n));
    }
}

std::string UnescapeValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash as the last character is kept. Any other escaped character stands for
        // itself, so "a\\nb" gives a, line feed, b, and a doubled backslash gives one.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char c = value[++i];
        out += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

}  // namespace zm::e2e
