#pragma once
// The largest line the reader accepts, described in full: 1000000 m with a curve every
// 250 m, a gradient every 500 m, a signal every 1200 m and a station every 20 km. The
// benchmarks compile it; a test proves that it compiles without a status. The same line
// cut shorter (250000 m, say) shows whether the cost of a compile grows with the length.
#include <cstdint>
#include <string>

namespace scenario::prova {

inline constexpr int32_t lunghezza_linea_lunga = 1000000;
// The shortest length the generator is meant for: some stations and signals.
inline constexpr int32_t lunghezza_linea_minima = 50000;
inline constexpr const char* nome_linea_lunga = "Linea lunga";
inline constexpr const char* nome_treno_lungo = "Prova";

// The two descriptions as the files hold them: CR LF lines in the code page.
struct DescrizioniLunghe {
    std::string linea;  // bytes of the line description
    std::string treno;  // bytes of the train description
};
DescrizioniLunghe genera_linea_lunga(int32_t lunghezza = lunghezza_linea_lunga);

}  // namespace scenario::prova
