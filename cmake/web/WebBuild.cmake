# The game for the browser, configured with Emscripten's toolchain (scripts/build-web). The
# libraries come from the prefix scripts/build-web-libraries fills (CMAKE_FIND_ROOT_PATH), never
# from the machine. What the browser lacks stays out by whole files: the web-view engine
# (engine/web/webkit: web views stay empty, as on a desktop without one), libcurl (the engine's
# browser HTTP client in engine/network/browser takes its place), the phone's
# JNI bridge, the autoplay's worker processes, the tests and the tools.
#
# The page: index.html with index.js, index.wasm and index.data, the resources (the game's font
# among them) packed into the browser's file system at /Resources, and the web's configuration
# at /web/config.json; beside them icon.png, the game's icon for the tab and a phone's home
# screen.
find_package(SDL2 REQUIRED CONFIG)
find_package(PNG REQUIRED)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_library(CHIPMUNK_LIBRARY chipmunk REQUIRED)
find_path(CHIPMUNK_INCLUDE_DIR chipmunk/chipmunk.h REQUIRED)
find_library(PLIST_LIBRARY plist-2.0 REQUIRED)
find_path(PLIST_INCLUDE_DIR plist/plist.h REQUIRED)

include(cmake/Layers.cmake)

# The mixer is linked into the page: no module of its own to load. Captures are encoded by the
# browser (engine/scene/browser) rather than on a worker thread.
wig_layer(engine engine LEAVE_OUT web/webkit network/http_client.cpp network/curl_library.cpp
  audio/audio_module.cpp audio/mixer_module.cpp scene/capture_writer.cpp)
target_include_directories(engine PUBLIC ${CHIPMUNK_INCLUDE_DIR} ${PLIST_INCLUDE_DIR})
target_link_libraries(engine PUBLIC SDL2::SDL2-static PNG::PNG
  SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SQLite::SQLite3
  nlohmann_json::nlohmann_json ${CHIPMUNK_LIBRARY} ${PLIST_LIBRARY})

wig_layer(game Classes EXCLUDE autoplay)
target_link_libraries(game PUBLIC engine)

# The web backend builds on the desktop one (its dialogs, leaderboard and ad cards).
wig_layer(platform_desktop platform/desktop)
target_link_libraries(platform_desktop PUBLIC game engine)
wig_layer(platform_web platform/web)
target_link_libraries(platform_web PUBLIC platform_desktop game engine)

include(cmake/Assets.cmake)

# The launcher icon's drawing, rendered at the largest size a page's icon is shown.
file(GLOB picture_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/pictures/*.py)
set(page_icon ${CMAKE_BINARY_DIR}/icon.png)
add_custom_command(OUTPUT ${page_icon}
  COMMAND ${CMAKE_SOURCE_DIR}/art/build_icons ${CMAKE_BINARY_DIR}/icons icon
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icons/hicolor/256x256/apps/icon.png ${page_icon}
  DEPENDS ${CMAKE_SOURCE_DIR}/art/build_icons ${picture_sources}
  COMMENT "Rendering the page's icon")
add_custom_target(page_icon ALL DEPENDS ${page_icon})

add_executable(index app/web_main.cpp app/asset_manifest.cpp)
target_include_directories(index PRIVATE ${CMAKE_SOURCE_DIR}/app)
target_link_libraries(index PRIVATE platform_web platform_desktop game engine)
target_compile_definitions(index PRIVATE WIG_VERSION="${PROJECT_VERSION}" WIG_RESOURCES_DIR="/Resources")
set_target_properties(index PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${WIG_RESOURCES}/manifest.txt;${CMAKE_SOURCE_DIR}/platform/web/shell.html")
add_dependencies(index assets)
# SDL's audio calls these from its inline JavaScript; a build of SDL outside Emscripten's own
# ports does not pull them in by itself. Handed over in a file: the names' "$" does not survive
# the quoting of a link option.
set(sdl_audio_functions ${CMAKE_BINARY_DIR}/sdl_audio_functions.json)
file(WRITE ${sdl_audio_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(index PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -lidbfs.js
  # Debian's Emscripten 3.1.6 fails in its HTML minifier (a list handed over as one argument).
  -sMINIFY_HTML=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_audio_functions}
  # SHELL: keeps CMake from merging the repeated option words.
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/platform/web/shell.html"
  "SHELL:--preload-file ${WIG_RESOURCES}@/Resources"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/platform/web/config.json@/web/config.json")
