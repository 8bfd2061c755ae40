# `cpack -G DEB` (from the build folder) packs what `cmake --install` installs into a Debian
# package for /usr: build/catch-the-wig_VERSION_ARCH.deb.
set(WIG_PACKAGE_MAINTAINER "Tarvolin <games@tarvolin.example>" CACHE STRING
    "The package's maintainer field: the studio's name and address")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME catch-the-wig)
set(CPACK_PACKAGE_VENDOR Tarvolin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics game: land the falling wig level on the bald man's head")
set(CPACK_PACKAGE_DESCRIPTION "A wig falls from the top of the screen through bars that stand still, turn
on a pin or vanish once touched; the player moves the bald ojisan along the
bottom of the screen so that it lands on his head, level. Thirty stages,
three characters and ten outfits to unlock; mouse, touch, keyboard or gamepad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps its debugging symbols; the package does not need them.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${WIG_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries every program in the package links, as dpkg-shlibdeps reads them from
# the programs themselves; and what no program links: the font the game draws with, and the
# packages of the libraries the game loads by name (libcurl for its first request, the font
# renderer for its first text).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-mplus)
foreach(loaded CURL FONT)
  file(REAL_PATH ${${loaded}_LIBRARY} library_file)
  get_filename_component(library_folder ${library_file} DIRECTORY)
  execute_process(COMMAND dpkg-query -S ${library_folder}/${${loaded}_LIBRARY_NAME}
    OUTPUT_VARIABLE package_line ERROR_QUIET)
  string(REGEX MATCH "^[^:,]+" package "${package_line}")
  if(package)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${package}")
  else()
    message(WARNING "no installed package owns ${library_folder}/${${loaded}_LIBRARY_NAME}: the package will not depend on it")
  endif()
endforeach()
include(CPack)
