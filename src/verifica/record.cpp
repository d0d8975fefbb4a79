#include "verifica/record.h"

#include <algorithm>
#include <array>

#include "model/campi.h"
#include "platform/cp1252.h"
#include "verifica/testi.h"

namespace scenario::verifica {

namespace {

// The bytes of a text as a set of bits, one for each value of a byte's low six bits: a
// key that lacks a bit of a rule's words cannot hold them, so most rules are passed over
// without a search.
constexpr uint64_t lettere_di(std::string_view t) {
    uint64_t m = 0;
    for (const char c : t) m |= uint64_t{1} << (static_cast<unsigned char>(c) & 63);
    return m;
}

// One key test of the reader: the key holds `a` (and `b`), with or without regard to
// case; then the values, one letter each: l 32-bit, h 16-bit, b 8-bit, t text.
struct Regola {
    constexpr Regola(Genere g, std::string_view a_, std::string_view b_, bool s, std::string_view c,
                     std::string_view f)
        : genere(g),
          a(a_),
          b(b_),
          senza_maiuscole(s),
          canonica(c),
          campi(f),
          lettere(lettere_di(a_) | lettere_di(b_)) {}

    Genere genere;
    std::string_view a;
    std::string_view b;  // empty: no second test
    bool senza_maiuscole;
    std::string_view canonica;
    std::string_view campi;
    uint64_t lettere;  // of a and b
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
    {Genere::pendenza, "pendenza", {}, true, "pendenza", "ll"},
    {Genere::curva, "curva", {}, true, "curvad1", "ll"},
    {Genere::montagna, "montagna", {}, true, "montagna", "lll"},
    {Genere::indicatori, "indicatori_v", {}, true, "indicatori_vmax", "lllllllll"},
    {Genere::cartello, "cartello", "indicat", true, "cartello_indicatore", "lt"},
}};

// The train description.
constexpr std::array<Regola, 10> regole_treno{{
    {Genere::massa_frenata, "frenata", "massa", true, "percentuale massa frenata", "l"},
    {Genere::vetture, "vetture", {}, true, "numero vetture", "l"},
    {Genere::velocita, "velocit", {}, true, "velocita", "ll"},
    {Genere::aderenza, "aderenza", {}, true, "aderenza", "ll"},
    {Genere::orologio, "orologio", {}, true, "orologio", "hhh"},
    {Genere::sabbia, "sabbia", {}, true, "sabbia", "h"},
    {Genere::segnale, "segnale", {}, true, "segnale", "lllllllllll"},
    {Genere::rallentamento, "rallentamento", {}, true, "rallentamento", "llllll"},
    {Genere::abbattimento, "abbattimento", {}, true, "abbattimento", "ll"},
    {Genere::stazione, "stazione", {}, true, "stazione", "lblbbbhhbhhhblllt"},
}};

// Keys are a few bytes long: a plain loop costs less than the library's search, which
// calls out for every first byte it finds.
bool contiene(std::string_view t, std::string_view p) {
    if (p.empty()) return true;
    if (p.size() > t.size()) return false;
    const char primo = p[0];
    for (size_t i = 0, ultimo = t.size() - p.size(); i <= ultimo; ++i) {
        if (t[i] != primo) continue;
        size_t j = 1;
        while (j < p.size() && t[i + j] == p[j]) ++j;
        if (j == p.size()) return true;
    }
    return false;
}

bool vale(const Regola& r, std::string_view chiave, std::string_view minuscola) {
    const std::string_view k = r.senza_maiuscole ? minuscola : chiave;
    return contiene(k, r.a) && contiene(k, r.b);
}

// Every curve key as written: right or left, then the curve's digit.
constexpr std::string_view curve[2][6] = {
    {"curvad1", "curvad2", "curvad3", "curvad4", "curvad5", "curvad6"},
    {"curvas1", "curvas2", "curvas3", "curvas4", "curvas5", "curvas6"},
};
constexpr std::string_view ripetizione_4 = "ripetizione segnali 4 codici";

// The key as the built-in descriptions write it, for the record this key was read as.
std::string_view canonica(const Regola& r, std::string_view chiave, std::string_view minuscola) {
    const std::string_view k = senza_spazi_finali(r.senza_maiuscole ? minuscola : chiave);
    if (r.genere == Genere::curva) {
        // The side the reader takes (an "s" anywhere turns left) and the first digit it
        // finds; a key with no digit is an error of its own.
        const bool forma = k.size() == 7 && k.starts_with("curva") &&
                           (k[5] == 'd' || k[5] == 's') && k[6] >= '1' && k[6] <= '6';
        if (forma) return curve[k[5] == 's'][k[6] - '1'];
        const int lato = contiene(k, "s") ? 1 : 0;
        for (char d = '1'; d <= '6'; ++d)
            if (contiene(k, std::string_view(&d, 1))) return curve[lato][d - '1'];
        return curve[lato][0];
    }
    if (r.genere == Genere::ripetizione) return k == ripetizione_4 ? ripetizione_4 : r.canonica;
    return r.canonica;
}

class Passeggiata {
public:
    // Records go to `ogni_record`; with `conserva`, they stay in `l`, each with the
    // index of its first value in `primi_valori`.
    Passeggiata(const TestoDescrizione& d, int file, int32_t con_profilo, Lettura& l,
                const OgniRecord& ogni_record, bool conserva, std::vector<size_t>& primi_valori)
        : d_(d),
          f_(d.byte ? std::string_view(*d.byte) : std::string_view{}),
          file_(file),
          con_profilo_(con_profilo),
          l_(l),
          ogni_record_(ogni_record),
          conserva_(conserva),
          primi_valori_(primi_valori) {}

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
    void ignorata(std::string_view tipo_file, std::string_view suggerimento_extra = "");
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
    const OgniRecord& ogni_record_;
    bool conserva_;
    std::vector<size_t>& primi_valori_;  // of each kept record, in Lettura::valori
    Record corrente_;                    // the record being read when none is kept
    std::string_view riga_;              // the key field, in the bytes
    std::string_view minuscola_;         // the same as the case-blind tests see it
    std::string minuscole_;              // where minuscola_ stands when it differs
    uint64_t lettere_riga_ = 0;          // lettere_di(riga_)
    uint64_t lettere_minuscola_ = 0;     // lettere_di(minuscola_)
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
    riga_ = f_.testo_vista();
    lettere_riga_ = lettere_di(riga_);
    if (ha_maiuscole(riga_)) {
        minuscole_ = minuscolo_cp1252(riga_);
        minuscola_ = minuscole_;
        lettere_minuscola_ = lettere_di(minuscola_);
    } else {
        minuscola_ = riga_;
        lettere_minuscola_ = lettere_riga_;
    }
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
            r.testo = f_.testo_vista();
            r.linea_testo = f_.linea();
            r.colonna_testo = f_.colonna();
            linea_ultimo_valore_ = f_.linea();
            continue;
        }
        const std::string_view token = f_.numero_grezzo();
        Valore& v = l_.valori.emplace_back();
        v.inizio = token.data();
        v.lunghezza = static_cast<uint32_t>(token.size());
        v.linea = f_.linea();
        v.colonna = f_.colonna();
        v.campo = c;
        v.valore = valore_del_token(token);
        r.valori_nei_campi =
            r.valori_nei_campi && v.valore >= v.minimo() && v.valore <= v.massimo();
        linea_ultimo_valore_ = v.linea;
    }
    return true;
}

