#pragma once
// Client side of the monitor's automation channel: a Unix stream socket that carries one request
// line and one answer line at a time.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace zm::e2e {

class AutomationClient {
  public:
    // Retries until the socket accepts or the timeout passes; nullptr with a reason on failure.
    static std::unique_ptr<AutomationClient> Connect(const std::string& path,
                                                     std::chrono::milliseconds timeout,
                                                     std::string& error);
    ~AutomationClient();

    AutomationClient(const AutomationClient&) = delete;
    AutomationClient& operator=(const AutomationClient&) = delete;

    // Sends the request and a line feed and returns the answer line without its line end. A
    // missing answer comes back as a text in angle brackets, which no answer of the program has.
    std::string Request(std::string_view line,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

  private:
    explicit AutomationClient(int fd) : fd_(fd) {}
    int fd_;
    std::string pending_;
};

// Undoes the escaping of an answer value: \\ \r \n.
std::string UnescapeValue(std::string_view value);

}  // namespace zm::e2e
