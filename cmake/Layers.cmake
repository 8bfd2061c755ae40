# A layer is one static library whose sources are every .cpp below its folder, so adding a file
# needs no edit here. Its headers are spelled from the folder's parent ("engine/scene/node.h")
# or, for the game, from Classes/ ("scenes/TitleScene.h"). Each layer gets an include folder in
# the build tree holding links to its own folders only, so a layer compiles against itself and
# the layers it links and cannot reach a header above it.
#
#   wig_layer(NAME DIR [EXCLUDE SUBDIR...] [LEAVE_OUT SUBDIR...])
#     DIR is a folder of the source tree. With EXCLUDE, the layer is DIR's subfolders except
#     those named, each spelled from DIR; without, it is DIR itself, spelled by its own name.
#     LEAVE_OUT keeps the sources below the named subfolders, or the named source files (spelled
#     from DIR), out of the library: for a library of their own that links heavier
#     dependencies, or where a build puts another file in its place; their headers stay
#     spelled as the layer's.
function(wig_layer name dir)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "EXCLUDE;LEAVE_OUT")
  set(include_root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${include_root})
  file(MAKE_DIRECTORY ${include_root})
  set(folders)
  if(DEFINED layer_EXCLUDE)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*)
    foreach(child ${children})
      get_filename_component(child_name ${child} NAME)
      if(IS_DIRECTORY ${child} AND NOT child_name IN_LIST layer_EXCLUDE)
        list(APPEND folders ${child})
      endif()
    endforeach()
  else()
    set(folders ${CMAKE_SOURCE_DIR}/${dir})
  endif()
  set(sources)
  foreach(folder ${folders})
    get_filename_component(folder_name ${folder} NAME)
    file(CREATE_LINK ${folder} ${include_root}/${folder_name} SYMBOLIC)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  foreach(left_out ${layer_LEAVE_OUT})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${left_out}(/|$)")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${include_root})
endfunction()
