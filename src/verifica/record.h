#pragma once
// The descriptions walked field by field as the reader walks them: the same field
// stream, the same key tests in the same order, the same number of values per record.
// What it yields is what each record was read as, with where every value stood. Keys,
// tokens and texts are views into the descriptions' bytes, which must outlive it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/grammatica.h"
#include "model/lettore.h"
#include "model/limite_descrizione.h"
#include "verifica/raccolta.h"
#include "verifica/verifica.h"

namespace scenario::verifica {

// One numeric value, kept small: a long line holds tens of thousands of them.
struct Valore {
    const char* inizio = nullptr;  // the token as written, in the description's bytes
    uint32_t lunghezza = 0;        // 0 for an empty field
    int32_t linea = 0;
    int32_t colonna = 0;
    char campo = 'l';    // the field that receives it: l 32-bit, h 16-bit, b 8-bit
    int64_t valore = 0;  // what the reader reads it as

    std::string_view token() const { return {inizio, lunghezza}; }
    // The range of the field that receives it.
    int64_t minimo() const { return minimo_campo(campo); }
    int64_t massimo() const { return massimo_campo(campo); }
};
static_assert(sizeof(Valore) == 32);
// A token's length fits its field: no description the programs read is that long.
static_assert(byte_massimi_descrizione <= UINT32_MAX);

struct Record {
    int file = 0;  // 0 the line description, 1 the train's
    Genere genere{};
    const Regola* regola = nullptr;  // the rule of the grammar it was read by
    std::string_view chiave;         // the key field as read
    std::string_view canonica;       // the key as the built-in descriptions write it
    int32_t linea = 0;               // of the key
    int32_t colonna = 0;
    std::span<const Valore> valori;  // in Lettura::valori
    std::string_view testo;          // the sign text or the station name
    int32_t linea_testo = 0;
    int32_t colonna_testo = 0;
    bool completo = true;          // false: the file ended inside the record
    bool valori_nei_campi = true;  // every value fits the field that receives it

    int64_t v(size_t i) const { return i < valori.size() ? valori[i].valore : 0; }
};

struct Lettura {
    Lettura() = default;
    // The records view the values held here: a copy would view the original's.
    Lettura(const Lettura&) = delete;
    Lettura& operator=(const Lettura&) = delete;
    Lettura(Lettura&&) = default;
    Lettura& operator=(Lettura&&) = default;

    std::vector<Valore> valori;          // every record's values, in reading order
    std::vector<Record> record;          // in reading order, line description first
    Raccolta avvisi;                     // what the walk itself saw
    int32_t linea_generale[2] = {0, 0};  // line of "[generale]" in each file, 0 if none
    bool vuota[2] = {false, false};      // the file holds nothing but blanks
    int32_t propri[2] = {0, 0};          // records read in each file
    int32_t altrui[2] = {0, 0};          // lines of each file keyed for the other file
};

// Every record goes to `ogni_record` as soon as its values are read, in reading order.
// The records are kept in the result only with `conserva`: a pair the compile finds
// clean needs none past its warnings.
using OgniRecord = std::function<void(const Record&)>;
Lettura leggi_record(const Descrizioni& d, int32_t con_profilo, const OgniRecord& ogni_record,
                     bool conserva);

// The key tests the walk makes, line description first, each with the key as the
// built-in descriptions write it and one letter a value (l 32-bit, h 16-bit, b 8-bit,
// t text): what the authors' reference must give an entry to.
struct ChiaveNota {
    int file = 0;  // 0 the line description, 1 the train's
    std::string_view canonica;
    std::string_view campi;
};
std::vector<ChiaveNota> chiavi_note();
// Each file holds more lines keyed for the other description than records of its own:
// the two were given in each other's place.
bool scambiate(const Lettura& l);

}  // namespace scenario::verifica
