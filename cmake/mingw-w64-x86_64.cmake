# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64).
# The posix variant of the compiler: its threads are the C++ library's std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplo x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplo}-g++-posix)
set(CMAKE_RC_COMPILER ${triplo}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triplo})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Tests and test discovery run the programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
