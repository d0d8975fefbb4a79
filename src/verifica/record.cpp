#include "verifica/record.h"

#include <algorithm>
#include <array>

#include "model/campi.h"
#include "platform/cp1252.h"
#include "verifica/testi.h"

namespace scenario::verifica {

namespace {

// One key test of the reader: the key holds `a` (and `b`), with or without regard to
// case; then the values, one letter each: l 32-bit, h 16-bit, b 8-bit, t text.
struct Regola {
    Genere genere;
    const char* a;
    const char* b;
    bool senza_maiuscole;
    const char* canonica;
    std::string_view campi;
};

// The general block of the line description, in the reader's order.
constexpr std::array<Regola, 8> regole_generali{{
    {Genere::lunghezza, "lunghezza", "percorso", true, "lunghezza percorso", "l"},
    {Genere::progressiva, "tre", "progressiva", false, "progressiva chilometrica tre", "lll"},
    {Genere::progressiva, "due", "progressiva", false, "progressiva chilometrica due", "lll"},
    {Genere::progressiva, "uno", "progressiva", false, "progressiva chilometrica uno", "lll"},
    {Genere::sfondo, "sfondo", "uno", false, "sfondo uno", "l"},
    {Genere::sfondo, "sfondo", "due", false, "sfondo due", "l"},
    {Genere::sfondo, "sfondo", "tre", false, "sfondo tre", "l"},
    {Genere::ripetizione, "segnali", "ripetizione", false, "ripetizione segnali 9 codici", "ll"},
}};

// The feature block of the line description.
constexpr std::array<Regola, 5> regole_caratteristiche{{
    {Genere::pendenza, "pendenza", nullptr, true, "pendenza", "ll"},
    {Genere::curva, "curva", nullptr, true, "curvad1", "ll"},
    {Genere::montagna, "montagna", nullptr, true, "montagna", "lll"},
    {Genere::indicatori, "indicatori_v", nullptr, true, "indicatori_vmax", "lllllllll"},
    {Genere::cartello, "cartello", "indicat", true, "cartello_indicatore", "lt"},
}};

// The train description.
constexpr std::array<Regola, 10> regole_treno{{
    {Genere::massa_frenata, "frenata", "massa", true, "percentuale massa frenata", "l"},
    {Genere::vetture, "vetture", nullptr, true, "numero vetture", "l"},
    {Genere::velocita, "velocit", nullptr, true, "velocita", "ll"},
    {Genere::aderenza, "aderenza", nullptr, true, "aderenza", "ll"},
    {Genere::orologio, "orologio", nullptr, true, "orologio", "hhh"},
    {Genere::sabbia, "sabbia", nullptr, true, "sabbia", "h"},
    {Genere::segnale, "segnale", nullptr, true, "segnale", "lllllllllll"},
    {Genere::rallentamento, "rallentamento", nullptr, true, "rallentamento", "llllll"},
    {Genere::abbattimento, "abbattimento", nullptr, true, "abbattimento", "ll"},
    {Genere::stazione, "stazione", nullptr, true, "stazione", "lblbbbhhbhhhblllt"},
}};

bool contiene(std::string_view t, std::string_view p) {
    return t.find(p) != std::string_view::npos;
}

bool vale(const Regola& r, const std::string& chiave, const std::string& minuscola) {
    const std::string& k = r.senza_maiuscole ? minuscola : chiave;
    return contiene(k, r.a) && (r.b == nullptr || contiene(k, r.b));
}

std::string senza_spazi_finali(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// The key as the built-in descriptions write it, for the record this key was read as.
std::string canonica(const Regola& r, const std::string& chiave, const std::string& minuscola) {
    const std::string k = senza_spazi_finali(r.senza_maiuscole ? minuscola : chiave);
    if (r.genere == Genere::curva) {
        // The side the reader takes (an "s" anywhere turns left) and the first digit it
        // finds; a key with no digit is an error of its own.
        const bool forma = k.size() == 7 && k.starts_with("curva") &&
                           (k[5] == 'd' || k[5] == 's') && k[6] >= '1' && k[6] <= '6';
        if (forma) return k;
        std::string c = contiene(k, "s") ? "curvas" : "curvad";
        for (char d = '1'; d <= '6'; ++d)
            if (contiene(k, std::string(1, d))) return c + d;
        return c + "1";
    }
    if (r.genere == Genere::ripetizione)
        return k == "ripetizione segnali 4 codici" ? k : std::string(r.canonica);
    return r.canonica;
}

int64_t minimo_di(char c) {
    return c == 'l' ? INT32_MIN : c == 'h' ? INT16_MIN : 0;
}
int64_t massimo_di(char c) {
    return c == 'l' ? INT32_MAX : c == 'h' ? INT16_MAX : 255;
}

class Passeggiata {
public:
    Passeggiata(const TestoDescrizione& d, int file, int32_t con_profilo, Lettura& l)
        : d_(d),
          f_(d.byte ? std::string_view(*d.byte) : std::string_view{}),
          file_(file),
          con_profilo_(con_profilo),
          l_(l) {}

    void linea();
    void treno();

private:
    // A key field; false at the end of the file, where the reader tests no key.
    bool chiave(bool fine_conta = true);
    bool salta_trattini(int volte, bool fine_conta);
    bool prima_sul_rigo() const { return f_.linea() != linea_precedente_; }
    bool cerca_generale(bool linea);
    // Every rule the key passes, in order, each reading its values. Returns how many.
    template <size_t N>
    int applica(const std::array<Regola, N>& regole);
    bool leggi_valori(Record& r, std::string_view campi);
    void ignorata(std::string_view tipo_file, const std::string& suggerimento_extra = "");
    void avviso(int32_t linea, int32_t colonna, std::string cosa, std::string letto,
                std::string atteso, std::string rimedio) {
        l_.avvisi.push_back({d_.nome, linea, colonna, Gravita::avviso, std::move(cosa),
                             std::move(letto), std::move(atteso), std::move(rimedio)});
    }

    const TestoDescrizione& d_;
    Campi f_;
    int file_;
    int32_t con_profilo_;
    Lettura& l_;
    std::string riga_;
    int32_t linea_chiave_ = 0;
    int32_t colonna_chiave_ = 0;
    int32_t linea_precedente_ = 0;      // line of the field before the key
    int32_t linea_ultimo_valore_ = -1;  // line of the last value of the last record
    int32_t linea_segnalata_ = 0;       // one warning about ignored fields per line
    bool finito_ = false;               // the file ended inside a record
};

bool Passeggiata::chiave(bool fine_conta) {
    if (f_.fine()) return false;
    linea_precedente_ = f_.linea();
    riga_ = f_.testo();
    linea_chiave_ = f_.linea();
    colonna_chiave_ = f_.colonna();
    return !(fine_conta && f_.fine());
}

bool Passeggiata::salta_trattini(int volte, bool fine_conta) {
    for (int i = 0; i < volte; ++i) {
        if (!contiene(riga_, "-")) {
            if (fine_conta) return true;
            continue;
        }
        if (!chiave(fine_conta)) return false;
    }
    return true;
}

bool Passeggiata::leggi_valori(Record& r, std::string_view campi) {
    for (const char c : campi) {
        if (f_.fine()) {
            r.completo = false;
            finito_ = true;
            return false;
        }
        if (c == 't') {
            r.testo = f_.testo();
            r.linea_testo = f_.linea();
            r.colonna_testo = f_.colonna();
            linea_ultimo_valore_ = f_.linea();
            continue;
        }
        Valore v;
        v.token = f_.numero_grezzo();
        v.linea = f_.linea();
        v.colonna = f_.colonna();
        v.valore = valore_del_token(v.token);
        v.minimo = minimo_di(c);
        v.massimo = massimo_di(c);
        linea_ultimo_valore_ = v.linea;
        r.valori.push_back(v);
    }
    return true;
}

template <size_t N>
int Passeggiata::applica(const std::array<Regola, N>& regole) {
    const std::string minuscola = minuscolo_cp1252(riga_);
    int prese = 0;
    for (const Regola& regola : regole) {
        if (finito_) break;
        if (regola.genere == Genere::curva && con_profilo_ == 0) continue;
        if (!vale(regola, riga_, minuscola)) continue;
        Record r;
        r.file = file_;
        r.genere = regola.genere;
        r.chiave = riga_;
        r.canonica = canonica(regola, riga_, minuscola);
        r.linea = linea_chiave_;
        r.colonna = colonna_chiave_;
        leggi_valori(r, regola.campi);
        l_.record.push_back(std::move(r));
        ++prese;
    }
    return prese;
}

// The nearest key of the file, for the author who misspelt one.
std::string suggerimento(std::string_view chiave, bool linea) {
    std::vector<std::string> nomi;
    if (linea) {
        for (const auto& r : regole_generali) nomi.emplace_back(r.canonica);
        for (const auto& r : regole_caratteristiche) nomi.emplace_back(r.canonica);
        nomi.emplace_back("curvas1");
    } else {
        for (const auto& r : regole_treno) nomi.emplace_back(r.canonica);
    }
    return piu_vicina(minuscolo_cp1252(senza_spazi_finali(std::string(chiave))), nomi);
}

void Passeggiata::ignorata(std::string_view tipo_file, const std::string& extra) {
    const std::string k = senza_spazi_finali(riga_);
    if (k.empty() || linea_segnalata_ == linea_chiave_) return;
    if (k.front() == '[' && k.back() == ']') return;  // a section line
    linea_segnalata_ = linea_chiave_;
    if (!prima_sul_rigo() && linea_chiave_ == linea_ultimo_valore_) {
        avviso(linea_chiave_, colonna_chiave_,
               "valore in piu' dopo il record, letto come chiave e ignorato", k,
               "nessun altro valore sulla riga",
               "togliere il valore o controllare il numero dei valori del record");
        return;
    }
    if (!prima_sul_rigo()) return;
    const std::string vicina = suggerimento(k, file_ == 0);
    // A key of the other description: the author put the record in the wrong file.
    const std::string m = minuscolo_cp1252(k);
    bool dell_altra = false;
    if (file_ == 0)
        for (const auto& r : regole_treno) dell_altra = dell_altra || vale(r, k, m);
    else
        for (const auto& r : regole_caratteristiche) dell_altra = dell_altra || vale(r, k, m);
    if (dell_altra && extra.empty()) {
        avviso(linea_chiave_, colonna_chiave_, "chiave sconosciuta, riga ignorata", k,
               "una chiave " + std::string(tipo_file),
               std::string("e' una chiave della descrizione ") +
                   (file_ == 0 ? "del treno" : "della linea") + ": spostare la riga in quel file");
        return;
    }
    std::string rimedio =
        vicina.empty() ? "scrivere una chiave " + std::string(tipo_file) + " o togliere la riga"
                       : "correggere la chiave in \"" + vicina + "\"";
    if (!extra.empty()) rimedio = extra;
    avviso(linea_chiave_, colonna_chiave_, "chiave sconosciuta, riga ignorata", k,
           "una chiave " + std::string(tipo_file), rimedio);
}

bool Passeggiata::cerca_generale(bool linea) {
    while (!f_.fine()) {
        const bool altro = chiave(linea);
        if (linea && !altro) return false;
        if (contiene(minuscolo_cp1252(riga_), "[generale]")) {
            l_.linea_generale[file_] = linea_chiave_;
            return true;
        }
        const std::string k = senza_spazi_finali(riga_);
        if (!k.empty() && prima_sul_rigo() && linea_segnalata_ != linea_chiave_) {
            linea_segnalata_ = linea_chiave_;
            avviso(linea_chiave_, colonna_chiave_, "riga prima di [generale], ignorata", k,
                   "[generale] come prima riga", "spostare la riga dopo [generale] o toglierla");
        }
    }
    return false;
}

bool chiude_generale(const std::string& riga) {
    const size_t primo = riga.find_first_not_of(" \t");
    const std::string_view resto =
        primo == std::string::npos ? std::string_view{} : std::string_view(riga).substr(primo);
    return !resto.starts_with("-") && contiene(resto, "[") && contiene(resto, "]");
}

void Passeggiata::linea() {
    if (!cerca_generale(true)) return;
    while (!f_.fine() && !finito_) {
        if (!chiave()) break;
        if (!salta_trattini(10, false) || finito_) break;
        const int prese = applica(regole_generali);
        if (chiude_generale(riga_)) break;
        if (prese > 0) continue;
        const std::string m = minuscolo_cp1252(riga_);
        bool caratteristica = false;
        for (const auto& r : regole_caratteristiche)
            caratteristica = caratteristica || vale(r, riga_, m);
        ignorata("del blocco generale",
                 caratteristica ? "le caratteristiche vanno dopo la riga di sezione che chiude il "
                                  "blocco generale, es. [pendenze]"
                                : "");
    }
    while (!f_.fine() && !finito_) {
        if (!chiave()) break;
        if (!salta_trattini(2, true)) break;
        if (applica(regole_caratteristiche) > 0) continue;
        const std::string m = minuscolo_cp1252(riga_);
        if (contiene(m, "curva")) continue;  // read only with the profile
        bool generale = false;
        for (const auto& r : regole_generali) generale = generale || vale(r, riga_, m);
        ignorata(
            "di caratteristica della linea",
            generale ? "le chiavi generali vanno tra [generale] e la prima sezione che segue" : "");
    }
}

void Passeggiata::treno() {
    if (!cerca_generale(false)) return;
    while (!f_.fine() && !finito_) {
        if (!chiave()) break;
        if (!salta_trattini(2, true)) break;
        if (applica(regole_treno) == 0) ignorata("del treno");
    }
}

}  // namespace

Lettura leggi_record(const Descrizioni& d, int32_t con_profilo) {
    Lettura l;
    const TestoDescrizione* file[2] = {&d.linea, &d.treno};
    for (int i = 0; i < 2; ++i)
        l.vuota[i] =
            !file[i]->byte || file[i]->byte->find_first_not_of(" \t\r\n") == std::string::npos;
    if (d.linea.byte) Passeggiata(d.linea, 0, con_profilo, l).linea();
    if (d.treno.byte) Passeggiata(d.treno, 1, con_profilo, l).treno();
    return l;
}

}  // namespace scenario::verifica
