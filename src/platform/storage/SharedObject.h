#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Value.h"

namespace platform::storage {

// One stored record: the file "<storage folder>/<local path>/<name>.sol" holding the text serialisation
// of `data`. Reading treats the file as untrusted; writing replaces the file atomically, so a crash or a
// full disk leaves the old complete file or the new one, never a broken one.
class SharedObject {
public:
    // Larger stored files are taken as damaged rather than read into memory. A stored record may also
    // stand for at most kMaxFileSize bytes of text and kMaxValues values once its back-references are
    // written out in full, as a flush writes them: a file of a few hundred bytes of references that
    // double at each step could otherwise stand for megabytes, and take seconds to read and to write
    // back. The game's and the engine's records take a few hundred bytes and a few dozen values.
    static constexpr int64_t kMaxFileSize = 1 << 20;
    static constexpr int64_t kMaxValues = 1 << 15;

    // A new shared object with its data read from the file: the stored value, or a new empty record when
    // there is no file or it cannot be unserialised (then the trace line "Could not unserialize
    // SharedObject: <name>"). A name or local path that would leave the storage folder raises
    // platform::errors::Error; so does a file that is there but cannot be read (a folder, a pipe, a
    // device or a loop of links in its place, no permission) and a user without a folder for saves,
    // after the trace line "Cannot read SharedObject: <name> (<reason>)". Temporary files of earlier
    // writers that were killed mid-write are removed.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name, const std::string& localPath = "",
                                                  bool secure = false);

    // Writes `data` (os::Files::replaceAtomically) before returning: SharedObjectFlushStatus::FLUSHED
    // once the file is complete on disk. Every failure, whatever its cause, raises
    // platform::errors::Error and leaves the earlier file as it was; so does a record whose text the
    // reading above would refuse (too large, beyond its limits, an unknown class).
    int flush(int minDiskSpace = 0);
    // Deletes the stored file if there is one; `data` is left unchanged.
    void clear();

    // The file the record lives in.
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }

    runtime::Value data;

private:
    SharedObject(std::string name, std::string localPath, std::string path);

    std::string name_;
    std::string localPath_;
    std::string path_;
};

}  // namespace platform::storage
