/*
 * Generates the pair of descriptions in memory, writes each to disk and returns their paths for
 * the caller to read back.
 */
#include "linea_lunga.h"

#include "output/nomi_file.h"
#include "platform/file.h"

namespace scenario::banco {

FileDescrizioni scrivi_linea_lunga(const std::filesystem::path& cartella, int32_t lunghezza) {
    const DescrizioniLunghe d = genera_linea_lunga(lunghezza);
    // Filled by position, line before train: both are paths, so a swap would still compile.
    FileDescrizioni f{cartella / nome_descrizione_linea(nome_linea_lunga),
                      cartella / nome_descrizione_treno(nome_linea_lunga, nome_treno_lungo)};
    sostituisci_file(f.linea, d.linea);
    sostituisci_file(f.treno, d.treno);
    return f;
}

}  // namespace scenario::banco
