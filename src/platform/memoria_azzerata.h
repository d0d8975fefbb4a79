#pragma once
// Zeroed memory from the system for the large tables of a run. A table of a megabyte or
// more is mapped on its own, aligned to 2 MiB and offered to the host's large pages: the
// 20 MB profile of the longest line is then a dozen page faults instead of five thousand,
// and on a virtual machine each small fault costs microseconds of the run's time. Smaller
// blocks, builds with AddressSanitizer (which must see every heap block) and Windows
// (whose heap takes a large block from VirtualAlloc, zeroed, on its own) use calloc.
#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace scenario {

namespace memoria {

inline constexpr size_t pagina_grande = size_t{2} << 20;
// Below this a block shares its pages with others: mapping it alone would waste memory.
inline constexpr size_t soglia_mappatura = size_t{1} << 20;

#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool mappa_da_sola = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool mappa_da_sola = false;
#else
inline constexpr bool mappa_da_sola = true;
#endif
#else
inline constexpr bool mappa_da_sola = true;
#endif

inline bool mappato(size_t byte) {
    return mappa_da_sola && byte >= soglia_mappatura;
}

#ifndef _WIN32

// A tail of at least a quarter of a large page gets a whole one: clearing the rest of
// it costs less than the small faults of the tail. A shorter tail stays in small pages.
inline size_t byte_mappati(size_t byte) {
    const size_t pagina = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t coda = byte % pagina_grande;
    const size_t arrotonda = coda >= pagina_grande / 4 ? pagina_grande : pagina;
    return (byte + arrotonda - 1) / arrotonda * arrotonda;
}

#endif

}  // namespace memoria

// `byte` zero bytes; throws std::bad_alloc. Freed only by libera_azzerata with the same size.
inline void* alloca_azzerata(size_t byte) {
    using namespace memoria;
    if (!mappato(byte)) {
        if (void* p = std::calloc(byte, 1)) return p;
        throw std::bad_alloc();
    }
#ifdef _WIN32
    throw std::bad_alloc();  // never: nothing is mapped alone here
#else
    const size_t n = byte_mappati(byte);
    void* grezzo = ::mmap(nullptr, n + pagina_grande, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grezzo == MAP_FAILED) throw std::bad_alloc();
    // The slack before and after the aligned region goes back to the system at once.
    const uintptr_t da = reinterpret_cast<uintptr_t>(grezzo);
    const uintptr_t inizio = (da + pagina_grande - 1) & ~(uintptr_t{pagina_grande} - 1);
    const size_t prima = inizio - da;
    if (prima > 0) ::munmap(grezzo, prima);
    if (pagina_grande - prima > 0)
        ::munmap(reinterpret_cast<void*>(inizio + n), pagina_grande - prima);
    void* p = reinterpret_cast<void*>(inizio);
#if defined(MADV_HUGEPAGE)
    ::madvise(p, n, MADV_HUGEPAGE);  // a hint: a host that refuses it gives small pages
#endif
    return p;
#endif
}

inline void libera_azzerata(void* p, [[maybe_unused]] size_t byte) {
    if (!p) return;
#ifndef _WIN32
    if (memoria::mappato(byte)) {
        ::munmap(p, memoria::byte_mappati(byte));
        return;
    }
#else
    (void)byte;  // the heap knows each block's size
#endif
    std::free(p);
}

}  // namespace scenario
