#pragma once
// The largest line the reader accepts (prova/linea_lunga.h), written into a folder under
// its scenario names for the benchmarks and the whole-process timings.
#include <cstdint>
#include <filesystem>

#include "prova/linea_lunga.h"

namespace scenario::banco {

using prova::DescrizioniLunghe;
using prova::genera_linea_lunga;
using prova::lunghezza_linea_lunga;
using prova::lunghezza_linea_minima;
using prova::nome_linea_lunga;
using prova::nome_treno_lungo;

// The two files under their scenario names in `cartella`:
// "Linea lunga_linea.txt" and "Linea lunga_Prova-.txt".
struct FileDescrizioni {
    std::filesystem::path linea;
    std::filesystem::path treno;
};
FileDescrizioni scrivi_linea_lunga(const std::filesystem::path& cartella,
                                   int32_t lunghezza = lunghezza_linea_lunga);

}  // namespace scenario::banco
