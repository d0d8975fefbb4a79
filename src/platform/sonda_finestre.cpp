// sonda_finestre: what the window tests ask the system about the windows of a Windows
// desktop, where the screenshot alone cannot tell (Wine's virtual desktop is a single
// X window). Texts in UTF-8, one record a line, fields split by tabs:
//   attendi TITOLO SECONDI    waits for the visible top-level window captioned TITOLO and
//                             prints "finestra", its caption and its client area, then for
//                             each visible child its class, text and rectangle (screen pixels)
//   nascosta PROGRAMMA ARG... runs PROGRAMMA on a window station of its own that nobody
//                             sees, as a service runs, and ends with its status; 124 when
//                             it has not ended within 60 seconds (it waited for a box)
#include <windows.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = static_cast<int>(w.size());
    const int l = WideCharToMultiByte(CP_UTF8, 0, w.data(), n, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(l), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), n, s.data(), l, nullptr, nullptr);
    return s;
}

std::wstring testo_di(HWND h) {
    std::wstring t(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
    t.resize(static_cast<size_t>(GetWindowTextW(h, t.data(), static_cast<int>(t.size()))));
    return t;
}

void stampa(const std::string& tipo, HWND h, RECT r) {
    std::cout << tipo << '\t' << utf8(testo_di(h)) << '\t' << r.left << '\t' << r.top << '\t'
              << r.right - r.left << '\t' << r.bottom - r.top << '\n';
}

// The visible ones only: the box of the system keeps an icon's place hidden.
BOOL CALLBACK stampa_figlio(HWND h, LPARAM) {
    if (!IsWindowVisible(h)) return TRUE;
    wchar_t classe[256] = {};
    GetClassNameW(h, classe, 256);
    RECT r{};
    GetWindowRect(h, &r);
    stampa(utf8(classe), h, r);
    return TRUE;
}

struct Ricerca {
    std::wstring titolo;
    HWND trovata = nullptr;
};

BOOL CALLBACK confronta(HWND h, LPARAM l) {
    auto* r = reinterpret_cast<Ricerca*>(l);
    if (IsWindowVisible(h) && testo_di(h) == r->titolo) r->trovata = h;
    return r->trovata == nullptr;
}

int attendi(const std::wstring& titolo, double secondi) {
    Ricerca r{titolo};
    for (DWORD inizio = GetTickCount(); r.trovata == nullptr; Sleep(50)) {
        EnumWindows(confronta, reinterpret_cast<LPARAM>(&r));
        if (r.trovata == nullptr && GetTickCount() - inizio > secondi * 1000) return 1;
    }
    RECT c{};
    GetClientRect(r.trovata, &c);
    MapWindowPoints(r.trovata, nullptr, reinterpret_cast<POINT*>(&c), 2);
    stampa("finestra", r.trovata, c);
    EnumChildWindows(r.trovata, stampa_figlio, 0);
    return 0;
}

// The command line of the program and its arguments, each quoted.
std::wstring riga_di(const std::vector<std::wstring>& argomenti) {
    std::wstring riga;
    for (const auto& a : argomenti) riga += (riga.empty() ? L"\"" : L" \"") + a + L"\"";
    return riga;
}

int nascosta(const std::vector<std::wstring>& argomenti) {
    HWINSTA stazione = CreateWindowStationW(nullptr, 0, WINSTA_ALL_ACCESS, nullptr);
    if (stazione == nullptr) return 125;
    wchar_t nome[256] = {};
    DWORD n = 0;
    GetUserObjectInformationW(stazione, UOI_NAME, nome, sizeof nome, &n);
    // A station needs a desktop for its processes: made while the station is this
    // process's own.
    HWINSTA propria = GetProcessWindowStation();
    SetProcessWindowStation(stazione);
    HDESK desktop = CreateDesktopW(L"Default", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    SetProcessWindowStation(propria);
    if (desktop == nullptr) return 125;
    std::wstring posto = std::wstring(nome) + L"\\Default";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.lpDesktop = posto.data();
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    std::wstring riga = riga_di(argomenti);
    if (!CreateProcessW(nullptr, riga.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
        return 126;
    DWORD stato = 124;
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &stato);
    else
        TerminateProcess(pi.hProcess, 124);
    return static_cast<int>(stato);
}

}  // namespace

int main() {
    int n = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &n);
    const std::vector<std::wstring> a(argv, argv + n);
    if (n == 4 && a[1] == L"attendi") return attendi(a[2], std::stod(a[3]));
    if (n >= 3 && a[1] == L"nascosta") return nascosta({a.begin() + 2, a.end()});
    std::cerr << "uso: sonda_finestre attendi TITOLO SECONDI | nascosta PROGRAMMA ARG...\n";
    return 64;
}
