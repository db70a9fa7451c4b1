#include "platform/storage/SharedObject.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Lib.h"
#include "platform/errors/Error.h"
#include "platform/storage/SharedObjectFlushStatus.h"
#include "runtime/Error.h"
#include "runtime/Serializer.h"
#include "runtime/Trace.h"
#include "runtime/Unserializer.h"

namespace platform::storage {

namespace {
// A name must stay a plain file name inside the storage folder.
bool leavesFolder(const std::string& name) {
    return name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
           name.find('\0') != std::string::npos || name.find("..") != std::string::npos;
}

// A local path may have folders but no way up or out.
bool localPathLeavesFolder(const std::string& path) {
    if (path.empty()) return false;
    if (path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return true;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string errnoText() { return std::strerror(errno); }

// Reads a stored text into its value; raises runtime::Error when the text is damaged or too large.
runtime::Value readStored(const std::string& text) {
    if (static_cast<int64_t>(text.size()) > SharedObject::kMaxFileSize) throw runtime::Error("File too large");
    runtime::Unserializer reader(text);
    reader.setResolver(runtime::TypeResolver::runtimeDefault());
    return reader.unserialize();
}

// Reads the whole file; false when there is none. A file that is there but cannot be read raises.
bool readWholeFile(const std::string& path, std::string& out, bool& tooLarge) {
    tooLarge = false;
    // Non-blocking, so that a pipe put in the file's place cannot hang the program.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        throw runtime::Error("Cannot open file " + path + ": " + errnoText());
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw runtime::Error("Cannot read file " + path + ": not a regular file");
    }
    std::string text;
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string reason = errnoText();
            ::close(fd);
            throw runtime::Error("Cannot read file " + path + ": " + reason);
        }
        if (n == 0) break;
        if (static_cast<int64_t>(text.size()) + n > SharedObject::kMaxFileSize) {
            tooLarge = true;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(text);
    return true;
}

void writeAll(int fd, const std::string& text, const std::string& path) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw errors::Error("Cannot write file " + path + ": " + errnoText());
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// Puts the text in place of the file at `path` so that a reader (or a crash at any moment) sees either
// the earlier file or the complete new one: a temporary file in the same folder, flushed to disk,
// renamed over the old name, and the folder entry flushed too.
void replaceFileAtomically(const std::string& folder, const std::string& path, const std::string& fileName,
                           const std::string& text) {
    std::string temp = folder + "." + fileName + ".XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw errors::Error("Cannot create file in " + folder + ": " + errnoText());
    std::string tempPath(pattern.data());
    try {
        writeAll(fd, text, tempPath);
        if (::fsync(fd) != 0) throw errors::Error("Cannot write file " + tempPath + ": " + errnoText());
        ::fchmod(fd, 0644);
        int closed = ::close(fd);
        fd = -1;
        if (closed != 0) throw errors::Error("Cannot write file " + tempPath + ": " + errnoText());
        if (::rename(tempPath.c_str(), path.c_str()) != 0)
            throw errors::Error("Cannot replace file " + path + ": " + errnoText());
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.c_str());
        throw;
    }
    // The rename is durable only once the folder itself is on disk.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
}  // namespace

SharedObject::SharedObject(std::string name, std::string localPath, std::string path)
    : name_(std::move(name)), localPath_(std::move(localPath)), path_(std::move(path)) {}

std::string SharedObject::storageFolder() {
    std::string folder = Lib::storageFolder();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath,
                                                     bool secure) {
    if (leavesFolder(name)) throw errors::Error("Invalid shared object name: " + name);
    if (localPathLeavesFolder(localPath)) throw errors::Error("Invalid shared object path: " + localPath);
    std::string folder = storageFolder();
    if (!localPath.empty()) folder += localPath + "/";
    std::shared_ptr<SharedObject> so(new SharedObject(name, localPath, folder + name + ".sol"));

    so->data = runtime::Value::record();
    std::string text;
    bool tooLarge = false;
    if (readWholeFile(so->path_, text, tooLarge) && (tooLarge || !text.empty())) {
        try {
            if (tooLarge) throw runtime::Error("File too large");
            so->data = readStored(text);
        } catch (const std::exception&) {
            TRACE("Could not unserialize SharedObject: " + name);
            so->data = runtime::Value::record();
        }
    }
    return so;
}

int SharedObject::flush(int minDiskSpace) {
    // Every failure, whatever raised it (the writer, the memory, the file system), is the platform's
    // write error: the caller reports it, and the earlier file stays.
    try {
        std::string text;
        try {
            text = runtime::Serializer::run(data);
        } catch (const runtime::Error& e) {
            throw errors::Error("Cannot write " + name_ + ": " + e.what());
        }
        // A text the next reading would refuse (beyond the reader's limits, or naming a class it may not
        // create) would come back as the empty record and be lost: it is not written, and the write fails.
        try {
            readStored(text);
        } catch (const runtime::Error& e) {
            throw errors::Error("Cannot write " + name_ + ": the record would not read back (" + e.what() + ")");
        }
        std::string folder = path_.substr(0, path_.find_last_of('/') + 1);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) throw errors::Error("Cannot create folder " + folder + ": " + ec.message());
        replaceFileAtomically(folder, path_, name_ + ".sol", text);
    } catch (const errors::Error&) {
        throw;
    } catch (const std::exception& e) {
        throw errors::Error("Cannot write " + name_ + ": " + e.what());
    } catch (...) {
        throw errors::Error("Cannot write " + name_);
    }
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::clear() {
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
        throw runtime::Error("Cannot delete file " + path_ + ": " + errnoText());
}

}  // namespace platform::storage
