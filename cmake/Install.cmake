# `cmake --install BUILD --prefix DIR` puts the game where it runs from any folder:
#   DIR/bin/catch_the_wig                    a launcher that starts the game on its resources
#   DIR/libexec/catch_the_wig/catch_the_wig  the game
#   DIR/share/catch_the_wig/Resources/       every asset the manifest names, and the manifest
install(TARGETS catch_the_wig RUNTIME DESTINATION libexec/catch_the_wig)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/cmake/launcher.sh DESTINATION bin RENAME catch_the_wig)
# The manifest's files rather than the whole folder, so nothing an older build left there ships.
install(CODE "
  set(resources \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/catch_the_wig/Resources\")
  file(STRINGS \"${WIG_RESOURCES}/manifest.txt\" assets)
  foreach(asset manifest.txt \${assets})
    get_filename_component(folder \"\${resources}/\${asset}\" DIRECTORY)
    file(INSTALL \"${WIG_RESOURCES}/\${asset}\" DESTINATION \"\${folder}\")
  endforeach()
")
