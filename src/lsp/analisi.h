#pragma once
// One pair of descriptions compiled and checked as scenario-check checks the saved
// files, with what the editor's features read besides the findings: the entry table
// (the progressive stretches) and, when asked, every record with where its values stand.
#include <memory>
#include <optional>
#include <vector>

#include "lsp/coppia.h"
#include "model/lettore.h"
#include "model/voce.h"
#include "verifica/record.h"
#include "verifica/verifica.h"

namespace scenario::lsp {

class Analisi {
public:
    // The texts as the compile reads them; their names are the files' paths, which the
    // findings give.
    Analisi(Coppia coppia, TestoDescrizione linea, TestoDescrizione treno);
    Analisi(const Analisi&) = delete;
    Analisi& operator=(const Analisi&) = delete;

    const Coppia& coppia() const { return coppia_; }
    const Descrizioni& descrizioni() const { return descrizioni_; }
    const std::vector<verifica::Segnalazione>& segnalazioni() const { return segnalazioni_; }
    // The entry table, when the reader sized the tables; its progressive stretches give
    // the driver's kilometres.
    const Voci* voci() const { return tabelle_ ? &voci_ : nullptr; }
    // Every record, read on the first call: hovers and hints need them, diagnostics not.
    const verifica::Lettura& lettura();

private:
    Coppia coppia_;
    Descrizioni descrizioni_;  // never moved: the records view its bytes
    bool tabelle_ = false;
    Voci voci_{};
    std::vector<verifica::Segnalazione> segnalazioni_;
    std::optional<verifica::Lettura> lettura_;
};

}  // namespace scenario::lsp
