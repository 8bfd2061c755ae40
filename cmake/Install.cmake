# `cmake --install BUILD --prefix DIR` puts the game where it runs from any folder, and where a
# desktop finds it:
#   DIR/bin/catch_the_wig                                the game
#   DIR/LIBDIR/catch-the-wig/webkit_pages.so             the browser engine's module, loaded for web views
#   DIR/LIBDIR/catch-the-wig/mixer_audio.so              the mixer's module, loaded for a window's sound
#   DIR/share/catch-the-wig/                             every asset the manifest names, and the manifest
#   DIR/share/man/man6/catch_the_wig.6.gz                the manual page
#   DIR/share/applications/com.tarvolin.catchthewig.desktop          the launcher's entry
#   DIR/share/icons/hicolor/NxN/apps/com.tarvolin.catchthewig.png    its icon, 48 to 512 pixels
#   DIR/share/metainfo/com.tarvolin.catchthewig.metainfo.xml         the software centre's description
# The game finds its assets relative to its own file, so the same binary runs from the build
# folder and from any prefix it is installed or unpacked into.
include(GNUInstallDirs)
# The id desktops know the game by: its package name on the phone too.
set(WIG_APPLICATION_ID com.tarvolin.catchthewig)
set(installed_resources ${CMAKE_INSTALL_DATADIR}/catch-the-wig)
file(RELATIVE_PATH installed_resources_from_program /${CMAKE_INSTALL_BINDIR} /${installed_resources})
get_target_property(program_folder catch_the_wig RUNTIME_OUTPUT_DIRECTORY)
file(RELATIVE_PATH build_resources_from_program ${program_folder} ${WIG_RESOURCES})
target_compile_definitions(app PRIVATE
  WIG_INSTALLED_RESOURCES_FROM_PROGRAM="${installed_resources_from_program}"
  WIG_BUILD_RESOURCES_FROM_PROGRAM="${build_resources_from_program}")

install(TARGETS catch_the_wig RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The browser engine's and the mixer's modules, found the same way: in the game's own library
# folder.
set(installed_modules_folder ${CMAKE_INSTALL_LIBDIR}/catch-the-wig)
install(TARGETS engine_webkit engine_mixer LIBRARY DESTINATION ${installed_modules_folder})
file(RELATIVE_PATH modules_from_program /${CMAKE_INSTALL_BINDIR} /${installed_modules_folder})
target_compile_definitions(app PRIVATE WIG_INSTALLED_MODULES_FROM_PROGRAM="${modules_from_program}")
target_compile_definitions(catch_the_wig PRIVATE WIG_WEB_MODULE="$<TARGET_FILE_NAME:engine_webkit>"
  WIG_MIXER_MODULE="$<TARGET_FILE_NAME:engine_mixer>")
# The manifest's files rather than the whole folder, so nothing an older build left there ships.
# (file(INSTALL) puts DESTDIR, as the packager sets it, before the prefix by itself.)
install(CODE "
  set(resources \"\${CMAKE_INSTALL_PREFIX}/${installed_resources}\")
  file(STRINGS \"${WIG_RESOURCES}/manifest.txt\" assets)
  foreach(asset manifest.txt \${assets})
    get_filename_component(folder \"\${resources}/\${asset}\" DIRECTORY)
    file(INSTALL \"${WIG_RESOURCES}/\${asset}\" DESTINATION \"\${folder}\")
  endforeach()
")

# Compressed, as manual pages are installed (-n: no name or time stamp, so a rebuild is the same).
set(manual_page_archive ${CMAKE_BINARY_DIR}/catch_the_wig.6.gz)
add_custom_command(OUTPUT ${manual_page_archive}
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/catch_the_wig.6 > ${manual_page_archive}
  DEPENDS ${CMAKE_BINARY_DIR}/catch_the_wig.6 manual_page_file
  COMMENT "Compressing the manual page")
add_custom_target(manual_page_archive ALL DEPENDS ${manual_page_archive})
install(FILES ${manual_page_archive} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon, drawn by the art scripts and rendered at each size a desktop asks for.
file(GLOB picture_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/pictures/*.py)
# Each file by name rather than the folder, so that nothing an older build left there ships.
set(icon_folder ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size 48 64 128 256 512)
  set(icon_theme_folder hicolor/${size}x${size}/apps)
  list(APPEND icon_files ${icon_folder}/${icon_theme_folder}/${WIG_APPLICATION_ID}.png)
  install(FILES ${icon_folder}/${icon_theme_folder}/${WIG_APPLICATION_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/${icon_theme_folder})
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_SOURCE_DIR}/art/build_icons ${icon_folder} ${WIG_APPLICATION_ID}
  DEPENDS ${CMAKE_SOURCE_DIR}/art/build_icons ${picture_sources}
  COMMENT "Rendering the launcher icon")
add_custom_target(icons ALL DEPENDS ${icon_files})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WIG_APPLICATION_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WIG_APPLICATION_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

include(cmake/Package.cmake)
