#pragma once
// A disk that takes no more bytes, for as long as the object lives: the process may not grow any
// regular file (its file-size limit is 0 and the signal that limit raises is ignored, so every write
// fails with EFBIG), whoever runs the test, root included. Reading and creating empty files still work.
#include <signal.h>
#include <sys/resource.h>

namespace e2e {

class DiskFull {
public:
    DiskFull() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskFull() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, handler_);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit saved_{};
    sighandler_t handler_ = SIG_DFL;
};

}  // namespace e2e
