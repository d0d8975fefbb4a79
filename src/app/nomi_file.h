/*
 * Joins the line and train names with underscores and fixed endings. The functions neither touch
 * the disk nor check the names, so the caller chooses the folder and must supply names fit for a
 * file name.
 */
#pragma once
// Names of the eight files of a scenario, built from the line and train names.
#include <string>

namespace scenario {

inline std::string nome_descrizione_linea(const std::string& linea) {
    return linea + "_linea.txt";
}
// With line S and train T this gives S_T-.txt. The dash keeps a train called linea apart from the
// line's own S_linea.txt.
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
    return linea + "_linea.dat";
}
inline std::string nome_file_voci(const std::string& linea, const std::string& treno) {
    return linea + "_" + treno + ".sim";
}
inline std::string nome_file_percorso(const std::string& linea, const std::string& treno) {
    return linea + "_" + treno + ".dat";
}

}  // namespace scenario
