# The game's resource folder is made in the build tree, never in the source tree: the pictures,
# sounds and body file built from the text sources in art/ (art/build_assets is incremental and
# writes only what changed), the files of Resources/ copied beside them, and a manifest naming
# every one of them, which the game checks at start-up.
set(WIG_RESOURCES ${CMAKE_BINARY_DIR}/Resources)
# Resources/ keeps text files only; whatever else lies there was written by older builds.
file(GLOB kept_resources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/Resources
  ${CMAKE_SOURCE_DIR}/Resources/*.json)
list(FILTER kept_resources EXCLUDE REGEX "^\\.")
set(copy_commands)
foreach(resource ${kept_resources})
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CMAKE_SOURCE_DIR}/Resources/${resource} ${WIG_RESOURCES}/${resource})
endforeach()
add_custom_target(assets ALL
  COMMAND ${CMAKE_SOURCE_DIR}/art/build_assets ${WIG_RESOURCES}
  ${copy_commands}
  COMMAND ${CMAKE_SOURCE_DIR}/art/write_manifest ${WIG_RESOURCES} ${kept_resources}
  # Named so that a program which packs the folder (the web page) can depend on it.
  BYPRODUCTS ${WIG_RESOURCES}/manifest.txt
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Building pictures, sounds, the body file and the asset manifest")
