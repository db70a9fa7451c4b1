#include "platform/storage/SharedObject.h"

#include "platform/Lib.h"
#include "platform/errors/Error.h"
#include "platform/os/Files.h"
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
    if (path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return true;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

// Reads a stored text into its value; raises runtime::Error when the text is damaged or too large.
runtime::Value readStored(const std::string& text) {
    if (static_cast<int64_t>(text.size()) > SharedObject::kMaxFileSize) throw runtime::Error("File too large");
    runtime::Unserializer::Limits limits;
    limits.maxValues = limits.maxNullRun = SharedObject::kMaxValues;
    limits.maxStringLength = limits.maxStringBytes = limits.maxWrittenSize = SharedObject::kMaxFileSize;
    runtime::Unserializer reader(text);
    reader.setResolver(runtime::TypeResolver::runtimeDefault());
    reader.setLimits(limits);
    return reader.unserialize();
}

// Temporary files of a writer that was killed mid-write are removed once they are this old; a younger
// one may belong to another writer still at work.
constexpr int64_t kStaleTemporarySeconds = 5 * 60;
}  // namespace

SharedObject::SharedObject(std::string name, std::string localPath, std::string path)
    : name_(std::move(name)), localPath_(std::move(localPath)), path_(std::move(path)) {}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath,
                                                     bool secure) {
    if (leavesFolder(name)) throw errors::Error("Invalid shared object name: " + name);
    if (localPathLeavesFolder(localPath)) throw errors::Error("Invalid shared object path: " + localPath);
    std::string text;
    os::Files::Read read;
    std::string path;
    try {
        std::string folder = Lib::storageFolder();
        if (!localPath.empty()) folder += localPath + "/";
        path = folder + name + ".sol";
        read = os::Files::readRegular(path, kMaxFileSize, text);
    } catch (const errors::Error& e) {
        TRACE("Cannot read SharedObject: " + name + " (" + e.what() + ")");
        throw;
    }
    os::Files::removeStaleTemporaries(path, kStaleTemporarySeconds);
    std::shared_ptr<SharedObject> so(new SharedObject(name, localPath, path));
    so->data = runtime::Value::record();
    if (read == os::Files::Read::TooLarge || (read == os::Files::Read::Whole && !text.empty())) {
        try {
            if (read == os::Files::Read::TooLarge) throw runtime::Error("File too large");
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
        os::Files::replaceAtomically(path_, text);
    } catch (const errors::Error&) {
        throw;
    } catch (const std::exception& e) {
        throw errors::Error("Cannot write " + name_ + ": " + e.what());
    } catch (...) {
        throw errors::Error("Cannot write " + name_);
    }
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::clear() { os::Files::remove(path_); }

}  // namespace platform::storage
