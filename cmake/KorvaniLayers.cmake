# The source folders are libraries whose dependencies point down only: platform at the bottom,
# then server, then common, then the subject folders catalogue, orders and promotion, then signin
# (its customer selection opens the balances window of orders), then app; the stand-in server
# (appserver) sits on platform and server. No target sees the source root. Each folder is
# reached through a directory of its own that holds just a link named after it, so "platform/x.h"
# resolves for every target that links a platform library and "app/x.h" for none but app's own:
# an include of a higher folder does not compile.
function(korvani_expose_folder target)
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(stage "${PROJECT_BINARY_DIR}/include/${folder}")
    if(NOT EXISTS "${stage}/${folder}")
        file(MAKE_DIRECTORY "${stage}")
        file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${stage}/${folder}" SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC "${stage}")
endfunction()
