/*
 * Fits values into fixed-width form fields and prepares them for print. Widths count bytes, which
 * equal characters in a single-byte code page such as Windows-1252.
 */
#include "documents/campi_modulo.h"

#include "model/arrotonda.h"

namespace scenario::moduli {

std::string a_sinistra(std::string_view testo, std::size_t larghezza) {
    std::string out(testo.substr(0, larghezza));
    // Cannot wrap below zero, since the text was cut to the width first.
    out.append(larghezza - out.size(), ' ');
    return out;
}

std::string a_destra(std::string_view testo, std::size_t larghezza) {
    const std::string_view t = testo.substr(0, larghezza);
    return std::string(larghezza - t.size(), ' ') + std::string(t);
}

std::string al_centro(std::string_view testo, std::size_t larghezza) {
    const std::string_view t = testo.substr(0, larghezza);
    // Rounds down: 4 characters in a width of 7 get 1 blank before, and a_sinistra adds the other
    // 2 after.
    const std::size_t sinistra = (larghezza - t.size()) / 2;
    return a_sinistra(std::string(sinistra, ' ') + std::string(t), larghezza);
}

std::string maiuscolo_cp1252(std::string_view cp1252) {
    std::string out(cp1252);
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up are negative and would miss the ranges below.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 'a' && b <= 'z')
            c = static_cast<char>(b - 0x20);
        else if (b >= 0xE0 && b <= 0xFE && b != 0xF7)  // à..þ but ÷
            c = static_cast<char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)  // š œ ž
            c = static_cast<char>(b - 0x10);
        else if (b == 0xFF)  // ÿ
            c = static_cast<char>(0x9F);
    }
    return out;
}

int32_t velocita_tenuta(int32_t v) {
    const int32_t q = arrotonda(v / 5.0);
    // 63 gives 12.6, so 13, shown as 65; 1280 gives 256, out of range, and stays 1280.
    return q >= 0 && q <= 255 ? q * 5 : v;
}

std::string testo_ora(int32_t secondi) {
    if (secondi <= 0) return {};
    const auto due_cifre = [](int32_t n) {
        return std::string(n < 10 ? "0" : "") + std::to_string(n);
    };
    std::string t = due_cifre(secondi / 3600) + "." + due_cifre(secondi / 60 % 60);
    if (secondi % 60 != 0) t += "." + due_cifre(secondi % 60);
    return t;
}

}  // namespace scenario::moduli
