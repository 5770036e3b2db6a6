include_guard(GLOBAL)

# velisto_add_library(<target> SOURCES ... [DEPS ...])
# A module library whose include root is the repository root, so headers are
# included as "Folder/Header.h".
function(velisto_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# velisto_add_test(<target> SOURCES ... [DEPS ...])
# A GoogleTest executable with the shared test main (fresh VELISTO_HOME per
# process, offscreen Qt platform), registered with CTest test by test.
function(velisto_add_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE velisto_test_support ${ARG_DEPS})
  if(NOT VELISTO_TEST_DEBUG_INFO)
    target_link_options(${target} PRIVATE LINKER:--strip-debug)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    # One property value each: a list here would split into names and values.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# velisto_add_qml_module(<target> URI Velisto.<Name> [DEPS ...] [PRIVATE_DEPS ...]
#                        <qt_add_qml_module arguments>)
# A QML module whose plugin the `velisto` program links without further
# editing: the module's `<target>plugin` is recorded in the global property
# VELISTO_QML_PLUGINS, which velisto_link_recorded_plugins() reads. When
# <target> does not exist yet it is made with velisto_add_library() (DEPS,
# PRIVATE_DEPS; SOURCES go to qt_add_qml_module, which adds them). The
# resource prefix /qt/qml and the output folder qml/<URI as a path> are the
# defaults, so converting a plain qt_add_qml_module call is a one-word change.
function(velisto_add_qml_module target)
  set(forwarded)
  set(deps)
  set(privateDeps)
  set(uri)
  set(mode forward)
  set(hasPrefix FALSE)
  set(hasOutput FALSE)
  foreach(token IN LISTS ARGN)
    if(token STREQUAL "DEPS" OR token STREQUAL "PRIVATE_DEPS")
      set(mode ${token})
      continue()
    endif()
    # qt_add_qml_module's keywords are upper case; library targets are not.
    if(token MATCHES "^[A-Z][A-Z0-9_]*$")
      set(mode forward)
      if(token STREQUAL "RESOURCE_PREFIX")
        set(hasPrefix TRUE)
      elseif(token STREQUAL "OUTPUT_DIRECTORY")
        set(hasOutput TRUE)
      elseif(token STREQUAL "URI")
        set(mode uri)
      endif()
      list(APPEND forwarded ${token})
      continue()
    endif()
    if(mode STREQUAL "DEPS")
      list(APPEND deps ${token})
    elseif(mode STREQUAL "PRIVATE_DEPS")
      list(APPEND privateDeps ${token})
    else()
      if(mode STREQUAL "uri")
        set(uri ${token})
        set(mode forward)
      endif()
      list(APPEND forwarded ${token})
    endif()
  endforeach()
  if(NOT uri)
    message(FATAL_ERROR "velisto_add_qml_module(${target}) needs a URI")
  endif()
  if(NOT TARGET ${target})
    velisto_add_library(${target} DEPS ${deps} PRIVATE_DEPS ${privateDeps})
  elseif(deps OR privateDeps)
    target_link_libraries(${target} PUBLIC ${deps} PRIVATE ${privateDeps})
  endif()
  if(NOT hasPrefix)
    list(APPEND forwarded RESOURCE_PREFIX /qt/qml)
  endif()
  if(NOT hasOutput)
    string(REPLACE "." "/" uriPath ${uri})
    list(APPEND forwarded OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/${uriPath})
  endif()
  qt_add_qml_module(${target} ${forwarded})
  set_property(GLOBAL APPEND PROPERTY VELISTO_QML_PLUGINS ${target}plugin)
endfunction()

# velisto_link_recorded_plugins(<executable>)
# Links every plugin velisto_add_qml_module() recorded into <executable>.
# Deferred to the end of the top-level directory, so modules added after the
# caller's folder are linked too.
function(velisto_link_recorded_plugins target)
  # EVAL: a deferred call reads its arguments when it runs, so the target
  # name is written into the call now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL _velisto_link_recorded_plugins ${target})")
endfunction()

function(_velisto_link_recorded_plugins target)
  get_property(plugins GLOBAL PROPERTY VELISTO_QML_PLUGINS)
  target_link_libraries(${target} PRIVATE ${plugins})
endfunction()

# velisto_add_subfolders()
# Adds every folder right below the current one that has a CMakeLists.txt,
# in name order, so a new screen folder joins its module group by itself.
macro(velisto_add_subfolders)
  file(GLOB _velisto_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _velisto_children)
  foreach(_velisto_child IN LISTS _velisto_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_velisto_child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_velisto_child}/CMakeLists.txt)
      add_subdirectory(${_velisto_child})
    endif()
  endforeach()
endmacro()
