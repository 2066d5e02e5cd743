# One interface target that every target links: the language level, warnings and the Qt
# strictness macros live here so that a new target cannot forget them.
add_library(korvani_options INTERFACE)

target_compile_features(korvani_options INTERFACE cxx_std_20)
target_compile_options(korvani_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough)
if(KORVANI_WERROR)
    target_compile_options(korvani_options INTERFACE -Werror)
endif()

target_compile_definitions(korvani_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_KEYWORDS
    QT_USE_QSTRINGBUILDER
    QT_STRICT_ITERATORS
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)

if(KORVANI_SANITIZE)
    target_compile_options(korvani_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(korvani_options INTERFACE -fsanitize=address,undefined)
endif()

# The thread sanitizer cannot share a build with the address sanitizer.
if(KORVANI_TSAN)
    if(KORVANI_SANITIZE)
        message(FATAL_ERROR "KORVANI_TSAN and KORVANI_SANITIZE cannot be used together")
    endif()
    target_compile_options(korvani_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(korvani_options INTERFACE -fsanitize=thread)
endif()
