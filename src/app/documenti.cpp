/*
 * Reads the author's notes, turns their lost characters into findings, and adds the driver's
 * documents to the group of files a compile replaces together. One reading of the notes keeps both
 * the raw bytes and their conversion, so the warnings and the written file come from the same
 * result. The documents take their final names only when the caller confirms the group.
 */
#include "app/documenti.h"

#include <iostream>

#include "documents/documenti_treno.h"
#include "output/nomi_file.h"
#include "platform/cartella.h"
#include "platform/percorso.h"

namespace scenario {

namespace {

// Four digits up to U+FFFF, six above. 0x141 starts at shift 12 and gives U+0141; 0x1F600 starts
// at shift 20 and gives U+01F600.
std::string esadecimale(uint32_t codice) {
    static const char cifre[] = "0123456789ABCDEF";
    std::string h;
    for (int i = codice > 0xFFFF ? 20 : 12; i >= 0; i -= 4) h += cifre[(codice >> i) & 0xF];
    return "U+" + h;
}

}  // namespace

std::filesystem::path file_note_autore(const std::string& file_treno, const std::string& linea,
                                       const std::string& treno) {
    // The same nome_note names the output, so compiling into the train description's own folder
    // makes input and output one file, the case aggiungi_documenti looks for.
    return nel_cartella(percorso_utf8(file_treno).parent_path(), nome_note(linea, treno));
}

std::optional<NoteLette> leggi_note_autore(const std::filesystem::path& file) {
    // Only a missing entry means "no notes"; a folder with this name goes on and fails as
    // unreadable.
    if (!voce_presente(file)) return std::nullopt;
    // Exactly byte_massimi_note bytes still pass. An unknown size passes here too, and the limit
    // given to leggi_file then bounds the reading.
    if (const auto byte = byte_del_file(file); byte && *byte > byte_massimi_note)
        throw ErroreFile(file, "file di " + std::to_string(*byte) + " byte, oltre i " +
                                   std::to_string(byte_massimi_note) +
                                   " che bastano a qualunque nota: indicare note piu' brevi");
    NoteLette n{utf8_del_percorso(file), leggi_file(file, byte_massimi_note), {}};
    n.note = converti_note(n.letti);
    return n;
}

std::vector<verifica::Segnalazione> segnalazioni_note(const NoteLette& n) {
    std::vector<verifica::Segnalazione> s;
    for (const CarattereNonScrivibile& c : n.note.non_scrivibili)
        s.push_back({n.file, c.linea, c.colonna, verifica::Gravita::avviso,
                     "carattere " + esadecimale(c.codice) +
                         " che Windows-1252 non ha: nelle note per il simulatore diventa \"?\"",
                     c.utf8, "un carattere di Windows-1252",
                     "sostituirlo, per esempio con la lettera senza segni"});
    return s;
}

std::vector<verifica::Segnalazione> controlla_note(const std::string& file_treno,
                                                   const std::string& linea,
                                                   const std::string& treno) {
    const auto file = file_note_autore(file_treno, linea, treno);
    // Here an ErroreFile becomes a finding at 1:1, so the checker can report it with the others; a
    // caller of leggi_note_autore gets the exception itself.
    try {
        if (const auto n = leggi_note_autore(file)) return segnalazioni_note(*n);
    } catch (const ErroreFile& e) {
        return {{utf8_del_percorso(file), 1, 1, verifica::Gravita::errore,
                 "le note non si leggono: " + e.motivo(), "", "un file di testo leggibile",
                 "renderlo leggibile, o toglierlo se lo scenario non ha note"}};
    }
    return {};
}

FileDocumenti documenti_in(const std::filesystem::path& cartella, const std::string& linea,
                           const std::string& treno) {
    // All three fields are paths, so a swapped order would still compile: keep that of
    // FileDocumenti.
    return {nel_cartella(cartella, nome_scheda(linea, treno)),
            nel_cartella(cartella, nome_rallentamenti(linea, treno)),
            nel_cartella(cartella, nome_note(linea, treno))};
}

void aggiungi_documenti(SostituzioneInsieme& gruppo, const FileDocumenti& out, const Compilato& c,
                        const std::optional<NoteLette>& note,
                        const std::optional<std::filesystem::path>& file_note,
                        const std::string& programma) {
    const TrenoCompilato t{c.voci, c.letture};
    gruppo.aggiungi(out.scheda, testo_di_righe_cp1252(righe_scheda_treno(t)));
    gruppo.aggiungi(out.rallentamenti, testo_di_righe_cp1252(righe_rallentamenti_treno(t)));
    if (!note) return;
    // When the comparison gives no answer, the files count as different and the notes are written.
    if (file_note && stesso_file(*file_note, out.note).value_or(false)) {
        // Bytes equal to their own conversion need no message.
        if (note->letti != note->note.byte)
            std::cerr << programma << ": " << note->file
                      << ": le note sono gia' nella cartella di uscita e restano come sono, ma il "
                         "simulatore le legge in Windows-1252 con CR LF: salvarle cosi', o "
                         "compilare con --out in un'altra cartella"
                      << std::endl;
        return;
    }
    gruppo.aggiungi(out.note, note->note.byte);
}

}  // namespace scenario
