#include "platform/scarico_anticipato.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace scenario {
namespace {

// The fake flushes below never look at the file they are given.
const ScaricoAnticipato::Descrittore nessun_file{};

// A flush that only counts its calls, or fails as a disk with a bad block does.
struct FlushFinta {
    std::atomic<int> chiamate{0};
    int errore = 0;
    // A flush not begun when the writer is done is never made: the tests wait for it.
    bool attendi_una_chiamata() const {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (chiamate == 0 && std::chrono::steady_clock::now() < limite)
            std::this_thread::yield();
        return chiamate > 0;
    }
    ScaricoAnticipato::Scarica funzione() {
        return [this](ScaricoAnticipato::Descrittore) {
            ++chiamate;
            return errore;
        };
    }
};

// Below the first threshold no flush is made and no thread started; from it at least
// one, and a writer that said it is done starts none, however much it hands over after.
TEST(ScaricoAnticipato, FlushesOnlyOnceAStepOfNewBytesIsThereAndNotAfterItIsDone) {
    struct Caso {
        std::vector<uint64_t> scritti;
        bool basta_prima;
        bool scarica;
    };
    for (const Caso& c :
         {Caso{{}, false, false}, Caso{{100, 1999}, false, false}, Caso{{2000}, false, true},
          Caso{{400, 800, 2400, 3000}, false, true}, Caso{{5000}, true, false}}) {
        FlushFinta finta;
        ScaricoAnticipato s(nessun_file, 2000, 1000, finta.funzione());
        if (c.basta_prima) s.basta();
        for (uint64_t byte : c.scritti) s.scritti(byte);
        if (c.scarica) {
            EXPECT_TRUE(finta.attendi_una_chiamata()) << c.scritti.size();
        }
        EXPECT_EQ(s.fine(), 0);
        if (!c.scarica) {
            EXPECT_EQ(finta.chiamate, 0) << c.scritti.size();
        }
    }
}

// The first failure is kept for the writer, whose own later flush of the same
// descriptor would not report it again.
TEST(ScaricoAnticipato, AFailedFlushIsReportedByFine) {
    FlushFinta finta;
    finta.errore = EIO;
    ScaricoAnticipato s(nessun_file, 10, 10, finta.funzione());
    s.scritti(10);
    ASSERT_TRUE(finta.attendi_una_chiamata());
    for (uint64_t byte = 20; byte <= 200; byte += 10) s.scritti(byte);
    EXPECT_EQ(s.fine(), EIO);
    EXPECT_EQ(finta.chiamate, 1);  // a file that failed is not flushed on
    EXPECT_EQ(s.fine(), EIO);
}

}  // namespace
}  // namespace scenario
