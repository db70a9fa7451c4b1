#pragma once
// A fresh folder for saved data, alive as long as the object: XDG_DATA_HOME points at it and is put back
// as it was afterwards, and the folder is removed with everything in it (read-only parts included).
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace testsupport {

class TempDataFolder {
public:
    TempDataFolder() {
        char pattern[] = "/tmp/brindle-data-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
        path_ = pattern;
        if (const char* old = ::getenv("XDG_DATA_HOME")) saved_ = old;
        ::setenv("XDG_DATA_HOME", path_.c_str(), 1);
    }
    ~TempDataFolder() {
        if (saved_) ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The folder, without a trailing '/'.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::optional<std::string> saved_;
};

}  // namespace testsupport
