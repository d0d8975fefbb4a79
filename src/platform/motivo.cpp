/*
 * Maps an errno value passed by the caller to a fixed Italian phrase, without reading errno itself
 * or keeping state. The Windows translation also ends here for codes that have an errno
 * counterpart, so rewording a phrase changes it on both hosts.
 */
#include "platform/motivo.h"

#include <cerrno>
#include <cstring>

namespace scenario {

std::string motivo_di_errno(int e) {
    // With no default, an unlisted value leaves the switch for the numbered fallback below. Two
    // labels with the same value on a host would not compile.
    switch (e) {
        case ENOENT:
            return "file o cartella inesistente";
        case EACCES:
            return "permesso negato";
        case EPERM:
            return "operazione non permessa";
        case EISDIR:
            return "e' una cartella";
        case ENOTDIR:
            return "una parte del percorso non e' una cartella";
        case ENOSPC:
            return "spazio esaurito sul dispositivo";
#ifdef EDQUOT  // not on Windows
        case EDQUOT:
            return "quota del disco superata";
#endif
        case EROFS:
            return "file system di sola lettura";
        case EEXIST:
            return "esiste gia'";
        case ENAMETOOLONG:
            return "nome troppo lungo";
        case ELOOP:
            return "troppi collegamenti simbolici";
        case EIO:
            return "errore di ingresso/uscita";
        case EMFILE:
            return "troppi file aperti dal programma";
        case ENFILE:
            return "troppi file aperti nel sistema";
        case EBUSY:
            return "dispositivo o risorsa occupati";
        case EXDEV:
            return "collegamento fra file system diversi";
        case ENOTEMPTY:
            return "cartella non vuota";
        case EFBIG:
            return "file troppo grande";
        case EINVAL:
            return "argomento non valido";
        case ETXTBSY:
            return "file eseguibile in uso";
    }
    // Also reached by 0. The concatenation copies strerror's text at once, before a later call can
    // overwrite it.
    return "errore di sistema " + std::to_string(e) + " (" + std::strerror(e) + ")";
}

}  // namespace scenario
