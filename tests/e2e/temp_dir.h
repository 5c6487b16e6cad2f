#pragma once
// A fresh directory under /tmp for one test's sockets and logs, removed with everything in it.
// Short on purpose: a Unix socket path must fit in 108 bytes.
#include <string>

namespace zm::e2e {

class TempDir {
  public:
    TempDir();
    ~TempDir();

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace zm::e2e
