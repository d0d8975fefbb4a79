/*
 * Cuts a byte view into fields with one position that moves only forward: a read rejects an
 * exhausted stream, skips blanks, records where the field begins, then scans to its end and
 * consumes the delimiter. Numeric reads pass the raw token through valore_del_token and then a
 * range check. A line end delimits just as a comma does, so a run of reads carries on into the
 * next line.
 */
#include "model/campi.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "model/guasto.h"

namespace scenario {

namespace {

bool spazio(char c) {
    return c == ' ' || c == '\t';
}
bool cifra(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int64_t valore_del_token(std::string_view t) {
    size_t i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
    if (i == t.size()) return 0;
    // The cap, 2^40, lies far outside the 32-bit range. A digit is appended only while v is below
    // it, so v stays under 10 x 2^40 and cannot overflow. The loop still visits the later
    // characters, so a stray letter after many digits makes the token read 0.
    constexpr int64_t saturo = int64_t{1} << 40;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (!cifra(t[i])) return 0;
        if (v < saturo) v = v * 10 + (t[i] - '0');
    }
    return negativo ? -v : v;
}

Campi::Campi(std::string_view byte) : byte_(byte) {}

void Campi::verifica_non_finito() const {
    if (fine())
        throw GuastoLettura("lettura oltre la fine del file, riga " + std::to_string(linea_));
}

void Campi::salta_spazi() {
    while (pos_ < byte_.size() && spazio(byte_[pos_])) ++pos_;
}

// Indexes byte_ without a bounds check: callers must first know that pos_ < byte_.size().
bool Campi::a_fine_riga() const {
    return byte_[pos_] == '\r' || byte_[pos_] == '\n';
}

// The descriptions the run reads are far too small to end 2^31 lines; a longer text
// handed to the stream directly is a failure when its next line has no number, never
// an overflow of the count.
void Campi::consuma_fine_riga() {
    if (linea_ == INT32_MAX) throw GuastoLettura("oltre " + std::to_string(INT32_MAX) + " righe");
    if (byte_[pos_] == '\r' && pos_ + 1 < byte_.size() && byte_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++linea_;
    inizio_linea_ = pos_;
}

std::string Campi::testo() {
    return std::string(testo_vista());
}

std::string_view Campi::testo_vista() {
    verifica_non_finito();
    salta_spazi();
    linea_campo_ = linea_;
    colonna_campo_ = static_cast<int32_t>(pos_ - inizio_linea_) + 1;
    const size_t inizio = pos_;
    while (pos_ < byte_.size() && byte_[pos_] != ',' && !a_fine_riga()) ++pos_;
    const std::string_view campo = byte_.substr(inizio, pos_ - inizio);
    if (pos_ < byte_.size()) {
        if (byte_[pos_] == ',')
            ++pos_;
        else
            consuma_fine_riga();
    }
    return campo;
}

std::string_view Campi::numero_grezzo() {
    verifica_non_finito();
    salta_spazi();
    linea_campo_ = linea_;
    colonna_campo_ = static_cast<int32_t>(pos_ - inizio_linea_) + 1;
    const size_t inizio = pos_;
    while (pos_ < byte_.size() && byte_[pos_] != ',' && !spazio(byte_[pos_]) && !a_fine_riga())
        ++pos_;
    const std::string_view token = byte_.substr(inizio, pos_ - inizio);
    // Blanks after the token go with it, so a comma behind them is consumed too. With blanks alone
    // between two numbers, the next token is left in place.
    salta_spazi();
    if (pos_ < byte_.size()) {
        if (byte_[pos_] == ',')
            ++pos_;
        else if (a_fine_riga())
            consuma_fine_riga();
    }
    return token;
}

int64_t Campi::numero(int64_t minimo, int64_t massimo) {
    // The field is already consumed when the range check throws.
    const int64_t v = valore_del_token(numero_grezzo());
    if (v < minimo || v > massimo)
        throw GuastoLettura("valore fuori dal campo, riga " + std::to_string(linea_campo_));
    return v;
}

int32_t Campi::intero32() {
    return static_cast<int32_t>(numero(INT32_MIN, INT32_MAX));
}
int16_t Campi::intero16() {
    return static_cast<int16_t>(numero(INT16_MIN, INT16_MAX));
}
uint8_t Campi::intero8() {
    return static_cast<uint8_t>(numero(0, 255));
}

}  // namespace scenario
