/*
 * Supplies the fixed text of the driver's notes as a list of UTF-8 lines, built anew at each call
 * and closed by the end marker. It takes no argument and reads no state, so the text goes on
 * naming this line and this train whatever names the scenario is given; only the name of the
 * written file follows those. The accented letters are typed directly in the literals, so the
 * source has to stay in UTF-8.
 */
#include "documents/documenti.h"
#include "platform/testo.h"

namespace scenario {

// Each paragraph is one line of the file, however long: the simulator shows the notes
// with its own word wrapping.
std::vector<std::string> righe_note() {
    // Commas separate the lines of the file, while literals with no comma between them are joined
    // into one paragraph. Joining adds nothing, so a piece needs its own space at the end:
    // "compreso " and "tra" give "compreso tra". The text repeats times of the fixed card, such as
    // the departure at 16.00 and the two minutes at Roncegno, 16.15 to 16.17 there; no code ties
    // them together, so a change to one has to be made in the other by hand.
    return {
        "Questo scenario riproduce il tratto della linea Borgo Morlacena - Lurnio compreso "
        "tra il raccordo dell'acciaieria di Borgo e lo scalo merci di Lurnio, capoluogo "
        "della regione. Il treno merci che lo percorre collega ogni giorno feriale lo "
        "stabilimento con il capoluogo: parte nel primo pomeriggio e si inserisce tra le "
        "corse dei treni viaggiatori regionali. Il traffico merci della linea è oggi "
        "piuttosto scarso e si riduce a poche correnti: il pietrisco per la massicciata, "
        "caricato su carri tramoggia, i rottami di ferro destinati ai forni dell'acciaieria "
        "di Borgo, che viaggiano su carri aperti a sponde alte, e le bramme d'acciaio "
        "prodotte dallo stabilimento, che partono su carri pianale a carrelli.",

        "La trazione è affidata a una coppia di locomotive diesel-elettriche D445 in "
        "comando multiplo: una macchina sola non riuscirebbe a trainare un treno di questa "
        "massa sulle forti pendenze tra Lurnio e Pergine.",

        "La linea è a semplice binario e non è elettrificata; il tracciato tortuoso e un "
        "armamento ormai datato la rendono piuttosto lenta. La planimetria è riprodotta in "
        "modo abbastanza fedele, nei limiti consentiti dal programma di costruzione degli "
        "scenari, mentre il profilo altimetrico è esatto su tutto il percorso. Il "
        "segnalamento invece è di fantasia, pur seguendo le regole in uso sulla rete; è "
        "presente la ripetizione dei segnali in cabina.",

        "Il treno si sposta piuttosto lentamente.",

        "La corsa è stata immaginata così. Il treno parte alle 16.00 dal raccordo "
        "dell'acciaieria e in pochi minuti raggiunge la stazione di Borgo Morlacena, dove "
        "sosta due minuti: qui le locomotive cambiano banco, il macchinista passa nella "
        "cabina opposta e il convoglio riparte in senso inverso verso Lurnio. A Roncegno - "
        "Bagni di Marter, durante una sosta di due minuti, vengono aggiunti in coda alcuni "
        "carri carichi di pietrisco. Dopo Levico Terme il treno si ferma a Caldonazzo per "
        "l'incrocio con un treno viaggiatori diretto a Borgo; un secondo incrocio è "
        "previsto a Villazzano, dove conviene rispettare l'orario per non ritardare la corsa "
        "opposta. Nei pressi di Pergine è in vigore un rallentamento dovuto a un mezzo "
        "d'opera al lavoro sul binario: non compare nell'ordine di rallentamento, perciò "
        "prestate attenzione ai segnali.",

        "Attenzione: tra Pergine e Lurnio le pendenze sono molto forti; rispettate sempre la "
        "velocità consigliata, o il treno svia.",

        "L'aderenza è nel complesso buona, ma cala nelle gallerie, soprattutto in quelle di "
        "Ponte Alto, che si trovano in una valle stretta e poco soleggiata dove le rotaie "
        "restano umide.",

        "",
        "Renzo Bortolotti",
        "Lurnio ",
        fine_del_file,
    };
}

}  // namespace scenario
