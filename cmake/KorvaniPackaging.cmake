# What `cmake --install` puts where, and the two Debian packages CPack makes of it (scripts/package):
# `korvani`, the program with its desktop entry, icons and metadata, and `korvani-sunucu`, the
# stand-in server with its systemd service. Artwork and the style sheet are compiled into the
# program, so it finds them wherever it is installed.
include(GNUInstallDirs)

install(TARGETS korvani RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT korvani)
install(TARGETS korvani-sunucu
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sunucu)

if(NOT UNIX)
    return()
endif()

set(_app_id com.korvani.B2B)
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${_packaging}/${_app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT korvani)
install(FILES ${_packaging}/${_app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT korvani)
install(FILES ${PROJECT_SOURCE_DIR}/resources/artwork/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${_app_id}.svg COMPONENT korvani)
foreach(_size 16 24 32 48 64 128 256)
    install(FILES ${_packaging}/icons/${_size}x${_size}/${_app_id}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
            COMPONENT korvani)
endforeach()
# Units belong under /lib while Debian 12 has not finished moving them to /usr/lib.
install(FILES ${_packaging}/korvani-sunucu/korvani-sunucu.service
        DESTINATION /lib/systemd/system COMPONENT sunucu)

# Manual pages and changelogs go compressed, as Debian wants them; the copyright is the licence.
set(_generated ${PROJECT_BINARY_DIR}/packaging)
function(korvani_gzip source gz)
    add_custom_command(OUTPUT ${gz} COMMAND gzip -9n -c ${source} > ${gz} DEPENDS ${source} VERBATIM)
    set_property(GLOBAL APPEND PROPERTY KORVANI_COMPRESSED ${gz})
endfunction()

foreach(_component korvani sunucu)
    set(_package korvani)
    set(_manual ${_packaging}/korvani.1)
    if(_component STREQUAL "sunucu")
        set(_package korvani-sunucu)
        set(_manual ${_packaging}/korvani-sunucu/korvani-sunucu.1)
    endif()
    get_filename_component(_manual_name ${_manual} NAME)
    korvani_gzip(${_manual} ${_generated}/${_manual_name}.gz)
    install(FILES ${_generated}/${_manual_name}.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${_component})

    file(WRITE ${_generated}/${_package}/changelog
        "${_package} (${PROJECT_VERSION}) stable; urgency=medium\n\n"
        "  * First packaged release.\n\n"
        " -- Korvani B2B developers <b2b@example.com>  Sun, 13 Dec 2026 12:00:00 +0300\n")
    korvani_gzip(${_generated}/${_package}/changelog ${_generated}/${_package}/changelog.gz)
    set(_docs ${CMAKE_INSTALL_DATAROOTDIR}/doc/${_package})
    install(FILES ${_generated}/${_package}/changelog.gz DESTINATION ${_docs}
            COMPONENT ${_component})
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${_docs} RENAME copyright
            COMPONENT ${_component})
endforeach()
get_property(_compressed GLOBAL PROPERTY KORVANI_COMPRESSED)
add_custom_target(korvani_packaging_files ALL DEPENDS ${_compressed})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvani)
set(CPACK_PACKAGE_VENDOR "Korvani B2B developers")
set(CPACK_PACKAGE_CONTACT "Korvani B2B developers <b2b@example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL korvani sunucu)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_KORVANI_PACKAGE_NAME korvani)
set(CPACK_DEBIAN_KORVANI_PACKAGE_SECTION misc)
# The Turkish texts of the toolkit's own dialogs and menus. (The GIF, JPEG and SVG plugins come
# with the Qt libraries the program links.)
set(CPACK_DEBIAN_KORVANI_PACKAGE_RECOMMENDS "qt6-translations-l10n")
string(CONCAT CPACK_COMPONENT_KORVANI_DESCRIPTION
    "spare parts ordering for dealers and sales representatives\n"
    "The ordering program of an automotive spare-parts distributor. Dealers\n"
    "search the parts catalogue with their own prices, discounts, campaigns\n"
    "and availability, fill a basket on the application server and send\n"
    "orders; they follow previous orders, open balances and their account\n"
    "statement. Sales representatives pick the customer they work for.")

set(CPACK_DEBIAN_SUNUCU_PACKAGE_NAME korvani-sunucu)
set(CPACK_DEBIAN_SUNUCU_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SUNUCU_PACKAGE_DEPENDS "adduser, init-system-helpers (>= 1.52)")
set(CPACK_DEBIAN_SUNUCU_PACKAGE_CONTROL_EXTRA
    ${_packaging}/korvani-sunucu/postinst
    ${_packaging}/korvani-sunucu/prerm
    ${_packaging}/korvani-sunucu/postrm)
set(CPACK_DEBIAN_SUNUCU_PACKAGE_CONTROL_STRICT_PERMISSION ON)
string(CONCAT CPACK_COMPONENT_SUNUCU_DESCRIPTION
    "stand-in application server for the Korvani B2B ordering program\n"
    "Answers the remote method calls of the ordering program over HTTP from\n"
    "an SQLite database and serves the distributor's web pages. A systemd\n"
    "service runs it under its own user on a demo database in\n"
    "/var/lib/korvani-sunucu, at 127.0.0.1:9090.")

include(CPack)
