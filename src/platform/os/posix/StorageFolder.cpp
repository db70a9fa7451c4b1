/*
 * Works out the absolute folder for an application's saved files from the environment, the user
 * account and the application's identity. forApplication asks currentDataHome for the base, which
 * leaves the choice to dataHome, and then appends the cleaned identity names. It only builds the
 * path and creates nothing on disk.
 */
#include "platform/os/StorageFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/errors/Error.h"

namespace platform::os {

namespace {
// A null pointer, as getenv gives for an unset variable, counts as not absolute.
bool absolute(const char* path) { return path && path[0] == '/'; }

// A lone "/" is kept, since stripping it would leave an empty path.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// One folder name from identity text: no separators, no "." or "..".
std::string folderName(const std::string& s) {
    std::string out;
    // The cast keeps bytes from 0x80 up from comparing as negative where char is signed, so UTF-8
    // names pass unchanged.
    for (char c : s) out += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
    // An empty name becomes "_" and ".." becomes "_..".
    if (out.empty() || out == "." || out == "..") out = "_" + out;
    return out;
}

// The home directory of the process's user account, or "".
std::string accountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return "";
    // pw_dir points into the local buffer, so it is copied into the returned string before the
    // buffer goes.
    return found->pw_dir;
}
}  // namespace

std::string StorageFolder::dataHome(const char* xdgDataHome, const char* home, const std::string& account) {
    if (absolute(xdgDataHome)) return withoutTrailingSlashes(xdgDataHome);
    const char* base = absolute(home) ? home : absolute(account.c_str()) ? account.c_str() : nullptr;
    if (!base) return "";
    std::string folder = withoutTrailingSlashes(base);
    // The root folder becomes "" here, so the result is "/.local/share" without a doubled slash.
    return (folder == "/" ? "" : folder) + "/.local/share";
}

std::string StorageFolder::currentDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The account is looked up only when the environment names no absolute folder.
    if (absolute(xdg) || absolute(home)) return dataHome(xdg, home, "");
    return dataHome(xdg, home, accountHome());
}

std::string StorageFolder::forApplication(const std::string& company, const std::string& file) {
    std::string base = currentDataHome();
    if (base.empty())
        throw errors::Error(
            "No folder for saved data: XDG_DATA_HOME and HOME name no absolute folder and the "
            "user account has no home directory");
    return (base == "/" ? "" : base) + "/" + folderName(company) + "/" + folderName(file) + "/";
}

}  // namespace platform::os
