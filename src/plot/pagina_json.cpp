#include "plot/pagina_json.h"

#include <nlohmann/json.hpp>

namespace scenario::strumenti {
namespace {

using Json = nlohmann::json;

// A number of any kind as the double JSON.parse makes of it: the library reads a
// fraction with strtod (the nearest double, as the script's parser), an integer
// exactly, and an exact integer converts to its nearest double.
ValoreJson valore(const Json& j) {
    ValoreJson v;
    switch (j.type()) {
        case Json::value_t::boolean:
            v.tipo = ValoreJson::booleano;
            v.n = j.get<bool>() ? 1 : 0;
            break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            v.tipo = ValoreJson::numero;
            v.n = j.get<double>();
            break;
        case Json::value_t::string:
            v.tipo = ValoreJson::testo;
            v.s = j.get_ref<const std::string&>();
            break;
        case Json::value_t::array:
            v.tipo = ValoreJson::lista;
            v.v.reserve(j.size());
            for (const Json& e : j) v.v.push_back(valore(e));
            break;
        case Json::value_t::object:
            v.tipo = ValoreJson::oggetto;
            for (const auto& [k, e] : j.items()) v.o.emplace(k, valore(e));
            break;
        case Json::value_t::null:
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    return v;
}

}  // namespace

const ValoreJson& ValoreJson::operator[](const std::string& chiave) const {
    static const ValoreJson vuoto;
    const auto it = o.find(chiave);
    return it == o.end() ? vuoto : it->second;
}

std::optional<ValoreJson> leggi_json(const std::string& json) {
    const Json j = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return valore(j);
}

}  // namespace scenario::strumenti
