#include "platform/motivo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace scenario {
namespace {

// A value with no text of its own still says which it is.
TEST(Motivo, AnErrnoWithoutItsOwnTextGivesItsNumber) {
    EXPECT_EQ(motivo_di_errno(ENOENT), "file o cartella inesistente");
    EXPECT_EQ(motivo_di_errno(EDOM).rfind("errore di sistema " + std::to_string(EDOM) + " (", 0),
              0u);
}

#ifdef _WIN32
// A Windows code of the same meaning as an errno value reads as that value does, so that a
// message says the same on both hosts.
TEST(Motivo, WindowsCodesReadAsTheErrnoOfTheSameMeaning) {
    const struct {
        DWORD codice;
        int e;
    } casi[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT},   {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},    {ERROR_DISK_FULL, ENOSPC},
        {ERROR_HANDLE_DISK_FULL, ENOSPC}, {ERROR_ALREADY_EXISTS, EEXIST},
        {ERROR_FILE_EXISTS, EEXIST},      {ERROR_DIRECTORY, ENOTDIR},
        {ERROR_WRITE_PROTECT, EROFS},     {ERROR_CRC, EIO},
        {ERROR_DIR_NOT_EMPTY, ENOTEMPTY}, {ERROR_NOT_SAME_DEVICE, EXDEV},
    };
    for (const auto& c : casi)
        EXPECT_EQ(motivo_di_errore_windows(c.codice), motivo_di_errno(c.e)) << c.codice;
    EXPECT_EQ(motivo_di_errore_windows(ERROR_SHARING_VIOLATION),
              "file in uso da un altro programma");
    EXPECT_EQ(motivo_di_errore_windows(ERROR_BAD_EXE_FORMAT).rfind("errore di sistema 193", 0), 0u);
}
#endif

}  // namespace
}  // namespace scenario
