# The source folders are libraries whose dependencies point down only: the platform libraries at
# the bottom (platform/core, then platform/remote and platform/widgets), then server, then common,
# then ui (the program's look and its shared widgets), then the subject folders catalogue, orders
# and promotion, then signin (its customer selection opens the balances window of orders), then
# app; the stand-in server (appserver) sits on platform/core and server. No target sees the source
# root. Each folder is reached through a directory of its own that holds just a link named after
# it, so "platform/core/x.h" resolves for every target that links the core library and "app/x.h"
# for none but app's own: an include of a higher folder, or of a platform library a target does
# not link, does not compile.
function(korvani_expose_folder target)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" stageName "${folder}")
    set(stage "${PROJECT_BINARY_DIR}/include/${stageName}")
    if(NOT EXISTS "${stage}/${folder}")
        get_filename_component(parent "${stage}/${folder}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${stage}/${folder}" SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC "${stage}")
endfunction()
