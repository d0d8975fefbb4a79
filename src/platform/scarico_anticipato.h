#pragma once
// Flushes a file to the disk from a second thread while its writer is still handing
// it bytes. On a disk whose cache is emptied only when asked (a virtual disk, most
// drives with a write cache), the flush that makes the file durable otherwise starts
// only after the last byte and waits for all of them; here it finds most of them
// already stored and waits only for the tail. It only ever makes the final flush
// shorter: the writer's own fsync stays what makes the file durable.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace scenario {

class ScaricoAnticipato {
public:
    // The host's open file: a descriptor on POSIX, a HANDLE on Windows.
#ifdef _WIN32
    using Descrittore = void*;
#else
    using Descrittore = int;
#endif
    // `scarica` flushes the file's bytes to the disk (fdatasync, FlushFileBuffers): 0, or
    // the host's code for the failure (errno, GetLastError).
    using Scarica = std::function<int(Descrittore)>;

    // Flushes `fd` once `primo` bytes have been handed over, then each time `passo` more
    // have been since the last flush began. The thread starts with the first flush.
    ScaricoAnticipato(Descrittore fd, uint64_t primo, uint64_t passo, Scarica scarica);
    ScaricoAnticipato(const ScaricoAnticipato&) = delete;
    ScaricoAnticipato& operator=(const ScaricoAnticipato&) = delete;
    ~ScaricoAnticipato();

    // The writer has handed over `byte` bytes in all.
    void scritti(uint64_t byte);
    // No flush begins after this call; one under way goes on, and fine waits for it.
    void basta();
    // Waits for the thread; the code of the first failed flush, 0 when none failed.
    // A failure must be reported by the writer: on Linux a write error that one
    // flush reported is not reported again by a later flush of the same descriptor.
    int fine();

private:
    void lavora();
    bool da_scaricare() const;

    const Descrittore fd_;
    const uint64_t primo_;
    const uint64_t passo_;
    const Scarica scarica_;
    std::mutex mutex_;
    std::condition_variable cambiato_;
    uint64_t scritti_ = 0;
    uint64_t scaricati_ = 0;  // bytes handed over when the last flush began
    bool basta_ = false;
    int errore_ = 0;
    std::thread filo_;
};

}  // namespace scenario
