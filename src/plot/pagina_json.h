#pragma once
// The page's data read back as the page's script reads it (JSON.parse): the first picture
// is drawn from the very values the script draws from.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scenario::strumenti {

struct ValoreJson {
    enum Tipo { nullo, booleano, numero, testo, lista, oggetto } tipo = nullo;
    double n = 0;  // also a boolean's 0 or 1
    std::string s;
    std::vector<ValoreJson> v;
    std::map<std::string, ValoreJson> o;
    const ValoreJson& operator[](const std::string& chiave) const;  // null where absent
};

// The value of `json`, or nothing where it is not JSON the program writes.
std::optional<ValoreJson> leggi_json(const std::string& json);

}  // namespace scenario::strumenti
