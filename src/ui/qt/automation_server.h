#pragma once
// The automation channel's socket: a Unix-domain socket served on the user-interface thread. Each
// request line is answered in order, one at a time, across all clients. An action whose handler
// opens a modal dialog is answered "ok dialog" at once, and serving goes on inside the dialog's
// loop so that the dialog can be inspected and answered.
#include <QLocalServer>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QLocalSocket;

namespace zm {

class AutomationServer : public QObject {
  public:
    using Handler = std::function<std::string(std::string_view request)>;
    // `holding` tells whether answering must wait (a dialog has been told to close and its loop
    // has not returned yet, so the handler that opened it has not run on).
    AutomationServer(Handler handler, std::function<bool()> holding);
    ~AutomationServer() override;

    // Listens on `path` (mode 0600). A path where another program listens is refused; a stale
    // socket file is replaced. Returns false with a message in `error`.
    bool start(const std::string& path, std::string& error);
    // Stops listening, drops the clients and removes the socket file.
    void stop();
    bool listening() const { return server_.isListening(); }

    // To be called when a dialog has opened, and when a dialog's loop has returned.
    void dialogOpened();
    void dialogFinished();

  private:
    struct Request {
        QPointer<QLocalSocket> client;
        std::string line;
    };
    struct Pending {
        QPointer<QLocalSocket> client;
        bool answered = false;
    };

    void accept();
    void read(QLocalSocket* client);
    void scheduleDrain();
    void drain();
    bool canServe() const;
    static void send(QLocalSocket* client, std::string_view answer);

    Handler handler_;
    std::function<bool()> holding_;
    QLocalServer server_;
    std::string path_;
    std::map<QLocalSocket*, std::string> buffers_;
    std::deque<Request> queue_;
    std::vector<Pending> pending_;  // requests being served, innermost last
    bool drainScheduled_ = false;
};

// True when something accepts connections on the Unix-domain socket at `path`.
bool SocketAnswers(const std::string& path);

}  // namespace zm
