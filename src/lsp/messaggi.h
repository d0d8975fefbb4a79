#pragma once
// The JSON-RPC 2.0 messages the server sends: answers, errors and notifications.
#include <nlohmann/json.hpp>
#include <string>

namespace scenario::lsp {

// The error codes of JSON-RPC and of the protocol.
namespace codice {
inline constexpr int errore_di_lettura = -32700;     // ParseError
inline constexpr int richiesta_non_valida = -32600;  // InvalidRequest
inline constexpr int metodo_sconosciuto = -32601;    // MethodNotFound
inline constexpr int parametri_non_validi = -32602;  // InvalidParams
inline constexpr int errore_interno = -32603;        // InternalError
inline constexpr int non_inizializzato = -32002;     // ServerNotInitialized
}  // namespace codice

std::string risposta(const nlohmann::json& id, const nlohmann::json& risultato);
std::string errore(const nlohmann::json& id, int codice, const std::string& messaggio);
std::string notifica(const std::string& metodo, const nlohmann::json& parametri);

}  // namespace scenario::lsp
