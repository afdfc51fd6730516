# varnelo_gbk_literals(target...): the targets' string literals are compiled
# as GBK bytes, as the program has always sent and compared them; sources
# stay UTF-8.
#
# gcc converts literals itself (-fexec-charset=GBK). clang writes literals in
# UTF-8 only: for it every compile goes through gbk-literals-launcher.sh,
# which compiles a GBK copy of the source where the option asks for one and
# passes every other compile through as it comes. Include this before any
# target is defined, so that the launcher covers them all.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(PREPEND CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/gbk-literals-launcher.sh)
endif()

function(varnelo_gbk_literals)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -fexec-charset=GBK)
  endforeach()
endfunction()
