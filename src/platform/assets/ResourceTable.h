#pragma once

namespace platform::assets {

// One embedded resource: its name, the asset id its file stands for ("" for a resource of an engine
// class without an id) and the bytes [begin, end) stored in the program.
struct ResourceEntry {
    const char* name;
    const char* id;
    const unsigned char* begin;
    const unsigned char* end;
};

// Generated at build time from the files under assets/ (cmake/EmbedAssets.cmake); the list ends
// with an entry whose fields are all null.
extern const ResourceEntry resourceTable[];
extern const unsigned resourceCount;

}  // namespace platform::assets
