/*
 * Creates a unique directory via mkdtemp, leaving the path empty on failure, and deletes it
 * recursively on destruction, ignoring errors.
 */
#include "e2e/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace zm::e2e {

TempDir::TempDir() {
    std::string pattern = "/tmp/zm-e2e-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace zm::e2e
