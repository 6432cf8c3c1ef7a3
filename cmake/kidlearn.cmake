# kidlearn_library(NAME [DEPS ...]): one static library per source folder, from every .cpp below it
# (a main.cpp is a program's entry point and stays out).
function(kidlearn_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE kidlearn_warnings)
  else()
    # A folder whose code is all in headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kidlearn_tests(FOLDER DEPS ...): one test program per tests/FOLDER/**/*_test.cpp, so one broken test file
# never hides the others. Files in a support/ folder beside them are linked into every program of the folder.
# Every program knows the bundled content folder as KIDLEARN_CONTENT_DIR and its generated pictures and sounds as
# KIDLEARN_ASSET_DIR (tests/support/content_dir.h), and is built after the asset step.
function(kidlearn_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/support/*.cpp)
  foreach(test ${tests})
    get_filename_component(stem ${test} NAME_WE)
    string(REPLACE "/" "_" prefix ${folder})
    string(REGEX REPLACE "_test$" "" stem ${stem})
    set(target test_${prefix}_${stem})
    add_executable(${target} ${test} ${support})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main kidlearn_warnings)
    target_compile_definitions(${target} PRIVATE KIDLEARN_CONTENT_DIR="${KIDLEARN_CONTENT_DIR}"
                                                 KIDLEARN_ASSET_DIR="${KIDLEARN_ASSET_DIR}")
    add_dependencies(${target} kidlearn_assets)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endforeach()
endfunction()
