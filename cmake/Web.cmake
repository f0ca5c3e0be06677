# The browser page: styleduel.js/.wasm/.data plus the page's own files in build-web/dist/.
# The pictures and sounds are the native build's (cairo stays a native tool); they are packed
# as they are, or from the smaller copies scripts/web-pack makes when STYLEDUEL_WEB_PACK is set.
set(STYLEDUEL_WEB_PACK "" CACHE PATH "Resources to pack into the page instead of the resource root")
set(dist ${CMAKE_BINARY_DIR}/dist)
set(page_source ${CMAKE_SOURCE_DIR}/src/backends/web/page)
set(pack_resources ${STYLEDUEL_RESOURCE_ROOT})
if(STYLEDUEL_WEB_PACK)
  set(pack_resources ${STYLEDUEL_WEB_PACK})
endif()
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# The page's code is a good part of its download: the rooms whose work in a frame is small next
# to drawing it are compiled for size, the software renderer for speed.
foreach(room styleduel_engine styleduel_sdk styleduel_game styleduel_app styleduel_headless styleduel_web)
  target_compile_options(${room} PRIVATE -Os)
endforeach()

# The font packed without its hinting, which the renderer never runs (scripts/web-font).
set(packed_font ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${packed_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-font ${font} ${packed_font}
  DEPENDS ${font} ${CMAKE_SOURCE_DIR}/scripts/web-font
  COMMENT "Packing the font without its hinting")
add_custom_target(web_font DEPENDS ${packed_font})

set_target_properties(styleduel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dist} SUFFIX ".js")
target_link_options(styleduel PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS,ccall -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sENVIRONMENT=web
  "SHELL:--pre-js ${page_source}/pre.js"
  "SHELL:--preload-file ${pack_resources}@/resources"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scripts/screens@/screens"
  "SHELL:--preload-file ${packed_font}@${font}"
  "SHELL:--exclude-file *.cpp")
set_property(TARGET styleduel APPEND PROPERTY LINK_DEPENDS ${page_source}/pre.js ${packed_font})
if(STYLEDUEL_WEB_PACK)
  # scripts/web-pack touches it whenever a packed picture or sound changes.
  set_property(TARGET styleduel APPEND PROPERTY LINK_DEPENDS ${STYLEDUEL_WEB_PACK}.stamp)
endif()
add_dependencies(styleduel web_font)

file(GLOB page_files CONFIGURE_DEPENDS ${page_source}/*.html ${page_source}/*.webmanifest ${page_source}/*.png)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${dist}
  # The home-screen icon is the first avatar picture.
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${pack_resources}/Avatar/0.png ${dist}/icon.png
  DEPENDS ${page_files}
  COMMENT "Copying the page's files")
add_dependencies(styleduel web_page)

# The engine's own tests, run under Node.
find_path(GTEST_SOURCE src/gtest-all.cc PATHS /usr/src/googletest/googletest NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(GTEST_SOURCE)
  add_library(web_gtest STATIC ${GTEST_SOURCE}/src/gtest-all.cc)
  target_include_directories(web_gtest SYSTEM PUBLIC ${GTEST_SOURCE}/include PRIVATE ${GTEST_SOURCE})
  get_filename_component(GMOCK_SOURCE ${GTEST_SOURCE}/../googlemock ABSOLUTE)
  add_library(web_gmock STATIC ${GMOCK_SOURCE}/src/gmock-all.cc)
  target_include_directories(web_gmock SYSTEM PUBLIC ${GMOCK_SOURCE}/include PRIVATE ${GMOCK_SOURCE})
  target_link_libraries(web_gmock PUBLIC web_gtest)
  file(GLOB_RECURSE engine_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/*.cpp)
  # Left out: the two that write their picture fixtures with libpng (the desktop window's and
  # audio device's tests live in tests/window).
  list(FILTER engine_test_sources EXCLUDE REGEX "/(TextureCache|Resources)Test\\.cpp$")
  add_executable(engine_tests EXCLUDE_FROM_ALL ${engine_test_sources} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp
    ${CMAKE_SOURCE_DIR}/tests/web/support/NoMounts.cpp)
  target_include_directories(engine_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  styleduel_batch_tests(engine_tests)
  styleduel_link(engine_tests)
  target_link_libraries(engine_tests PRIVATE web_gmock)
  target_compile_definitions(engine_tests PRIVATE STYLEDUEL_BINARY="" STYLEDUEL_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  target_link_options(engine_tests PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
    -sNODERAWFS=1)
endif()
