# The web build of the game (make web): candy-shot.js/.wasm/.data and the site around them in
# ${CMAKE_BINARY_DIR}/site. Included by the top-level CMakeLists.txt under emscripten.
set(GAME_WEB_BAKED "" CACHE PATH "The desktop build's baked resources (<build>/resources)")
set(GAME_WEB_BAKE_ART "" CACHE FILEPATH "The desktop build's bake_art, for the site's icons")
if(NOT IS_DIRECTORY "${GAME_WEB_BAKED}/Scale1x")
  message(FATAL_ERROR "GAME_WEB_BAKED must name a desktop build's baked resources with the 1x art set (make web does)")
endif()

set(WEB_DIR ${CMAKE_SOURCE_DIR}/tools/web)
set(WEB_PACKAGE ${CMAKE_BINARY_DIR}/package)
set(WEB_SITE ${CMAKE_BINARY_DIR}/site)

# The files of the data package, staged as the game reads them under /resources.
add_custom_target(web_package
  COMMAND ${CMAKE_COMMAND} -DBAKED=${GAME_WEB_BAKED} -DSOURCE=${CMAKE_SOURCE_DIR}/resources -DOUT=${WEB_PACKAGE}
          -P ${WEB_DIR}/package_data.cmake
  COMMENT "Staging the web data package"
  VERBATIM)

# C functions the page calls (WEB-CONTRACT.md) and the runtime methods it uses.
set(WEB_EXPORTS _main _candy_state_json _candy_run_script _candy_last_error _candy_screenshot_png
    _candy_screenshot_size _candy_heap_bytes _candy_web_script_resume _candy_web_share_done _malloc _free)
set(WEB_RUNTIME FS ccall cwrap UTF8ToString stringToUTF8 lengthBytesUTF8 addRunDependency removeRunDependency HEAPU8)
string(REPLACE ";" "," WEB_EXPORTS_LIST "${WEB_EXPORTS}")
string(REPLACE ";" "," WEB_RUNTIME_LIST "${WEB_RUNTIME}")

# JavaScript helpers SDL's sound back end calls that emscripten leaves out unless asked (written
# to a file: the '$' of their names would not survive make and the shell).
set(WEB_JS_FUNCS ${CMAKE_BINARY_DIR}/js_library_funcs.json)
file(WRITE ${WEB_JS_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

set_target_properties(game PROPERTIES OUTPUT_NAME candy-shot SUFFIX .js)
add_dependencies(game web_package)
target_link_options(game PRIVATE
  -sENVIRONMENT=web -sMODULARIZE=0 -sEXIT_RUNTIME=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  # Only automation scripts suspend (one frame per animation frame, platform/web/WebLoop.cpp).
  -sASYNCIFY -sASYNCIFY_IMPORTS=[candy_web_next_frame] -sASYNCIFY_STACK_SIZE=262144
  -sEXPORTED_FUNCTIONS=[${WEB_EXPORTS_LIST}] -sEXPORTED_RUNTIME_METHODS=[${WEB_RUNTIME_LIST}]
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_JS_FUNCS}
  -sFORCE_FILESYSTEM=1 -lidbfs.js --pre-js ${WEB_DIR}/pre.js --js-library ${WEB_DIR}/library.js
  --preload-file ${WEB_PACKAGE}@/resources)
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/pre.js ${WEB_DIR}/library.js ${WEB_PACKAGE}.stamp)

# The site: the game's three files, the page's own files (tools/web/site/, verbatim) and the
# icons at the sizes the manifest names, from the same drawing as the desktop icons.
set(WEB_ICON_SIZES 48 128 192 512)
set(WEB_ICON_MANIFEST ${CMAKE_BINARY_DIR}/icons.manifest)
set(manifest_text "")
foreach(size ${WEB_ICON_SIZES})
  string(APPEND manifest_text "texture icon-${size} tex/Icon_game.svg ${size} ${size}\n")
endforeach()
file(WRITE ${WEB_ICON_MANIFEST} "${manifest_text}")
set(WEB_SITE_COMMANDS
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_SITE}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/candy-shot.js ${CMAKE_BINARY_DIR}/candy-shot.wasm
          ${CMAKE_BINARY_DIR}/candy-shot.data ${WEB_SITE})
if(IS_DIRECTORY ${WEB_DIR}/site)
  list(APPEND WEB_SITE_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy_directory ${WEB_DIR}/site ${WEB_SITE})
endif()
if(GAME_WEB_BAKE_ART)
  list(APPEND WEB_SITE_COMMANDS COMMAND ${GAME_WEB_BAKE_ART} ${WEB_ICON_MANIFEST} ${CMAKE_SOURCE_DIR}/art/svg
       ${WEB_SITE}/icons)
endif()
add_custom_target(site ALL ${WEB_SITE_COMMANDS} DEPENDS game COMMENT "Laying out the site in ${WEB_SITE}" VERBATIM)

# Game code reads numbers with std::from_chars, which this libc++ has for integers only.
target_compile_options(gamelib PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/FloatCharconv.h")
