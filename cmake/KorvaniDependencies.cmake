# Every dependency comes from the distribution's packages (scripts/install-deps); nothing is
# downloaded at build time. The Windows build finds the libraries that scripts/windows-deps built
# from the distribution's sources, in one prefix (KORVANI_WINDOWS_DEPS, see
# cmake/mingw-w64-x86_64.cmake).
if(WIN32)
    include(KorvaniWindowsDependencies)
    return()
endif()

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Svg Test)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
# Ed25519 for the signatures of setup programs (platform/core/setupsignature).
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(PkgConfig REQUIRED)
pkg_check_modules(simdjson REQUIRED IMPORTED_TARGET simdjson)
# Debian's cpp-httplib is a compiled library whose flags (CPPHTTPLIB_OPENSSL_SUPPORT, ...) change
# its class layouts: every unit that includes it must get them, which the imported target does.
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)

# simdjson's headers are not warning-clean under our flags; treat them as system headers.
get_target_property(_simdjson_includes PkgConfig::simdjson INTERFACE_INCLUDE_DIRECTORIES)
if(_simdjson_includes)
    set_target_properties(PkgConfig::simdjson PROPERTIES
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_simdjson_includes}")
endif()

if(KORVANI_BUILD_TESTS)
    find_package(GTest REQUIRED)
    # Reads back the spreadsheet files the exports write.
    pkg_check_modules(freexl REQUIRED IMPORTED_TARGET freexl)
    # Reads what the X server holds for a window (its name, owner and type).
    pkg_check_modules(x11 REQUIRED IMPORTED_TARGET x11)
endif()

# The embedded web browser of the request and payment pages. Without it those pages show their
# address and open it in the system's browser.
option(KORVANI_WEBENGINE "Embed Qt WebEngine for the web pages the client shows" ON)
if(KORVANI_WEBENGINE)
    find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineWidgets)
endif()
