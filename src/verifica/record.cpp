#include "verifica/record.h"

#include <algorithm>
#include <array>

#include "model/campi.h"
#include "platform/cp1252.h"
#include "verifica/testi.h"

namespace scenario::verifica {

namespace {

bool contiene(std::string_view t, std::string_view p) {
    return contiene_parola(t, p);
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
    void chiave_presa(const Record& r, std::string_view valore);
    void ignorata(std::string_view tipo_file, std::string_view suggerimento_extra = "");
    void avviso(int32_t linea, int32_t colonna, std::string cosa, std::string letto,
                std::string atteso, std::string rimedio, std::string sostituto = {},
                size_t byte_sostituiti = 0) {
        Segnalazione s{d_.nome,           linea,
                       colonna,           Gravita::avviso,
                       std::move(cosa),   std::move(letto),
                       std::move(atteso), std::move(rimedio)};
        s.sostituto = std::move(sostituto);
        s.byte_sostituiti = static_cast<uint32_t>(byte_sostituiti);
        l_.avvisi.push_back(std::move(s));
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
    int32_t linea_campo_ = 0;           // line of the last field read
    int32_t linea_ultimo_valore_ = -1;  // line of the last value of the last record
    int32_t linea_segnalata_ = 0;       // one warning about ignored fields per line
    bool finito_ = false;               // the file ended inside a record
};

// With fine_conta, a key that is the last field of the file also gives false, but riga_ and the
// other members are already set, and cerca_generale() still looks at them.
bool Passeggiata::chiave(bool fine_conta) {
    if (f_.fine()) return false;
    linea_precedente_ = f_.linea();
    riga_ = f_.testo_vista();
    lettere_riga_ = lettere_di(riga_);
    if (ha_maiuscole(riga_)) {
        // minuscola_ is a view into minuscole_, which must therefore stay unchanged until the next
        // key. A key with no capitals needs no copy, and both views and both letter masks are then
        // the same.
        minuscole_ = minuscolo_cp1252(riga_);
        minuscola_ = minuscole_;
        lettere_minuscola_ = lettere_di(minuscola_);
    } else {
        minuscola_ = riga_;
        lettere_minuscola_ = lettere_riga_;
    }
    linea_chiave_ = f_.linea();
    colonna_chiave_ = f_.colonna();
    // Values on the key's own line are thereby exempt from the test for a swallowed key in
    // leggi_valori().
    linea_campo_ = linea_chiave_;
    return !(fine_conta && f_.fine());
}

// Replaces a key that holds a hyphen with the next field, at most `volte` times: with 2, the third
// such field in a row stays as the key. False means that chiave() met the end of the file.
bool Passeggiata::salta_trattini(int volte, bool fine_conta) {
    for (int i = 0; i < volte; ++i) {
        if (!contiene(riga_, "-")) {
            if (fine_conta) return true;
            // riga_ no longer changes, so the turns left do nothing and the result is true as
            // well.
            continue;
        }
        if (!chiave(fine_conta)) return false;
    }
    return true;
}

// Reads one field for each letter of `campi`: `t` is a text kept in the record, any other letter a
// number added to the shared vector. If the file ends first, the values already read stay, the
// record is marked incomplete, and finito_ stops the whole walk.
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
            if (f_.linea() != linea_campo_) chiave_presa(r, r.testo);
            continue;
        }
        const std::string_view token = f_.numero_grezzo();
        // A value on a new line means the record ran past its own line, so it may have swallowed
        // the key of the next one.
        if (f_.linea() != linea_campo_) chiave_presa(r, token);
        Valore& v = l_.valori.emplace_back();
        v.inizio = token.data();
        v.lunghezza = static_cast<uint32_t>(token.size());
        v.linea = f_.linea();
        v.colonna = f_.colonna();
        v.campo = c;
        v.valore = valore_del_token(token);
        // One value outside its range is enough: the flag stays false for the rest of the record.
        r.valori_nei_campi =
            r.valori_nei_campi && v.valore >= v.minimo() && v.valore <= v.massimo();
        linea_ultimo_valore_ = v.linea;
    }
    return true;
}

