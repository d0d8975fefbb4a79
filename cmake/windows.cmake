# What the Windows build takes from the Debian host, since Debian packages no MinGW-w64
# builds of them: header-only libraries seen through a folder that links to them alone
# (never the whole of /usr/include, whose C headers are the host's), and GoogleTest
# built from the source Debian ships with libgtest-dev.
set(host_inclusioni ${CMAKE_BINARY_DIR}/inclusioni-host)
if(NOT IS_SYMLINK ${host_inclusioni}/nlohmann)
    file(MAKE_DIRECTORY ${host_inclusioni})
    file(CREATE_LINK /usr/include/nlohmann ${host_inclusioni}/nlohmann SYMBOLIC)
endif()
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (script/setup does)")
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${host_inclusioni}
                      INTERFACE_INCLUDE_DIRECTORIES ${host_inclusioni})
set(nlohmann_json_FOUND TRUE)

# The HTTP library whole, as its Debian source package has it with Debian's patches
# (script/setup --windows unpacks it): Debian's binary package holds a header that needs
# its Linux library.
set(SCENARIO_HTTPLIB_WINDOWS "${PROJECT_SOURCE_DIR}/.cache/windows/cpp-httplib"
    CACHE PATH "The folder of the whole httplib.h for the Windows build")
if(EXISTS ${SCENARIO_HTTPLIB_WINDOWS}/httplib.h)
    add_library(scenario_httplib INTERFACE)
    target_include_directories(scenario_httplib SYSTEM INTERFACE ${SCENARIO_HTTPLIB_WINDOWS})
    target_link_libraries(scenario_httplib INTERFACE ws2_32)
endif()

set(googletest /usr/src/googletest)
if(EXISTS ${googletest}/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    # Its own warnings are its own: not errors of this build.
    set(opzioni_prima ${CMAKE_CXX_FLAGS})
    add_subdirectory(${googletest} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set(GTest_FOUND TRUE)
else()
    message(STATUS "GoogleTest's source not found (/usr/src/googletest): the tests are not built")
endif()

# Each program runs on a plain Windows with nothing to install: the C++ and threads
# libraries linked in.
add_link_options(-static -static-libgcc -static-libstdc++)
