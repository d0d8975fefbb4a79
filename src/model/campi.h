#pragma once
// The field stream of the description files: the whole file's bytes cut into
// comma-separated key, text and numeric fields. The stream reads the caller's bytes in
// place; they must outlive it. Line ends are CR LF, LF or a lone CR;
// lines are counted from 1, and a line end past line 2^31 - 1 throws GuastoLettura.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace scenario {

class Campi {
public:
    explicit Campi(std::string_view byte);

    // True once the position has reached the end of the bytes, so it turns true as soon
    // as the last field has been read. Reading any field after that throws GuastoLettura.
    bool fine() const { return pos_ >= byte_.size(); }

    // A key or text field: leading blanks skipped, then everything up to the next comma
    // or line end, which is consumed. Trailing blanks are kept; quotes are ordinary.
    std::string testo();
    // The same field as a view into the bytes, for a reader that keeps no copy.
    std::string_view testo_vista();

    // A numeric field: leading blanks skipped, the token runs to the next blank, comma
    // or line end; then blanks are skipped and one comma or line end is consumed. An
    // empty token or one that is not an optionally signed decimal integer reads 0; a
    // value outside the receiving width throws GuastoLettura.
    int32_t intero32();
    int16_t intero16();
    uint8_t intero8();

    // A numeric field's token as written, not converted: for a checker that reports what
    // the reader will make of it. The field ends and is consumed as intero32 does.
    std::string_view numero_grezzo();

    // The line on which the last field read began.
    int32_t linea() const { return linea_campo_; }
    // Its 1-based byte column on that line (leading blanks skipped).
    int32_t colonna() const { return colonna_campo_; }

private:
    void verifica_non_finito() const;
    void salta_spazi();
    bool a_fine_riga() const;
    void consuma_fine_riga();
    int64_t numero(int64_t minimo, int64_t massimo);

    std::string_view byte_;
    size_t pos_ = 0;
    int32_t linea_ = 1;
    int32_t linea_campo_ = 0;
    size_t inizio_linea_ = 0;
    int32_t colonna_campo_ = 0;
};

// The value a numeric token reads as: an optionally signed decimal integer, anything
// else 0; digits beyond any field's width saturate, so they still fail its width check.
int64_t valore_del_token(std::string_view token);

}  // namespace scenario
