#pragma once
// Names of the eight files of a scenario, built from the line and train names: the one
// scheme of the run that writes them and of the tools that recognise them.
#include <string>
#include <string_view>

namespace scenario {

// How the names of the three compiled files end: a profile is "LINEA_linea.dat", an
// entry table "LINEA_TRENO.sim", the track cells "LINEA_TRENO.dat".
inline constexpr std::string_view coda_file_profilo = "_linea.dat";
inline constexpr std::string_view coda_file_voci = ".sim";
inline constexpr std::string_view coda_file_percorso = ".dat";

inline std::string nome_descrizione_linea(const std::string& linea) {
    return linea + "_linea.txt";
}
inline std::string nome_descrizione_treno(const std::string& linea, const std::string& treno) {
    return linea + "_" + treno + "-.txt";
}
inline std::string nome_note(const std::string& linea, const std::string& treno) {
    return linea + "_" + treno + "_note.txt";
}
inline std::string nome_rallentamenti(const std::string& linea, const std::string& treno) {
    return linea + "_" + treno + "_rallentamenti.txt";
}
inline std::string nome_scheda(const std::string& linea, const std::string& treno) {
    return linea + "_" + treno + "_scheda_treno.txt";
}
inline std::string nome_file_profilo(const std::string& linea) {
    return linea + std::string(coda_file_profilo);
}
// "LINEA_TRENO", the name of a train's files without their ending.
inline std::string radice_file_treno(const std::string& linea, const std::string& treno) {
    return linea + "_" + treno;
}
inline std::string nome_file_voci(const std::string& linea, const std::string& treno) {
    return radice_file_treno(linea, treno) + std::string(coda_file_voci);
}
inline std::string nome_file_percorso(const std::string& linea, const std::string& treno) {
    return radice_file_treno(linea, treno) + std::string(coda_file_percorso);
}

}  // namespace scenario
