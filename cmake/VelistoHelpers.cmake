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
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELISTO_SOURCE_DIR=${PROJECT_SOURCE_DIR};VELISTO_BUILD_DIR=${PROJECT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
