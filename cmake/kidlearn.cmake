# Precompiled headers (KIDLEARN_PCH): the standard and JSON headers nearly every file includes (STANDARD, target
# kidlearn_standard_pch), and those with the engine's core headers most files above the engine include (ENGINE,
# target kidlearn_engine_pch). Each set is compiled once and reused by every target that takes it. The engine's own
# files take the standard set only: the engine headers would meet their file-local names (input.cpp's Event).
set(kidlearn_standard_headers
    <algorithm> <coroutine> <filesystem> <functional> <map> <memory> <optional> <ranges> <sstream> <string>
    <unordered_map> <variant> <vector> <nlohmann/json.hpp>)
set(kidlearn_engine_headers
    engine/math/vector2.h engine/math/vector3.h engine/math/vector4.h engine/math/color.h engine/math/quaternion.h
    engine/math/matrix4x4.h engine/math/rect.h engine/math/bounds.h engine/assets/asset.h engine/ref.h
    engine/fields.h engine/type_info.h engine/async_operation.h engine/object.h engine/component.h
    engine/game_object.h engine/routine.h engine/transform.h engine/behaviour.h engine/world.h
    engine/content/content_reference.h engine/content/content_error.h engine/content/json_node.h)

# kidlearn_precompiled_headers(TARGET STANDARD|ENGINE): TARGET compiles with that set precompiled (nothing without
# KIDLEARN_PCH). Its compile options must match the set's: position-independent code (the set is built so for the
# shared libraries), the same warnings and language options; gcc names any difference (-Winvalid-pch, an error).
# A target whose dependencies define macros the system headers read (SDL's _REENTRANT) cannot take a set.
function(kidlearn_precompiled_headers target set)
  if(NOT KIDLEARN_PCH)
    return()
  endif()
  string(TOLOWER ${set} kind)
  set(pch kidlearn_${kind}_pch)
  if(NOT TARGET ${pch})
    set(headers ${kidlearn_standard_headers})
    if(set STREQUAL "ENGINE")
      list(TRANSFORM kidlearn_engine_headers PREPEND "${PROJECT_SOURCE_DIR}/" OUTPUT_VARIABLE engine_headers)
      list(APPEND headers ${engine_headers})
    endif()
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${pch}.cpp CONTENT "// builds the precompiled headers\n")
    add_library(${pch} OBJECT ${CMAKE_BINARY_DIR}/${pch}.cpp)
    if(set STREQUAL "ENGINE")
      target_link_libraries(${pch} PRIVATE engine kidlearn_warnings)
    else()
      target_link_libraries(${pch} PRIVATE nlohmann_json::nlohmann_json kidlearn_warnings)
    endif()
    set_target_properties(${pch} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_precompile_headers(${pch} PRIVATE ${headers})
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_precompile_headers(${target} REUSE_FROM ${pch})
  # With the precompiled headers gcc 12 inlines std::string's operator+ where its bounds and overflow checks misfire
  # (known false positives of that release); the plain build keeps the checks.
  target_compile_options(${target} PRIVATE -Winvalid-pch $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds
                         -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict>)
endfunction()

# kidlearn_unity(TARGET [ALONE ...]): with KIDLEARN_UNITY the target's files are compiled in batches of
# KIDLEARN_UNITY_BATCH, each batch one translation unit, so the headers they share are read and their templates
# compiled once a batch instead of once a file. File-local names (an anonymous namespace's, a static function's)
# then meet those of the other files of the target: two files of one target may not both declare a file-local name
# (a second definition fails to compile; a second overload would be picked in silence). ALONE lists the files (paths
# below the current folder) that do, and are compiled by themselves.
function(kidlearn_unity target)
  cmake_parse_arguments(ARG "" "" "ALONE" ${ARGN})
  if(NOT KIDLEARN_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KIDLEARN_UNITY_BATCH})
  get_target_property(sources ${target} SOURCES)
  list(TRANSFORM ARG_ALONE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE alone)
  foreach(file ${alone})
    if(NOT file IN_LIST sources)
      message(FATAL_ERROR "kidlearn_unity(${target}): ALONE names ${file}, which is not one of its files")
    endif()
  endforeach()
  set_source_files_properties(${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  # gcc reports a class whose member has a type of an anonymous namespace only when the class is defined in a header
  # (-Wsubobject-linkage: another file could define it again); in a batch every file is an included one, so each
  # coroutine frame holding such a type would be reported.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# kidlearn_library(NAME [OWN_DEFINES] [DEPS ...] [ALONE ...]): one library per source folder, from every .cpp below
# it (a main.cpp is a program's entry point and stays out): static, or shared with KIDLEARN_SHARED_LIBS. OWN_DEFINES:
# its dependencies define macros the system headers read, so it cannot share the engine's precompiled headers.
# ALONE: files compiled by themselves in a unity build (kidlearn_unity below).
function(kidlearn_library name)
  cmake_parse_arguments(ARG "OWN_DEFINES" "" "DEPS;ALONE" ${ARGN})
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
    kidlearn_unity(${name} ALONE ${ARG_ALONE})
    if(name STREQUAL "engine")
      kidlearn_precompiled_headers(${name} STANDARD)
    elseif("engine" IN_LIST ARG_DEPS AND NOT ARG_OWN_DEFINES)
      kidlearn_precompiled_headers(${name} ENGINE)
    elseif(NOT ARG_OWN_DEFINES)
      kidlearn_precompiled_headers(${name} STANDARD)
    endif()
  else()
    # A folder whose code is all in headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kidlearn_uses_assets(TARGET): TARGET's program reads the generated pictures and sounds, so it is linked only once
# the asset step has run (tools/CMakeLists.txt). A file dependency of the link, not a dependency between targets:
# that would hold back the program's compiles too, and a first build would wait for the asset step before
# compiling them.
function(kidlearn_uses_assets target)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KIDLEARN_ASSET_DIR}/.done)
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
    kidlearn_uses_assets(${target})
    # A test program named in KIDLEARN_LONG_UNDER_SANITIZERS has ten minutes a case in the sanitizer build.
    set(limit 120)
    if(KIDLEARN_SANITIZE AND target IN_LIST KIDLEARN_LONG_UNDER_SANITIZERS)
      set(limit 600)
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${limit})
  endforeach()
endfunction()