// A value that opens its line and is a key of this description: the author's record on
// that line became values of the record before, which lacks some, and is not read.
void Passeggiata::chiave_presa(const Record& r, std::string_view valore) {
    // Set before anything else, so that just the value opening the line is tested, not those after
    // it on the same line.
    linea_campo_ = f_.linea();
    const std::string_view k = senza_spazi_finali(valore);
    if (k.empty()) return;
    const std::string minuscola = ha_maiuscole(k) ? minuscolo_cp1252(k) : std::string(k);
    const Regola* presa = nullptr;
    auto cerca = [&](const auto& regole) {
        // The first rule that matches is kept; in the line description the general rules are
        // searched before the characteristics.
        for (const Regola& g : regole)
            if (!presa && vale(g, k, minuscola)) presa = &g;
    };
    if (file_ == 0) {
        cerca(regole_generali);
        cerca(regole_caratteristiche);
    } else {
        cerca(regole_treno);
    }
    if (!presa) return;
    const std::string canonica(chiave_canonica(*presa, k, minuscola));
    avviso(f_.linea(), f_.colonna(),
           "\"" + canonica + "\" preso come valore di \"" + std::string(r.canonica) +
               "\" della riga " + std::to_string(r.linea) +
               ", a cui mancano valori: il record di questa riga non compare",
           leggibile(k), "una riga \"" + canonica + "\" letta come record",
           "completare i valori di \"" + std::string(r.canonica) + "\" alla riga " +
               std::to_string(r.linea));
}

template <size_t N>
int Passeggiata::applica(const std::array<Regola, N>& regole) {
    // The search does not stop at the first match: a key that passes two rules gives two records,
    // and the second reads its values from where the first stopped.
    int prese = 0;
    for (const Regola& regola : regole) {
        if (finito_) break;
        if (regola.genere == Genere::curva && con_profilo_ == 0) continue;
        const uint64_t lettere = regola.senza_maiuscole ? lettere_minuscola_ : lettere_riga_;
        // A cheap test before the full one: if the rule needs a letter the key lacks, its bit
        // survives the mask and the rule is skipped. The mask must come from the same spelling, as
        // written or lowered, that the rule compares.
        if ((regola.lettere & ~lettere) != 0 || !vale(regola, riga_, minuscola_)) continue;
        // Not kept, the record is told from one reused in place; each field is set here.
        Record& r = conserva_ ? l_.record.emplace_back() : corrente_;
        // An index and not a pointer, because the vector may move as values are added.
        const size_t primo = l_.valori.size();
        r.testo = {};
        r.linea_testo = 0;
        r.colonna_testo = 0;
        r.completo = true;
        r.valori_nei_campi = true;
        r.file = file_;
        r.genere = regola.genere;
        r.chiave = riga_;
        r.regola = &regola;
        r.canonica = chiave_canonica(regola, riga_, minuscola_);
        r.linea = linea_chiave_;
        r.colonna = colonna_chiave_;
        // The result is not needed here: a record cut short by the end of the file is still handed
        // out, with completo false.
        leggi_valori(r, regola.campi);
        // Built after the reading, when the vector has stopped growing for this record. Without
        // conserva the values are dropped right after the call, so ogni_record_ must not keep the
        // record or its span.
        r.valori = std::span<const Valore>(l_.valori.data() + primo, l_.valori.size() - primo);
        ogni_record_(r);
        if (conserva_)
            primi_valori_.push_back(primo);
        else
            l_.valori.resize(primo);
        ++prese;
        // Incomplete records count too; scambiate() weighs this number against altrui.
        ++l_.propri[file_];
    }
    return prese;
}

