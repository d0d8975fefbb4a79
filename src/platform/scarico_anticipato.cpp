#include "platform/scarico_anticipato.h"

#include <system_error>
#include <utility>

namespace scenario {

ScaricoAnticipato::ScaricoAnticipato(Descrittore fd, uint64_t primo, uint64_t passo,
                                     Scarica scarica)
    : fd_(fd), primo_(primo), passo_(passo), scarica_(std::move(scarica)) {}

// Under the mutex.
bool ScaricoAnticipato::da_scaricare() const {
    return scritti_ >= primo_ && scritti_ - scaricati_ >= passo_;
}

ScaricoAnticipato::~ScaricoAnticipato() {
    fine();
}

void ScaricoAnticipato::scritti(uint64_t byte) {
    {
        std::lock_guard<std::mutex> l(mutex_);
        if (basta_) return;
        scritti_ = byte;
        if (!da_scaricare()) return;
    }
    if (!filo_.joinable()) {
        try {
            filo_ = std::thread([this] { lavora(); });
        } catch (const std::system_error&) {
            // No thread to be had: the file is flushed at the end only, as it always is.
            std::lock_guard<std::mutex> l(mutex_);
            basta_ = true;
            return;
        }
    }
    cambiato_.notify_one();
}

void ScaricoAnticipato::basta() {
    {
        std::lock_guard<std::mutex> l(mutex_);
        basta_ = true;
    }
    cambiato_.notify_one();
}

int ScaricoAnticipato::fine() {
    basta();
    if (filo_.joinable()) filo_.join();
    return errore_;
}

void ScaricoAnticipato::lavora() {
    std::unique_lock<std::mutex> l(mutex_);
    for (;;) {
        cambiato_.wait(l, [this] { return basta_ || da_scaricare(); });
        if (basta_) return;
        scaricati_ = scritti_;
        l.unlock();
        const int errore = scarica_(fd_);
        l.lock();
        if (errore != 0) {
            // The first failure is the one to report; a file that failed is not flushed on.
            errore_ = errore;
            return;
        }
    }
}

}  // namespace scenario
