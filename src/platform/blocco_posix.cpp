#include "platform/disco_posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file.h"
#include "platform/motivo.h"

namespace scenario {

namespace {

[[noreturn]] void fallisce(const std::filesystem::path& file, int fd, int codice) {
    if (fd >= 0) ::close(fd);
    throw ErroreFile(file, motivo_di_errno(codice));
}

// A new lock file is readable (so lockable) by every user who may write its folder,
// whatever this run's umask: the group of the folder when its group may write there,
// everybody when everybody may. A run killed while holding it would otherwise leave a
// file that the folder's other writers cannot open, and every later run of theirs
// would fail on it. Best effort: a file system that keeps no modes keeps the file.
void apribile_da_chi_scrive(int fd, const std::filesystem::path& file) {
    struct stat cartella {};
    if (::stat(file.parent_path().c_str(), &cartella) != 0) return;
    mode_t modo = 0600;
    if (cartella.st_mode & S_IWGRP) modo |= 0040;
    if (cartella.st_mode & S_IWOTH) modo |= 0004;
    if (cartella.st_mode & S_IWGRP) (void)::fchown(fd, static_cast<uid_t>(-1), cartella.st_gid);
    (void)::fchmod(fd, modo);
}

// The lock file, opened without following a link and without waiting on a FIFO;
// -1 when the folder cannot hold a new file and none is there. An existing file is
// opened without O_CREAT: in a sticky folder (/tmp) the kernel may refuse O_CREAT on
// another user's file even when it could be read.
int apri(const std::filesystem::path& file) {
    constexpr int modo = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (;;) {
        int fd = ::open(file.c_str(), modo);
        if (fd >= 0) return fd;
        if (errno == ENOTDIR) return -1;  // the folder is a file
        if (errno != ENOENT) fallisce(file, -1, errno);
        fd = ::open(file.c_str(), modo | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            apribile_da_chi_scrive(fd, file);
            return fd;
        }
        if (errno == EEXIST) continue;  // another run made it first
        if (errno == EACCES || errno == EROFS || errno == ENOENT || errno == ENOTDIR) return -1;
        fallisce(file, -1, errno);
    }
}

// True when the lock is held on `fd`; false when another process holds it and the
// caller does not wait.
bool blocca_file(const std::filesystem::path& file, int fd, bool attendi,
                 const std::function<void()>& in_attesa, bool& avvisato) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) fallisce(file, fd, errno);
    if (!attendi) return false;
    if (!avvisato && in_attesa) in_attesa();
    avvisato = true;
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) fallisce(file, fd, errno);
    return true;
}

// Whether the name still leads to the file that was locked.
bool ancora_sotto_il_nome(const std::filesystem::path& file, int fd) {
    struct stat aperto {
    }, nome{};
    if (::fstat(fd, &aperto) != 0) fallisce(file, fd, errno);
    return ::lstat(file.c_str(), &nome) == 0 && nome.st_dev == aperto.st_dev &&
           nome.st_ino == aperto.st_ino;
}

// The lock as held: the open lock file, flocked.
class BloccoPosix : public Disco::Blocco {
public:
    BloccoPosix(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    BloccoPosix(const BloccoPosix&) = delete;
    BloccoPosix& operator=(const BloccoPosix&) = delete;
    // Removes the lock file, then releases the lock: a complete run leaves the folder as
    // it found it, apart from its own files. Removed while still held: a run waiting on
    // it then wins a file that is no longer under the name, sees so and starts again on
    // a new one.
    ~BloccoPosix() override {
        ::unlink(file_.c_str());
        ::close(fd_);
    }

private:
    std::filesystem::path file_;
    int fd_;
};

}  // namespace

Disco::Presa DiscoPosix::blocca(const std::filesystem::path& file, bool attendi,
                                const std::function<void()>& in_attesa) {
    bool avvisato = false;
    for (;;) {
        const int fd = apri(file);
        if (fd < 0) return {};
        struct stat st {};
        if (::fstat(fd, &st) != 0) fallisce(file, fd, errno);
        if (!S_ISREG(st.st_mode)) {
            ::close(fd);
            throw ErroreFile(file, "non e' un file ordinario: toglierlo dalla cartella");
        }
        if (!blocca_file(file, fd, attendi, in_attesa, avvisato)) {
            ::close(fd);
            return {nullptr, true};
        }
        // The holder removes the file before it releases the lock: a lock won on a file
        // that is no longer under the name excludes nobody, so start again on the one
        // that is there now.
        if (ancora_sotto_il_nome(file, fd)) return {std::make_unique<BloccoPosix>(file, fd)};
        ::close(fd);
    }
}

}  // namespace scenario