template <size_t N>
int Passeggiata::applica(const std::array<Regola, N>& regole) {
    int prese = 0;
    for (const Regola& regola : regole) {
        if (finito_) break;
        if (regola.genere == Genere::curva && con_profilo_ == 0) continue;
        const uint64_t lettere = regola.senza_maiuscole ? lettere_minuscola_ : lettere_riga_;
        if ((regola.lettere & ~lettere) != 0 || !vale(regola, riga_, minuscola_)) continue;
        // Not kept, the record is told from one reused in place; each field is set here.
        Record& r = conserva_ ? l_.record.emplace_back() : corrente_;
        const size_t primo = l_.valori.size();
        r.testo = {};
        r.linea_testo = 0;
        r.colonna_testo = 0;
        r.completo = true;
        r.valori_nei_campi = true;
        r.file = file_;
        r.genere = regola.genere;
        r.chiave = riga_;
        r.canonica = canonica(regola, riga_, minuscola_);
        r.linea = linea_chiave_;
        r.colonna = colonna_chiave_;
        leggi_valori(r, regola.campi);
        r.valori = std::span<const Valore>(l_.valori.data() + primo, l_.valori.size() - primo);
        ogni_record_(r);
        if (conserva_)
            primi_valori_.push_back(primo);
        else
            l_.valori.resize(primo);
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
    return piu_vicina(minuscolo_cp1252(senza_spazi_finali(chiave)), nomi);
}

void Passeggiata::ignorata(std::string_view tipo_file, std::string_view extra) {
    const std::string_view k = senza_spazi_finali(riga_);
    if (k.empty() || linea_segnalata_ == linea_chiave_) return;
    if (k.front() == '[' && k.back() == ']') return;  // a section line
    linea_segnalata_ = linea_chiave_;
    if (!prima_sul_rigo() && linea_chiave_ == linea_ultimo_valore_) {
        avviso(linea_chiave_, colonna_chiave_,
               "valore in piu' dopo il record, letto come chiave e ignorato", std::string(k),
               "nessun altro valore sulla riga",
               "togliere il valore o controllare il numero dei valori del record");
        return;
    }
    if (!prima_sul_rigo()) return;
    // A key longer than any line of a record is no misspelt key: no name is looked for.
    const bool lunga = k.size() > limite::byte_riga;
    const std::string vicina = lunga ? std::string() : suggerimento(k, file_ == 0);
    // A key of the other description: the author put the record in the wrong file.
    const std::string m = lunga ? std::string() : minuscolo_cp1252(k);
    bool dell_altra = false;
    if (!lunga && file_ == 0)
        for (const auto& r : regole_treno) dell_altra = dell_altra || vale(r, k, m);
    if (!lunga && file_ != 0)
        for (const auto& r : regole_caratteristiche) dell_altra = dell_altra || vale(r, k, m);
    if (dell_altra && extra.empty()) {
        avviso(linea_chiave_, colonna_chiave_, "chiave sconosciuta, riga ignorata", std::string(k),
               "una chiave " + std::string(tipo_file),
               std::string("e' una chiave della descrizione ") +
                   (file_ == 0 ? "del treno" : "della linea") + ": spostare la riga in quel file");
        return;
    }
    std::string rimedio =
        vicina.empty() ? "scrivere una chiave " + std::string(tipo_file) + " o togliere la riga"
                       : "correggere la chiave in \"" + vicina + "\"";
    if (!extra.empty()) rimedio = extra;
    avviso(linea_chiave_, colonna_chiave_, "chiave sconosciuta, riga ignorata", std::string(k),
           "una chiave " + std::string(tipo_file), rimedio);
}

bool Passeggiata::cerca_generale(bool linea) {
    while (!f_.fine()) {
        const bool altro = chiave(linea);
        if (linea && !altro) return false;
        if (contiene(minuscola_, "[generale]")) {
            l_.linea_generale[file_] = linea_chiave_;
            return true;
        }
        const std::string_view k = senza_spazi_finali(riga_);
        if (!k.empty() && prima_sul_rigo() && linea_segnalata_ != linea_chiave_) {
            linea_segnalata_ = linea_chiave_;
            avviso(linea_chiave_, colonna_chiave_, "riga prima di [generale], ignorata",
                   std::string(k), "[generale] come prima riga",
                   "spostare la riga dopo [generale] o toglierla");
        }
    }
    return false;
}

bool chiude_generale(std::string_view riga) {
    const size_t primo = riga.find_first_not_of(" \t");
    const std::string_view resto =
        primo == std::string_view::npos ? std::string_view{} : riga.substr(primo);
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
        bool caratteristica = false;
        for (const auto& r : regole_caratteristiche)
            caratteristica = caratteristica || vale(r, riga_, minuscola_);
        ignorata("del blocco generale",
                 caratteristica ? "le caratteristiche vanno dopo la riga di sezione che chiude il "
                                  "blocco generale, es. [pendenze]"
                                : "");
    }
    while (!f_.fine() && !finito_) {
        if (!chiave()) break;
        if (!salta_trattini(2, true)) break;
        if (applica(regole_caratteristiche) > 0) continue;
        if (contiene(minuscola_, "curva")) continue;  // read only with the profile
        bool generale = false;
        for (const auto& r : regole_generali) generale = generale || vale(r, riga_, minuscola_);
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

Lettura leggi_record(const Descrizioni& d, int32_t con_profilo, const OgniRecord& ogni_record,
                     bool conserva) {
    Lettura l;
    const TestoDescrizione* file[2] = {&d.linea, &d.treno};
    size_t righe = 0;
    for (int i = 0; i < 2; ++i) {
        l.vuota[i] =
            !file[i]->byte || file[i]->byte->find_first_not_of(" \t\r\n") == std::string::npos;
        if (conserva && file[i]->byte)
            righe +=
                static_cast<size_t>(std::count(file[i]->byte->begin(), file[i]->byte->end(), '\n'));
    }
    // About one record a line; values a few a record.
    l.record.reserve(righe + 16);
    l.valori.reserve(4 * righe + 64);
    std::vector<size_t> primi;  // each record's first value, while the values still move
    primi.reserve(righe + 16);
    if (d.linea.byte) Passeggiata(d.linea, 0, con_profilo, l, ogni_record, conserva, primi).linea();
    if (d.treno.byte) Passeggiata(d.treno, 1, con_profilo, l, ogni_record, conserva, primi).treno();
    // A kept record's values end where the next record's begin.
    for (size_t i = 0; i < l.record.size(); ++i) {
        const size_t fine = i + 1 < l.record.size() ? primi[i + 1] : l.valori.size();
        l.record[i].valori = std::span<const Valore>(l.valori.data() + primi[i], fine - primi[i]);
    }
    return l;
}

}  // namespace scenario::verifica
