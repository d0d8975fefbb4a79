// Child processes on Windows: CreateProcessW with its standard input a pipe and its
// output and error in files, WaitForSingleObject for its end.
#include <windows.h>
// After windows.h, which it needs.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/percorso.h"
#include "platform/utf16_windows.h"
#include "prova/processo.h"

namespace scenario::prova {

namespace fs = std::filesystem;

namespace {

std::runtime_error errore_di(const std::string& chiamata) {
    return std::runtime_error(chiamata + ": errore di sistema " + std::to_string(GetLastError()));
}

HANDLE maniglia(void* h) {
    return static_cast<HANDLE>(h);
}

// One argument as the child's command-line parser reads it back (CommandLineToArgvW
// and the C runtime alike): quoted when it holds a blank or a quote or is empty, a
// quote escaped by a backslash, and the backslashes before a quote doubled.
std::wstring argomento_quotato(const std::wstring& a) {
    if (!a.empty() && a.find_first_of(L" \t\n\v\"") == std::wstring::npos) return a;
    std::wstring q = L"\"";
    size_t barre = 0;
    for (const wchar_t c : a) {
        if (c == L'\\') {
            ++barre;
            continue;
        }
        q.append(c == L'"' ? 2 * barre + 1 : barre, L'\\');
        q.push_back(c);
        barre = 0;
    }
    q.append(2 * barre, L'\\');
    q.push_back(L'"');
    return q;
}

std::wstring riga_di_comando(const std::vector<std::string>& argomenti) {
    std::wstring riga;
    for (const auto& a : argomenti) {
        if (!riga.empty()) riga.push_back(L' ');
        riga += argomento_quotato(utf16(a));
    }
    return riga;
}

// The program the first argument names; a name without its ".exe" is given it, as a
// test names the programs the same on every host.
fs::path programma(const std::string& primo) {
    fs::path p = percorso_utf8(primo);
    if (!p.has_extension() && !fs::exists(p)) p += L".exe";
    return p;
}

// This process's environment but for DISPLAY, which the child gets as `display` says.
std::vector<wchar_t> ambiente(const std::optional<std::string>& display) {
    std::vector<wchar_t> blocco;
    wchar_t* tutto = GetEnvironmentStringsW();
    for (const wchar_t* v = tutto; *v; v += wcslen(v) + 1) {
        if (_wcsnicmp(v, L"DISPLAY=", 8) == 0) continue;
        blocco.insert(blocco.end(), v, v + wcslen(v) + 1);
    }
    FreeEnvironmentStringsW(tutto);
    if (display) {
        const std::wstring d = L"DISPLAY=" + utf16(*display);
        blocco.insert(blocco.end(), d.c_str(), d.c_str() + d.size() + 1);
    }
    blocco.push_back(L'\0');
    return blocco;
}

// An empty file of its own under the temporary folder, for one captured stream.
fs::path file_di_cattura() {
    wchar_t nome[MAX_PATH];
    if (GetTempFileNameW(fs::temp_directory_path().c_str(), L"sce", 0, nome) == 0)
        throw errore_di("GetTempFileNameW");
    return nome;
}

// `file` open for writing, shared with every reader, inheritable or not as asked.
HANDLE apri_cattura(const fs::path& file, bool ereditabile) {
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, ereditabile};
    const HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &sa,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw errore_di("CreateFileW " + utf8_del_percorso(file));
    return h;
}

}  // namespace

fs::path cartella_programmi() {
    std::wstring nome(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
        if (n == 0) throw errore_di("GetModuleFileNameW");
        if (n < nome.size()) {
            nome.resize(n);
            return fs::path(nome).parent_path();
        }
        nome.resize(nome.size() * 2);
    }
}

