#pragma once
// Windows only: this test program started again on one of its own tests, a child process
// of the test's own that the test watches, holds or kills itself at the moment it
// chooses (Windows has no fork). Figlio (processo.h) waits and captures; this does not.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace scenario::prova {

// The tests `filtro` names (disabled ones too), with `ambiente` added to the environment
// the child inherits, not waited for. The process's handle is the caller's to close;
// null when it did not start.
inline PROCESS_INFORMATION avvia_se_stesso(
    const std::wstring& filtro,
    const std::vector<std::pair<std::wstring, std::wstring>>& ambiente) {
    std::wstring programma(32768, L'\0');
    programma.resize(GetModuleFileNameW(nullptr, programma.data(), 32768));
    std::wstring riga =
        L"\"" + programma + L"\" --gtest_also_run_disabled_tests --gtest_filter=" + filtro;
    for (const auto& [nome, valore] : ambiente)
        SetEnvironmentVariableW(nome.c_str(), valore.c_str());
    STARTUPINFOW avvio{};
    avvio.cb = sizeof avvio;
    PROCESS_INFORMATION p{};
    if (!CreateProcessW(programma.c_str(), riga.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &avvio, &p))
        p = {};
    for (const auto& [nome, valore] : ambiente) SetEnvironmentVariableW(nome.c_str(), nullptr);
    if (p.hThread) CloseHandle(p.hThread);
    p.hThread = nullptr;
    return p;
}

}  // namespace scenario::prova
