/*
 * Serves automation requests over a Unix-domain socket through QLocalServer. accept gives each
 * client a line buffer. read splits the received bytes into lines and queues them in arrival order
 * across all clients. drain runs from a zero-delay timer and passes queued lines to the handler
 * one at a time. pending_ is a stack of requests currently inside the handler. When the handler
 * opens a dialog, dialogOpened answers the innermost request "ok dialog" and schedules another
 * drain, so the dialog's nested loop keeps serving. canServe pauses serving while the innermost
 * request is still unanswered or while holding_ reports true.
 */
#include "ui/qt/automation_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "ui/qt/qt_text.h"

namespace zm {

namespace {

// A client that sends this much without a line end is not speaking the protocol.
constexpr std::size_t kMaxLine = 1 << 20;

}  // namespace

bool SocketAnswers(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path must hold the path plus its terminating NUL.
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    // errno is saved before close, which may overwrite it.
    const int err = errno;
    ::close(fd);
    // Only a refused connection proves nobody is there; anything else (a full backlog, no
    // permission) may be a live listener.
    return rc == 0 || (err != ECONNREFUSED && err != ENOENT);
}

AutomationServer::AutomationServer(Handler handler, std::function<bool()> holding)
    : handler_(std::move(handler)), holding_(std::move(holding)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] { accept(); });
}

AutomationServer::~AutomationServer() {
    stop();
}

bool AutomationServer::start(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "automation socket path is empty";
        return false;
    }
    // Same length limit as SocketAnswers, so a path accepted here always fits in sun_path.
    if (path.size() >= sizeof(sockaddr_un::sun_path)) {
        error = "automation socket path is too long: " + path;
        return false;
    }
    struct stat st {};
    // lstat does not follow links, so a symlink at the path fails S_ISSOCK and is refused.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error = "automation socket path exists and is not a socket: " + path;
            return false;
        }
        if (SocketAnswers(path)) {
            error = "automation socket is already in use: " + path;
            return false;
        }
        ::unlink(path.c_str());  // stale: left behind by a program that ended
    }
    // Created private from the start, not only after a chmod.
    const mode_t old = ::umask(0177);
    // With umask 0177 in force, the socket file is created with no group or other access. The
    // umask is process-wide, so it is restored right after.
    const bool ok = server_.listen(ToQString(path));
    ::umask(old);
    if (!ok) {
        error = "cannot listen on automation socket " + path + ": " +
                FromQString(server_.errorString());
        return false;
    }
    ::chmod(path.c_str(), 0600);
    path_ = path;
    return true;
}

void AutomationServer::stop() {
    // Connections are cut loose before abort, so the disconnected handler cannot erase from
    // buffers_ while this loop walks it.
    if (server_.isListening()) server_.close();  // removes the socket file
    for (auto& [client, buffer] : buffers_) {
        QObject::disconnect(client, nullptr, this, nullptr);
        client->abort();
        client->deleteLater();
    }
    buffers_.clear();
    queue_.clear();
}

void AutomationServer::accept() {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        // operator[] creates an empty buffer. read ignores any socket without an entry.
        buffers_[client];
        connect(client, &QLocalSocket::readyRead, this, [this, client] { read(client); });
        connect(client, &QLocalSocket::disconnected, this, [this, client] {
            buffers_.erase(client);
            client->deleteLater();
        });
    }
}

void AutomationServer::read(QLocalSocket* client) {
    auto it = buffers_.find(client);
    if (it == buffers_.end()) return;
    std::string& buffer = it->second;
    const QByteArray bytes = client->readAll();
    buffer.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t start = 0;
    // Each complete line is queued. For "a\r\nb" the queue gains "a" and "b" stays buffered until
    // its LF arrives.
    for (std::size_t nl; (nl = buffer.find('\n', start)) != std::string::npos; start = nl + 1) {
        std::string line = buffer.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        queue_.push_back({client, std::move(line)});
    }
    buffer.erase(0, start);
    // The size is checked after complete lines are removed, so only an unterminated remainder over
    // 1 MiB is dropped. It is replaced by an empty request that the handler sees in queue order.
    if (buffer.size() > kMaxLine) {
        buffer.clear();
        queue_.push_back({client, std::string()});  // answered with an error, in its turn
    }
    // Served from the event loop, not from inside readyRead: a request may open a dialog whose
    // loop must see this client's next request.
    scheduleDrain();
}

void AutomationServer::scheduleDrain() {
    // At most one timer is outstanding; the flag is cleared when drain starts.
    if (drainScheduled_) return;
    drainScheduled_ = true;
    QTimer::singleShot(0, this, [this] { drain(); });
}

bool AutomationServer::canServe() const {
    if (!pending_.empty() && !pending_.back().answered) return false;
    return !(holding_ && holding_());
}

// The handler can re-enter drain from a dialog's event loop and push more entries, so this frame
// holds its entry by index and copies it before resizing.
void AutomationServer::drain() {
    drainScheduled_ = false;
    while (!queue_.empty() && canServe()) {
        Request request = std::move(queue_.front());
        queue_.pop_front();
        // A client deleted since queuing leaves a null QPointer and is skipped.
        if (!request.client) continue;
        pending_.push_back({request.client, false});
        const std::size_t mine = pending_.size() - 1;
        const std::string answer = handler_(request.line);
        const Pending done = pending_[mine];
        // Drops this entry and anything nested above it.
        pending_.resize(mine);
        // If dialogOpened already answered "ok dialog", the handler's late answer is discarded.
        if (!done.answered) send(done.client, answer);
    }
}

void AutomationServer::dialogOpened() {
    // The innermost unanswered request is the one whose handler is running while the dialog opens.
    if (!pending_.empty() && !pending_.back().answered) {
        pending_.back().answered = true;
        send(pending_.back().client, "ok dialog");
    }
    scheduleDrain();
}

void AutomationServer::dialogFinished() {
    scheduleDrain();
}

void AutomationServer::send(QLocalSocket* client, std::string_view answer) {
    // Answers to clients that have disconnected are silently dropped.
    if (!client || client->state() != QLocalSocket::ConnectedState) return;
    std::string line(answer);
    line += '\n';
    client->write(line.data(), static_cast<qint64>(line.size()));
    client->flush();
}

}  // namespace zm
