# The build's layers, shared by the main build and the web page's: each
# folder of the sources is one library (FUNHAVEN_ROOT: the sources' top).

# The layers. Each folder is one library; a library sees its own headers and
# those of the libraries it links, and no others: its include root holds
# links to its own folder's headers only, so an include the links do not
# allow fails to compile.
function(funhaven_headers target)
  file(RELATIVE_PATH folder ${FUNHAVEN_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# platform/host.h is answered by the backend a program names: platform_sdl,
# platform_headless or (in the web page) platform_web. The backend also uses the platform library, so the
# two are linked as a pair, in both orders.
define_property(TARGET PROPERTY FUNHAVEN_HOST INITIALIZE_FROM_VARIABLE FUNHAVEN_HOST
                BRIEF_DOCS "The backend behind platform/host.h that this program links")
function(funhaven_host target backend)
  set_property(TARGET ${target} PROPERTY FUNHAVEN_HOST ${backend})
  target_link_libraries(${target} PRIVATE ${backend})
endfunction()

# Every source file in a layer's folder is built by that folder's targets:
# a file left out of the lists fails here, not at some later link.
function(funhaven_check_sources dir)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    funhaven_check_sources(${sub})
  endforeach()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(built)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      list(APPEND built ${source})
    endforeach()
  endforeach()
  file(GLOB present CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(source ${present})
    if(NOT source IN_LIST built)
      message(FATAL_ERROR "${source} is in no target: add it to ${dir}/CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# Libraries that stand in this order link only those before them: called
# once every folder is read, it stops the configure at a link back up.
function(funhaven_layer_order)
  set(below)
  foreach(target ${ARGN})
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link ${links} ${interface})
      if(link IN_LIST ARGN AND NOT link IN_LIST below)
        message(FATAL_ERROR "${target} links ${link}, which stands above it: link downward only")
      endif()
    endforeach()
    list(APPEND below ${target})
  endforeach()
endfunction()
