# Cross build for 64-bit Windows with Debian's mingw-w64 toolchain (posix thread model: Qt needs
# std::thread and friends). Used for the project itself and for the libraries scripts/windows-deps
# builds into KORVANI_WINDOWS_DEPS.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_korvani_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_korvani_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_korvani_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_korvani_triple}-windres)
set(CMAKE_AR ${_korvani_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_korvani_triple}-ranlib CACHE FILEPATH "")

# Headers, libraries and CMake packages come only from the mingw sysroot and the cached Windows
# libraries, never from the Linux host's /usr; programs (moc, rcc, uic) from the host.
set(KORVANI_WINDOWS_DEPS "$ENV{KORVANI_WINDOWS_DEPS}" CACHE PATH "Prefix of the Windows libraries")
if(NOT KORVANI_WINDOWS_DEPS)
    set(KORVANI_WINDOWS_DEPS "$ENV{HOME}/.cache/korvani/windows" CACHE PATH "" FORCE)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_korvani_triple} "${KORVANI_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
