# logigram_layer_includes(target folder [HEADERS header...])
#
# Gives a library target an include root of its own that holds nothing but a
# link named after its folder under src/, so sources keep writing
# "platform/TLabel.h" while a target reaches only the headers of its own layer
# and of the layers it links (the root is PUBLIC and follows the links
# downward). An include in the wrong direction then fails to compile: the
# compiler enforces the layering, not a review or a script. With HEADERS only
# those headers of the folder are linked, for a module that owns a few files
# of a folder (the layout file and the marks in board/, the grid of cell texts
# in controls/). A header-only module is an INTERFACE library.
function(logigram_layer_includes target folder)
  cmake_parse_arguments(L "" "" "HEADERS" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/layer-include/${target})
  set(source ${PROJECT_SOURCE_DIR}/src/${folder})
  file(REMOVE_RECURSE ${root})
  if(L_HEADERS)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header IN LISTS L_HEADERS)
      file(CREATE_LINK ${source}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  else()
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${source} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
