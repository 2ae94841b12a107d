/*
 * Makes a uniquely named folder and deletes it on destruction.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace kestrel::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kestrel-test-XXXXXX").string();
    // mkdtemp writes the final name into tmpl.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temp dir");
    path = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Removal needs owner access, which a test may have taken away; ec keeps the destructor from
    // throwing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

}  // namespace kestrel::test
