# The JPEG decoding tests over small pictures made at build time, for the
# native build and, compiled for Windows, for the Windows builds: included by
# tests/CMakeLists.txt and tests/win32/CMakeLists.txt. Defines the target
# varnelo-jpeg-fixtures (the pictures, in JPEG_FIXTURES) and the test
# program varnelo_jpeg_tests; each includer registers how its tests run.
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(JPEG_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/jpeg-fixtures)
set(jpeg_fixture_names baseline progressive grey cmyk)
list(TRANSFORM jpeg_fixture_names PREPEND ${JPEG_FIXTURES}/ OUTPUT_VARIABLE jpeg_fixture_paths)
list(TRANSFORM jpeg_fixture_paths APPEND .jpg)
add_custom_command(
  OUTPUT ${jpeg_fixture_paths}
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/jpeg_fixtures.sh ${JPEG_FIXTURES}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/jpeg_fixtures.sh
  COMMENT "Making the JPEG test pictures"
  VERBATIM)
add_custom_target(varnelo-jpeg-fixtures DEPENDS ${jpeg_fixture_paths})
add_executable(varnelo_jpeg_tests ${CMAKE_CURRENT_LIST_DIR}/decode_jpeg_test.cpp)
foreach(fixture Baseline Progressive Grey Cmyk)
  string(TOLOWER ${fixture} file)
  varnelo_embed_bytes(TARGET varnelo_jpeg_tests NAME Jpeg${fixture} FILE ${JPEG_FIXTURES}/${file}.jpg)
endforeach()
target_link_libraries(varnelo_jpeg_tests PRIVATE varnelo_jpeg varnelo_help GTest::gtest_main)
