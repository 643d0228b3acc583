# Our own targets build warning-free; libraries' headers come in as SYSTEM so their warnings stay theirs.
function(sa_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's optimiser reports string concatenation inside libstdc++ as an overlapping copy
    # (-Wrestrict) at -O2/-O3: a known false positive in the library, not in our code.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Declares a platform or game library: sa_library(NAME sources... DEPS libs...)
function(sa_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  sa_target_warnings(${name})
endfunction()

# Declares a GoogleTest executable registered with CTest: sa_test(NAME sources... DEPS libs...)
function(sa_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/DefaultSourceDir.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  # The source tree the program reads content and fixtures from when SA_SOURCE_DIR does not say,
  # so a test program run by hand works as it does under CTest.
  target_compile_definitions(${name} PRIVATE SA_DEFAULT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  sa_target_warnings(${name})
  # Each build tree keeps its tests' scratch files apart, so suites run from two checkouts at
  # once never write over each other's fixtures and pictures.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-tmp)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1"
               ENVIRONMENT_MODIFICATION "TEST_TMPDIR=set:${CMAKE_BINARY_DIR}/test-tmp/")
endfunction()
