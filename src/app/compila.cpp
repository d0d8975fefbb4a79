#include "app/compila.h"

#include "app/errore.h"
#include "output/scrittura.h"
#include "output/timbro.h"
#include "route/completamento.h"

namespace scenario {

void memorizza_percorso(Stato& s, int32_t& j, const Descrizioni& d, const FileBinari& out,
                        Interfaccia& ui) {
    s.con_profilo = j;
    s.codice_errore = 0;
    s.sorgente_errore = {};
    s.voci = Voci{};
    memorizza_dati(s, d);
    // Without sized tables there is nothing to complete, stamp or write: binary files
    // of an earlier run stay as they are.
    if (!s.percorso_dimensionato()) return;
    completa_codici(s);
    if (const PostoOccupato posto = timbra(s); posto != PostoOccupato::nessuno)
        errore(ui, numero_errore(posto));
    if (s.con_profilo != 0) scrivi_file_profilo(out.profilo, s.profilo);
    scrivi_file_voci(out.voci, s.voci);
    scrivi_file_percorso(out.percorso, s.percorso);
}

int stato_uscita(const Stato& s) {
    return s.codice_errore == 0 ? uscita_completa : uscita_con_stato;
}

}  // namespace scenario
