# Pictures and sounds are built from the text sources in art/ into Resources/ by the
# scripts there; the body file is generated from the same geometry as the pictures.
# art/build_assets is incremental and writes only what changed.
add_custom_target(assets ALL
  COMMAND ${CMAKE_SOURCE_DIR}/art/build_assets ${CMAKE_SOURCE_DIR}/Resources
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Building pictures, sounds and the body file")
