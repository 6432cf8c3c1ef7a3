# The headers most files above the engine include, precompiled once with KIDLEARN_PCH (target kidlearn_pch) for
# every library that uses the engine. The engine's own files go without: their file-local names would meet the
# engine's other headers, which they do not all include.
set(kidlearn_precompiled_headers
    <algorithm> <coroutine> <filesystem> <functional> <map> <memory> <optional> <ranges> <sstream> <string>
    <unordered_map> <variant> <vector> <nlohmann/json.hpp>
    engine/math/vector2.h engine/math/vector3.h engine/math/vector4.h engine/math/color.h engine/math/quaternion.h
    engine/math/matrix4x4.h engine/math/rect.h engine/math/bounds.h engine/assets/asset.h engine/ref.h
    engine/fields.h engine/type_info.h engine/async_operation.h engine/object.h engine/component.h
    engine/game_object.h engine/routine.h engine/transform.h engine/behaviour.h engine/world.h
    engine/content/content_reference.h engine/content/content_error.h engine/content/json_node.h)

# kidlearn_library(NAME [OWN_DEFINES] [DEPS ...]): one library per source folder, from every .cpp below it (a
# main.cpp is a program's entry point and stays out): static, or shared with KIDLEARN_SHARED_LIBS. OWN_DEFINES: its
# dependencies define macros the system headers read, so it cannot share the engine's precompiled headers.
function(kidlearn_library name)
  cmake_parse_arguments(ARG "OWN_DEFINES" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(sources)
    if(KIDLEARN_SHARED_LIBS)
      add_library(${name} SHARED ${sources})
    else()
      add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE kidlearn_warnings)
    if(KIDLEARN_PCH AND name STREQUAL "engine")
      list(TRANSFORM kidlearn_precompiled_headers REPLACE "^(engine/.*)$" "${PROJECT_SOURCE_DIR}/\\1"
           OUTPUT_VARIABLE headers)
      file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kidlearn_pch.cpp CONTENT "// builds the precompiled headers\n")
      add_library(kidlearn_pch OBJECT ${CMAKE_BINARY_DIR}/kidlearn_pch.cpp)
      target_link_libraries(kidlearn_pch PRIVATE engine kidlearn_warnings)
      set_target_properties(kidlearn_pch PROPERTIES POSITION_INDEPENDENT_CODE ${KIDLEARN_SHARED_LIBS})
      target_precompile_headers(kidlearn_pch PRIVATE ${headers})
    elseif(KIDLEARN_PCH AND "engine" IN_LIST ARG_DEPS AND NOT ARG_OWN_DEFINES)
      # A header precompiled with other settings would be passed over in silence: made an error instead. With the
      # precompiled headers gcc 12 inlines std::string's operator+ where its bounds and overflow checks misfire
      # (known false positives of that release); the plain build keeps the checks.
      target_precompile_headers(${name} REUSE_FROM kidlearn_pch)
      target_compile_options(${name} PRIVATE -Winvalid-pch $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds
                             -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict>)
    endif()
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
