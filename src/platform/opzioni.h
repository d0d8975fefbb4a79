#pragma once
// The one command-line parser of the programs, on the host's getopt_long: long options
// (with a one-letter form where given), each with or without a value, anywhere among
// the operands; "--" ends the options. A long option may also be given by an
// unambiguous prefix, as getopt_long allows.
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace scenario {

struct Opzione {
    std::string nome;  // without the leading "--"
    bool con_valore = false;
    char breve = 0;  // one-letter form, 0 for none
};

struct RigaComando {
    std::vector<std::pair<std::string, std::string>>
        opzioni;  // in command-line order, value "" when none
    std::vector<std::string> operandi;

    bool ha(const std::string& nome) const;
    // The value of the last occurrence of `nome`, or `altrimenti`.
    std::string valore(const std::string& nome, const std::string& altrimenti = "") const;
};

// What is wrong with a command line: the text for the usage message.
struct ErroreRiga {
    std::string perche;
};

// Parses `argomenti` (without the program's name) against `opzioni`.
std::variant<RigaComando, ErroreRiga> analizza_opzioni(const std::vector<std::string>& argomenti,
                                                       const std::vector<Opzione>& opzioni);

}  // namespace scenario
