#pragma once
// The warnings: what the compile takes in silence and an author almost never means.
#include <array>
#include <optional>
#include <vector>

#include "verifica/record.h"

namespace scenario::verifica {

// The route length and the last cell the records were read against, when the line
// description gives a length the compile accepts.
struct Misure {
    int32_t lunghezza = 0;
    int32_t numero_celle = 0;
};
std::optional<Misure> misure(const Lettura& l);
// The same, one record at a time in reading order.
void aggiorna_misure(std::optional<Misure>& m, const Record& r);

// True when every value of the record fits the field that receives it.
bool nei_campi(const Record& r);

// The records a train description is expected to have: cars, speed, adhesion, a station.
inline constexpr size_t numero_record_attesi = 4;

// The warnings of the records, told one record at a time as the walk reads them, so no
// record need be kept for them; then those of the whole descriptions once it has ended.
class AvvisiDeiRecord {
public:
    AvvisiDeiRecord(const Descrizioni& d, Raccolta& out) : d_(d), out_(out) {}

    void record(const Record& r);
    void fine(const Lettura& l);

private:
    const std::string& nome(int file) const { return file == 0 ? d_.linea.nome : d_.treno.nome; }
    void avviso(const Record& r, int32_t linea, int32_t colonna, std::string cosa,
                std::string letto, std::string atteso, std::string rimedio,
                bool non_numerico = false, std::string sostituto = {}, size_t byte_sostituiti = 0) {
        Segnalazione s{nome(r.file),      linea,
                       colonna,           Gravita::avviso,
                       std::move(cosa),   std::move(letto),
                       std::move(atteso), std::move(rimedio),
                       non_numerico};
        s.sostituto = std::move(sostituto);
        s.byte_sostituiti = static_cast<uint32_t>(byte_sostituiti);
        out_.push_back(std::move(s));
    }
    void chiave(const Record& r);
    void numeri(const Record& r);
    void prestiti(const Record& r);
    void arrotondamenti(const Record& r);
    void arrotondata(const Record& r, size_t i, int64_t a);
    void oltre_la_fine(const Record& r);
    void ordine(const Record& r);
    void brevi(const Lettura& l);
    void utf8(const TestoDescrizione& t, int file);

    // The last record of a kind whose order is checked: its position and its line.
    struct Precedente {
        bool visto = false;
        int64_t posizione = 0;
        int32_t linea = 0;
    };

    const Descrizioni& d_;
    Raccolta& out_;
    std::optional<Misure> misure_;
    std::array<Precedente, numero_generi> precedente_{};
    bool record_del_treno_ = false;
    std::array<bool, numero_record_attesi> trovati_{};  // of each, one the train has
};

}  // namespace scenario::verifica