Figlio::Figlio(const std::vector<std::string>& argomenti, const std::optional<std::string>& display,
               const fs::path& cartella, const std::optional<fs::path>& ingresso) {
    if (argomenti.empty()) throw std::invalid_argument("Figlio: nessun programma");
    errori_ = file_di_cattura();
    uscita_ = file_di_cattura();
    // Its standard input: a pipe whose write end the child does not inherit, so that it
    // sees the end of the input when this object goes.
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    HANDLE lettura = nullptr, scrittura = nullptr;
    if (!CreatePipe(&lettura, &scrittura, &sa, 0)) throw errore_di("CreatePipe");
    SetHandleInformation(scrittura, HANDLE_FLAG_INHERIT, 0);
    ingresso_ = scrittura;
    if (ingresso) {
        // The file in the place of the pipe, whose end the child then never reads.
        CloseHandle(lettura);
        lettura = CreateFileW(ingresso->c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &sa,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (lettura == INVALID_HANDLE_VALUE)
            throw errore_di("CreateFileW " + utf8_del_percorso(*ingresso));
    }
    const HANDLE errori = apri_cattura(errori_, true);
    const HANDLE uscita = apri_cattura(uscita_, true);

    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = lettura;
    si.hStdOutput = uscita;
    si.hStdError = errori;
    PROCESS_INFORMATION pi{};
    const std::wstring applicazione = programma(argomenti[0]).wstring();
    std::wstring riga = riga_di_comando(argomenti);
    std::vector<wchar_t> env = ambiente(display);
    const std::wstring dir = cartella.wstring();
    // The child shares this process's console, as a forked child its terminal: a console
    // of its own (CREATE_NO_WINDOW) is, under Wine, a host process that outlives a killed
    // child and keeps the test's own output open.
    BOOL avviato = FALSE;
    DWORD errore = 0;
    // Wine refuses a start now and then with an internal error while a process of the
    // same program that a test has just killed is still being taken down: tried again.
    for (int tentativo = 0; tentativo < 20; ++tentativo) {
        avviato = CreateProcessW(applicazione.c_str(), riga.data(), nullptr, nullptr, TRUE,
                                 CREATE_UNICODE_ENVIRONMENT, env.data(), dir.c_str(), &si, &pi);
        errore = GetLastError();
        if (avviato || errore != ERROR_INTERNAL_ERROR) break;
        Sleep(50);
    }
    CloseHandle(lettura);
    CloseHandle(errori);
    CloseHandle(uscita);
    if (!avviato) {
        // As exec's failure in a forked child: status 127 and the reason on its stderr.
        stato_ = 127;
        const std::string motivo = "CreateProcessW " + utf8_del_percorso(applicazione) +
                                   ": errore di sistema " + std::to_string(errore) + "\n";
        std::ofstream(errori_, std::ios::binary) << motivo;
        return;
    }
    CloseHandle(pi.hThread);
    processo_ = pi.hProcess;
    pid_ = static_cast<pid_t>(pi.dwProcessId);
}

namespace {

// The standard streams of this process sent to two files for as long as it lives, both
// the system's handles (what the programs' own output writes through) and the C
// runtime's descriptors.
class Deviazione {
public:
    Deviazione(const fs::path& errori, const fs::path& uscita) {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        devia(STD_ERROR_HANDLE, 2, errori, 0);
        devia(STD_OUTPUT_HANDLE, 1, uscita, 1);
    }
    ~Deviazione() {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        for (int i = 0; i < 2; ++i) {
            const int fd = i == 0 ? 2 : 1;
            SetStdHandle(i == 0 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE, prima_[i]);
            _dup2(copia_[i], fd);
            _close(copia_[i]);
            CloseHandle(file_[i]);
        }
    }
    Deviazione(const Deviazione&) = delete;
    Deviazione& operator=(const Deviazione&) = delete;

private:
    void devia(DWORD quale, int fd, const fs::path& file, int i) {
        file_[i] = apri_cattura(file, false);
        prima_[i] = GetStdHandle(quale);
        SetStdHandle(quale, file_[i]);
        copia_[i] = _dup(fd);
        const int nuovo = _wopen(file.c_str(), _O_WRONLY | _O_BINARY);
        _dup2(nuovo, fd);
        _close(nuovo);
    }

    HANDLE file_[2] = {};
    HANDLE prima_[2] = {};
    int copia_[2] = {-1, -1};
};

}  // namespace

Figlio::Figlio(const std::function<int()>& corpo, const fs::path& cartella) {
    errori_ = file_di_cattura();
    uscita_ = file_di_cattura();
    const fs::path prima = fs::current_path();
    fs::current_path(cartella);
    {
        Deviazione d(errori_, uscita_);
        stato_ = corpo();
    }
    fs::current_path(prima);
}

Figlio::~Figlio() {
    if (processo_) {
        if (!stato_) {
            TerminateProcess(maniglia(processo_), stato_ucciso);
            WaitForSingleObject(maniglia(processo_), INFINITE);
        }
        CloseHandle(maniglia(processo_));
    }
    if (ingresso_) CloseHandle(maniglia(ingresso_));
    std::error_code ec;
    fs::remove(errori_, ec);
    fs::remove(uscita_, ec);
}

void Figlio::uccidi() {
    if (processo_ && !stato_) TerminateProcess(maniglia(processo_), stato_ucciso);
}

std::optional<int> Figlio::attendi(std::chrono::milliseconds limite) {
    if (stato_ || !processo_) return stato_;
    const auto ms = std::min<std::chrono::milliseconds::rep>(limite.count(), INFINITE - 1);
    if (WaitForSingleObject(maniglia(processo_), static_cast<DWORD>(ms)) == WAIT_OBJECT_0) {
        DWORD codice = 0;
        if (!GetExitCodeProcess(maniglia(processo_), &codice))
            throw errore_di("GetExitCodeProcess");
        stato_ = static_cast<int>(codice);
    }
    return stato_;
}

Esito rieseguito_su(const std::string& prova,
                    const std::vector<std::pair<std::string, std::string>>& ambiente,
                    const fs::path& cartella, const std::vector<std::string>& argomenti) {
    std::wstring questo(32768, L'\0');
    questo.resize(GetModuleFileNameW(nullptr, questo.data(), static_cast<DWORD>(questo.size())));
    auto tutto = ambiente;
    tutto.emplace_back("GTEST_FILTER", prova);
    tutto.emplace_back("GTEST_ALSO_RUN_DISABLED_TESTS", "1");
    // The child's environment is this one's when it starts (ambiente above reads it):
    // the variables are set for that moment only, the tests running one at a time.
    for (const auto& [nome, valore] : tutto)
        SetEnvironmentVariableW(utf16(nome).c_str(), utf16(valore).c_str());
    std::vector<std::string> riga = {utf8_del_percorso(questo)};
    riga.insert(riga.end(), argomenti.begin(), argomenti.end());
    Figlio f(riga, std::nullopt, cartella);
    for (const auto& [nome, valore] : tutto) SetEnvironmentVariableW(utf16(nome).c_str(), nullptr);
    Esito e;
    e.stato = f.attendi(std::chrono::hours(1)).value_or(-1);
    e.errori = f.errori();
    e.uscita = f.uscita();
    return e;
}

}  // namespace scenario::prova