// The nearest key of the file, for the author who misspelt one.
std::string suggerimento(std::string_view chiave, bool linea) {
    std::vector<std::string> nomi;
    if (linea) {
        for (const auto& r : regole_generali) nomi.emplace_back(r.canonica);
        for (const auto& r : regole_caratteristiche) nomi.emplace_back(r.canonica);
        // Both sides of a curve.
        nomi.emplace_back(chiave_canonica(regola_curva, "s", "s"));
    } else {
        for (const auto& r : regole_treno) nomi.emplace_back(r.canonica);
    }
    // The key is trimmed and lowered before the comparison. An empty answer means no name is
    // proposed, and ignorata() then gives general advice.
    return piu_vicina(minuscolo_cp1252(senza_spazi_finali(chiave)), nomi);
}

void Passeggiata::ignorata(std::string_view tipo_file, std::string_view extra) {
    const std::string_view k = senza_spazi_finali(riga_);
    if (k.empty() || linea_segnalata_ == linea_chiave_) return;
    if (k.front() == '[' && k.back() == ']') return;  // a section line
    linea_segnalata_ = linea_chiave_;
    if (!prima_sul_rigo() && linea_chiave_ == linea_ultimo_valore_) {
        avviso(linea_chiave_, colonna_chiave_,
               "valore in piu' dopo il record, letto come chiave e ignorato", leggibile(k),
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
    if (dell_altra) ++l_.altrui[file_];
    if (dell_altra && extra.empty()) {
        avviso(linea_chiave_, colonna_chiave_, "chiave sconosciuta, riga ignorata", leggibile(k),
               "una chiave " + std::string(tipo_file),
               std::string("e' una chiave della descrizione ") +
                   (file_ == 0 ? "del treno" : "della linea") + ": spostare la riga in quel file");
        return;
    }
    std::string rimedio =
        vicina.empty() ? "scrivere una chiave " + std::string(tipo_file) + " o togliere la riga"
                       : "correggere la chiave in \"" + vicina + "\"";
    // The nearest key is the one fix, unless the walk has another word for the line.
    const bool correggibile = !vicina.empty() && extra.empty();
    if (!extra.empty()) rimedio = extra;
    avviso(linea_chiave_, colonna_chiave_, "chiave sconosciuta, riga ignorata", leggibile(k),
           "una chiave " + std::string(tipo_file), rimedio, correggibile ? vicina : std::string(),
           correggibile ? k.size() : 0);
}

// Moves the cursor past the first field holding riga_generale and notes its line; false means that
// the rest of the file is not read. In the line description a [generale] that is the very last
// field does not count, while in the train's it does.
bool Passeggiata::cerca_generale(bool linea) {
    // The lines skipped before it are told once, as one run.
    int32_t prima = 0, colonna = 0, ultima = 0, righe = 0;
    std::string_view chiave_prima;
    bool trovata = false;
    while (!f_.fine()) {
        const bool altro = chiave(linea);
        if (linea && !altro && contiene(minuscola_, riga_generale)) break;
        if (contiene(minuscola_, riga_generale)) {
            l_.linea_generale[file_] = linea_chiave_;
            trovata = true;
            break;
        }
        const std::string_view k = senza_spazi_finali(riga_);
        if (!k.empty() && prima_sul_rigo() && ultima != linea_chiave_) {
            if (righe++ == 0) {
                prima = linea_chiave_;
                colonna = colonna_chiave_;
                chiave_prima = k;
            }
            ultima = linea_chiave_;
        }
        if (linea && !altro) break;  // the last field: the reader stops there
    }
    if (righe == 0) return trovata;
    const std::string quante = righe == 1
                                   ? "riga"
                                   : std::to_string(righe) + " righe (da " + std::to_string(prima) +
                                         " a " + std::to_string(ultima) + ")";
    if (trovata)
        avviso(prima, colonna,
               (righe == 1 ? "riga prima di [generale], ignorata"
                           : quante + " prima di [generale], ignorate"),
               leggibile(chiave_prima), "[generale] come prima riga",
               "spostare le righe dopo [generale] o toglierle");
    else
        avviso(prima, colonna,
               "senza [generale] nessuna riga e' letta: " + quante + " ignorat" +
                   (righe == 1 ? "a" : "e"),
               leggibile(chiave_prima), "[generale] prima dei record",
               "aggiungere la riga [generale] in testa al file");
    return trovata;
}

// Two loops over one cursor: the general block up to the key that closes it, then the
// characteristics to the end of the file. A key of one part found in the other is not read, and
// the warning says where it belongs.
void Passeggiata::linea() {
    if (!cerca_generale(true)) return;
    while (!f_.fine() && !finito_) {
        if (!chiave()) break;
        if (!salta_trattini(salti_trattino_generale, false) || finito_) break;
        const int prese = applica(regole_generali);
        // Tested after the rules, so a closing key is still offered to them. riga_ is still the
        // key here, whatever values applica() has read.
        if (chiude_blocco_generale(riga_)) break;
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
        if (!salta_trattini(salti_trattino, true)) break;
        if (applica(regole_caratteristiche) > 0) continue;
        // Without the profile the curve's values come up as keys that do not open their line;
        // ignorata() passes over them unless a record's last value stands on that line.
        if (vale(regola_curva, riga_, minuscola_)) continue;  // read only with the profile
        bool generale = false;
        for (const auto& r : regole_generali) generale = generale || vale(r, riga_, minuscola_);
        ignorata(
            "di caratteristica della linea",
            generale ? "le chiavi generali vanno tra [generale] e la prima sezione che segue" : "");
    }
}

// One loop is enough, as the train's keys have no separate general block.
void Passeggiata::treno() {
    if (!cerca_generale(false)) return;
    while (!f_.fine() && !finito_) {
        if (!chiave()) break;
        if (!salta_trattini(salti_trattino, true)) break;
        if (applica(regole_treno) == 0) ignorata("del treno");
    }
}

}  // namespace

// Both files must hold more keys of the other than records of their own. Counts of 3 against 1 and
// 4 against 0 give true; two empty files, 0 against 0, give false.
bool scambiate(const Lettura& l) {
    return l.altrui[0] > l.propri[0] && l.altrui[1] > l.propri[1];
}

Lettura leggi_record(const Descrizioni& d, int32_t con_profilo, const OgniRecord& ogni_record,
                     bool conserva) {
    Lettura l;
    // This order fixes the index used throughout: 0 for the line, 1 for the train.
    const TestoDescrizione* file[2] = {&d.linea, &d.treno};
    size_t righe = 0;
    for (int i = 0; i < 2; ++i) {
        // A missing file counts as empty, like one of blanks and line ends alone.
        l.vuota[i] =
            !file[i]->byte || file[i]->byte->find_first_not_of(" \t\r\n") == std::string::npos;
        // Lines are counted just to size the vectors; when nothing is kept, the small fixed
        // reserve is enough.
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
        // Spans made during the walk may point to storage the vector has since left, so they are
        // all made again. With first values at 0, 2 and 5 and 9 values in all, the records get 2,
        // 3 and 4. Without conserva there are no records and the loop does not run.
        const size_t fine = i + 1 < l.record.size() ? primi[i + 1] : l.valori.size();
        l.record[i].valori = std::span<const Valore>(l.valori.data() + primi[i], fine - primi[i]);
    }
    // Moving the result keeps the spans valid, since the vector's storage goes with it; a copy's
    // spans would still point into the original.
    return l;
}

// The number is the file index, 0 for the line and 1 for the train; general keys come before the
// characteristics.
std::vector<ChiaveNota> chiavi_note() {
    std::vector<ChiaveNota> n;
    for (const auto& r : regole_generali) n.push_back({0, r.canonica, r.campi});
    for (const auto& r : regole_caratteristiche) n.push_back({0, r.canonica, r.campi});
    for (const auto& r : regole_treno) n.push_back({1, r.canonica, r.campi});
    return n;
}

}  // namespace scenario::verifica
