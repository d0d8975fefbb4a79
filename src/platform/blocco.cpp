#include "platform/blocco.h"

namespace scenario {

namespace {

std::filesystem::path file_blocco(const std::filesystem::path& cartella) {
    return (cartella.empty() ? std::filesystem::path(".") : cartella) / nome_file_blocco;
}

}  // namespace

std::optional<BloccoCartella> BloccoCartella::prendi(const std::filesystem::path& cartella,
                                                     bool attendi,
                                                     const std::function<void()>& in_attesa) {
    const auto file = file_blocco(cartella);
    Disco::Presa presa = disco().blocca(file, attendi, in_attesa);
    if (presa.occupato) return std::nullopt;
    return BloccoCartella(file, std::move(presa.blocco));
}

BloccoCartella BloccoCartella::attendi(const std::filesystem::path& cartella,
                                       const std::function<void()>& in_attesa) {
    return std::move(*prendi(cartella, true, in_attesa));
}

std::optional<BloccoCartella> BloccoCartella::se_libero(const std::filesystem::path& cartella) {
    return prendi(cartella, false, {});
}

}  // namespace scenario
