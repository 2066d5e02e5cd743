# The libraries of the Windows build, from the prefix scripts/windows-deps fills. The targets
# have the names the Linux build gets from its packages, so the folders link the same way.
if(NOT KORVANI_WINDOWS_DEPS OR NOT EXISTS "${KORVANI_WINDOWS_DEPS}")
    message(FATAL_ERROR "No Windows libraries at '${KORVANI_WINDOWS_DEPS}': run scripts/windows-deps")
endif()

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets)
# Qt SVG draws the artwork. Without it (its source could not be fetched) the artwork is drawn
# from PNG renditions the build makes of the drawings (resources/CMakeLists.txt).
find_package(Qt6Svg 6.4 QUIET)
if(NOT TARGET Qt6::Svg)
    message(STATUS "Qt SVG is not in ${KORVANI_WINDOWS_DEPS}: the artwork is drawn from PNG renditions")
    set(KORVANI_ARTWORK_PNG ON)
    add_library(Qt6::Svg INTERFACE IMPORTED)
    target_compile_definitions(Qt6::Svg INTERFACE KORVANI_ARTWORK_PNG)
endif()
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)

# simdjson: one header and one source file, compiled here.
add_library(korvani_simdjson STATIC "${KORVANI_WINDOWS_DEPS}/src/simdjson/simdjson.cpp")
target_include_directories(korvani_simdjson SYSTEM PUBLIC "${KORVANI_WINDOWS_DEPS}/include")
add_library(PkgConfig::simdjson INTERFACE IMPORTED)
target_link_libraries(PkgConfig::simdjson INTERFACE korvani_simdjson)

# cpp-httplib as a header only, without TLS or compression: the stand-in server speaks plain
# HTTP on loopback.
add_library(PkgConfig::httplib INTERFACE IMPORTED)
target_include_directories(PkgConfig::httplib SYSTEM INTERFACE
    "${KORVANI_WINDOWS_DEPS}/include/httplib")
target_link_libraries(PkgConfig::httplib INTERFACE ws2_32)

# The embedded browser is not built for this toolchain: the web pages open in the system's
# browser.
set(KORVANI_WEBENGINE OFF CACHE BOOL "Embed Qt WebEngine for the web pages the client shows" FORCE)

# The small test program of the Windows-only code, run under Wine (scripts/test-windows).
option(KORVANI_WINDOWS_TESTS "Build the test program of the Windows-only code" ON)

