/*
 * Reads, replaces and deletes files through POSIX calls, turning failures into errors that carry
 * the path and the system's reason. Replacing writes a temporary file beside the target and
 * renames it over the target. The temporary's name comes from temporaryPrefix, which the cleanup
 * of leftovers also uses to recognise them, so the two must keep the same naming.
 */
#include "platform/os/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/errors/Error.h"

namespace platform::os {

namespace {
std::string errnoText() { return std::strerror(errno); }

// The folder part of a path, with its trailing '/' ("" for a bare name).
std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// close() may overwrite errno, and the callers build their message from it afterwards.
void closeKeepingErrno(int fd) {
    int saved = errno;
    ::close(fd);
    errno = saved;
}

void writeAll(int fd, const std::string& text, const std::string& path) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write() may take only part of the text, so the loop goes on from where it stopped; a
        // signal before anything was written just repeats the call.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw errors::Error("Cannot write file " + path + ": " + errnoText());
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}
}  // namespace

Files::Read Files::readRegular(const std::string& path, int64_t maxBytes, std::string& out) {
    out.clear();
    // Looked at before it is opened: opening a device or a pipe can block or act on the device.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return Read::Missing;
        throw errors::Error("Cannot read file " + path + ": " + errnoText());
    }
    if (!S_ISREG(info.st_mode)) throw errors::Error("Cannot read file " + path + ": not a regular file");
    // Non-blocking and without taking a terminal, in case something else was put in its place since.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // The file can vanish between stat and open; that counts as missing too.
        if (errno == ENOENT) return Read::Missing;
        throw errors::Error("Cannot read file " + path + ": " + errnoText());
    }
    // This asks about the file actually opened, whatever the path names by now.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw errors::Error("Cannot read file " + path + ": not a regular file");
    }
    std::string text;
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            closeKeepingErrno(fd);
            throw errors::Error("Cannot read file " + path + ": " + errnoText());
        }
        if (n == 0) break;
        // The limit is checked against the bytes read, not the size stat gave, so a file that
        // grows meanwhile is caught as well. With maxBytes 100, a file of 100 bytes passes and one
        // of 101 is TooLarge.
        if (static_cast<int64_t>(text.size()) + n > maxBytes) {
            ::close(fd);
            return Read::TooLarge;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(text);
    return Read::Whole;
}

// "saves/slot.json" gives "saves/.slot.json.". For a bare name find_last_of returns npos, and
// adding 1 wraps to 0, so the whole path is the name.
std::string Files::temporaryPrefix(const std::string& path) {
    return folderOf(path) + "." + path.substr(path.find_last_of('/') + 1) + ".";
}

void Files::replaceAtomically(const std::string& path, const std::string& text) {
    std::string folder = folderOf(path);
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) throw errors::Error("Cannot create folder " + folder + ": " + ec.message());
    }
    std::string temp = temporaryPrefix(path) + "XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    // mkostemp writes the chosen characters over the X's, so it needs a writable, null-terminated
    // buffer. The file is created readable by its owner only, which is why the mode is widened
    // before the rename.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw errors::Error("Cannot create file in " + (folder.empty() ? "." : folder) + ": " + errnoText());
    std::string tempPath(pattern.data());
    try {
        writeAll(fd, text, tempPath);
        // The contents must be on disk before the rename, or a crash could leave the new name
        // pointing at incomplete data.
        if (::fsync(fd) != 0) throw errors::Error("Cannot write file " + tempPath + ": " + errnoText());
        ::fchmod(fd, 0644);
        int closed = ::close(fd);
        // Cleared before the result is checked, so the handler below does not close the same
        // descriptor twice.
        fd = -1;
        if (closed != 0) throw errors::Error("Cannot write file " + tempPath + ": " + errnoText());
        // rename() swaps the name in one step only within one file system, which is why the
        // temporary file sits in the target's folder.
        if (::rename(tempPath.c_str(), path.c_str()) != 0)
            throw errors::Error("Cannot replace file " + path + ": " + errnoText());
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.c_str());
        throw;
    }
    // The rename is durable only once the folder itself is on disk.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

int Files::removeStaleTemporaries(const std::string& path, int64_t ageSeconds) {
    std::string folder = folderOf(path);
    // readdir gives names without a folder, so the folder part is cut off before comparing.
    std::string prefix = temporaryPrefix(path).substr(folder.size());
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    const std::time_t oldest = std::time(nullptr) - ageSeconds;
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        // The exact length matters: for "slot.json" the name must have 11 + 6 = 17 characters, so
        // a temporary of "slot.json.bak", which starts the same way, is left alone.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string full = folder + name;
        struct stat info {};
        // lstat does not follow links, so a link with a matching name is skipped. At time 1000
        // with an age of 60, a file last changed at 940 goes and one from 941 stays.
        if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_mtime > oldest) continue;
        if (::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

void Files::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw errors::Error("Cannot delete file " + path + ": " + errnoText());
}

}  // namespace platform::os
