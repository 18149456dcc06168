# The browser build (emscripten): the libraries that tools/web-deps.sh built from Debian's
# sources, in LOGLARK_WEB_DEPS, stand in for the system's; the game's workers are web workers.
set(LOGLARK_WEB_DEPS "" CACHE PATH "The prefix tools/web-deps.sh installed the browser's libraries into")
if(NOT EXISTS "${LOGLARK_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "LOGLARK_WEB_DEPS (${LOGLARK_WEB_DEPS}) holds no libraries: run tools/web-deps.sh (make web does)")
endif()

# Tail calls: the routines' coroutines hand over to each other with them (every current browser
# has them).
add_compile_options(-pthread -fwasm-exceptions -mtail-call)
add_link_options(-pthread -fwasm-exceptions -mtail-call)
# Our <coroutine>, over libc++'s Coroutines TS names; clang calls those deprecated.
include_directories(BEFORE "${PROJECT_SOURCE_DIR}/web/include")
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(loglark_web_library name)
    cmake_parse_arguments(L "" "" "INCLUDES;LIBS" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(includes)
    foreach(dir ${L_INCLUDES})
        list(APPEND includes "${LOGLARK_WEB_DEPS}/include/${dir}")
    endforeach()
    set(libs)
    foreach(lib ${L_LIBS})
        list(APPEND libs "${LOGLARK_WEB_DEPS}/lib/${lib}")
    endforeach()
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

loglark_web_library(SQLite::SQLite3 INCLUDES . LIBS libsqlite3.a)
loglark_web_library(glm::glm INCLUDES .)
# SDL2's own headers are named first: emscripten's sysroot carries an older SDL's.
loglark_web_library(loglark_web_sdl INCLUDES SDL2 freetype2 harfbuzz stb
    LIBS libSDL2_mixer.a libSDL2.a libharfbuzz.a libfreetype.a)
