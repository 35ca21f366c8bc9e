# Shared build helpers: compiler flags, libraries, tests and benchmarks.

function(zr_setup_flags)
  add_compile_options(-Wall -Wextra)
  # lld links the many test executables several times faster than the
  # default linker; the default stays where lld is not installed.
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld ZR_HAVE_LLD)
  if(ZR_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
  # Board arithmetic must give the same results on every machine.
  add_compile_options(-ffp-contract=off)
  if(ZR_SANITIZE)
    # Assertions stay live where the sanitizers run, whatever the release
    # flags say (-U comes after them on the command line).
    # GCC's uninitialised-use analysis gives false alarms on sanitizer
    # instrumented code (in the standard library's regex among others); the
    # sanitizers themselves check those reads at run time.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -UNDEBUG
                        $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(ZR_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -UNDEBUG)
    add_link_options(-fsanitize=thread)
  endif()
  if(ZR_BUILD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endfunction()

# zr_add_library(NAME SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# A static library whose headers are included by path from the project root.
function(zr_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A folder whose code has not been written yet still gives a target to link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS} ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# zr_add_test(NAME SOURCES ... [DEPS ...] [LABELS ...] [TIMEOUT s])
# One GoogleTest executable; every test case becomes its own CTest entry.
function(zr_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zr_test_support GTest::gmock GTest::gtest_main)
  if(TARGET zr_sanitizer_defaults)
    target_link_libraries(${name} PRIVATE zr_sanitizer_defaults)
  endif()
  # GoogleTest and the standard headers are parsed once for every test
  # executable (see tests/support/CMakeLists.txt).
  if(TARGET zr_test_pch)
    target_precompile_headers(${name} REUSE_FROM zr_test_pch)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  # The programs of the tests with a label form a target of that label
  # (tests/CMakeLists.txt): the ThreadSanitizer run builds thread_tests and
  # nothing else, the optimised tree only the labels it runs.
  foreach(label IN LISTS ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY ZR_TESTS_LABELLED_${label} ${name})
  endforeach()
  # Labels and the environment are set by a CTest file of our own that runs
  # after the discovered tests are added: properties handed to the discovery
  # are split at every ';', so a second label or a second variable would
  # become a property name of its own and silently drop what follows.
  # A fresh tree has no record of how long each test took, and ctest then
  # starts them in the order they were added; the cost (the timeout, which
  # each program's longest case sets) starts the longest first, so that on
  # few cores the last minutes are not one long test running alone.
  # Tests never need a sound device: SDL's dummy driver runs the mixer at the
  # same pace without one. Mesa's software rasterizer gets one thread: the
  # test frames are small and ctest already runs tests side by side, so a
  # thread per core per test process costs more than it draws (the GL tests
  # took 44 % less processor time this way, with identical pictures). The
  # game itself keeps Mesa's default.
  set(properties_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  set(label_property)
  if(ARG_LABELS)
    set(label_property "LABELS [==[${ARG_LABELS}]==]")
  endif()
  file(WRITE "${properties_file}"
    "if(NOT \"\${${name}_TESTS}\" STREQUAL \"\")\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ${label_property} COST ${ARG_TIMEOUT}\n"
    "    ENVIRONMENT [==[SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=1]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties_file}")
endfunction()

# zr_add_test_model(NAME SOURCES ... [DEPS ...])
# Test code that computes as much as the code it checks (a plain model of the
# game's rules playing whole games beside the board, the screen tour's checks
# of every pixel of every stop): a static library built with the tree's own
# optimisation instead of the tests' -O0, which would make it most of the
# test run's time.
function(zr_add_test_model name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  get_target_property(options ${name} COMPILE_OPTIONS)
  if(options)
    list(REMOVE_ITEM options -O0)
    set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
endfunction()

# zr_add_bench(NAME SOURCES ... [DEPS ...])
function(zr_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY ZR_BENCHMARKS ${name})
endfunction()

# zr_add_fuzz(NAME SOURCES ... [DEPS ...])
function(zr_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  if(NOT ZR_BUILD_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# zr_add_subdirectories_with_cmakelists()
# Adds every direct sub-folder that carries a CMakeLists.txt, in name order.
function(zr_add_subdirectories_with_cmakelists)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()


# zr_add_part(UMBRELLA PREFIX PART SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# One part of a folder library as the static library <PREFIX>_<PART>; the
# folder's umbrella target collects the parts (see zr_finish_umbrella).
function(zr_add_part umbrella prefix part)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  zr_add_library(${prefix}_${part} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS}
                 PUBLIC_DEPS ${ARG_PUBLIC_DEPS})
  if(ARG_SOURCES)
    set_property(GLOBAL APPEND PROPERTY ZR_PARTS_${umbrella} ${prefix}_${part})
  endif()
endfunction()

# Framework part: the static library Nuzo_<PART>.
function(zr_add_nuzo_part part)
  zr_add_part(NuzoAppFramework Nuzo ${part} ${ARGN})
endfunction()

# Game part (source/<part>): the static library Game_<PART>.
function(zr_add_game_part part)
  zr_add_part(ZorORAreGame Game ${part} ${ARGN})
endfunction()

# zr_umbrella(NAME)
# An interface library over every part of the current folder. Each part
# declares the parts it uses, so the linker gets them in an order that needs
# no rescanning; a lower part reaches a higher one only through an interface
# it owns (tests/layers checks the includes).
macro(zr_umbrella name)
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  zr_add_subdirectories_with_cmakelists()
  get_property(_zr_parts GLOBAL PROPERTY ZR_PARTS_${name})
  if(_zr_parts)
    target_link_libraries(${name} INTERFACE ${_zr_parts})
  endif()
endmacro()

# zr_use_generated_bundle(TARGET)
# A test that starts the game on the bundle the build generates: built
# after it, and told where it is (ZR_GAME_BUNDLE_DIR).
function(zr_use_generated_bundle target)
  if(TARGET bundle)
    add_dependencies(${target} bundle)
  endif()
  target_compile_definitions(${target} PRIVATE ZR_GAME_BUNDLE_DIR="${PROJECT_BINARY_DIR}/bundle/")
endfunction()
