# The libraries of the browser build, under the names the native build finds them by, so the
# rooms link the same way. Emscripten's own ports cannot be fetched here; what the page needs
# is header-only (nlohmann-json, stb) or compiled from source (SQLite).

# No threads: a threaded page needs cross-origin isolation headers that plain static hosting
# cannot set. The SDK worker, the remote-settings fetch and the analytics check run on the
# frame loop instead.
add_compile_definitions(STYLEDUEL_SINGLE_THREADED=1 STYLEDUEL_RENDER_THREADS=0)
add_library(Threads::Threads INTERFACE IMPORTED)

# Gives the standard names to the coroutine support this libc++ keeps under experimental/.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/backends/web/compat)
# clang 14 warns on every coroutine that it uses these names; the header above is why.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# nlohmann-json from the system headers, without putting all of /usr/include on the path.
set(host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_include})
file(CREATE_LINK /usr/include/nlohmann ${host_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${host_include}
                      INTERFACE_INCLUDE_DIRECTORIES ${host_include})

set(sqlite_dir ${CMAKE_BINARY_DIR}/sqlite)
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch-sqlite ${sqlite_dir} RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "cannot fetch SQLite's amalgamation (scripts/fetch-sqlite needs npm and the npm registry)")
endif()
add_library(sqlite3_amalgamation STATIC ${sqlite_dir}/sqlite3.c)
target_include_directories(sqlite3_amalgamation SYSTEM PUBLIC ${sqlite_dir})
# One thread and no extensions: the page has neither.
target_compile_definitions(sqlite3_amalgamation PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                           SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0 SQLITE_OMIT_JSON SQLITE_OMIT_DEPRECATED
                           SQLITE_OMIT_SHARED_CACHE SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_DECLTYPE
                           SQLITE_OMIT_UTF16 SQLITE_OMIT_COMPLETE SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_GET_TABLE
                           SQLITE_OMIT_AUTHORIZATION SQLITE_OMIT_TRACE)
target_compile_options(sqlite3_amalgamation PRIVATE -w -Oz)
add_library(PkgConfig::SQLITE ALIAS sqlite3_amalgamation)

# The software renderer writes screenshots with stb_image_write instead of libpng.
add_library(PNG::PNG INTERFACE IMPORTED)

set(STYLEDUEL_PLATFORM_ROOMS backends/web)

# The game catches a few exceptions (a malformed content file, a rolled-back transaction):
# WebAssembly's own exception handling keeps them working at little cost. The 128-bit SIMD
# instructions let the compiler vectorise the pixel loops.
add_compile_options(-fwasm-exceptions -msimd128)
add_link_options(-fwasm-exceptions)
