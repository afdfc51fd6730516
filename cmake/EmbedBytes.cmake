# varnelo_embed_bytes(TARGET target NAME Symbol FILE path [DEPENDS what-makes-it...])
#
# Compiles the file into `target` as `extern const Bytes Symbol;`, a constant
# over a static array. The source is made again whenever the file changes.
# FILE may be the output of another target (a generator expression such as
# $<TARGET_FILE:x> or a custom command's output); name that target or file in
# DEPENDS so that it is built first.
#
# The constant is initialised before main like any other global Bytes: other
# globals may hold its address, but should not copy it in their initialisers.
function(varnelo_embed_bytes)
  cmake_parse_arguments(PARSE_ARGV 0 EMBED "" "TARGET;NAME;FILE" "DEPENDS")
  if(NOT EMBED_TARGET OR NOT EMBED_NAME OR NOT EMBED_FILE OR EMBED_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "varnelo_embed_bytes(TARGET target NAME Symbol FILE path [DEPENDS ...])")
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/embedded/${EMBED_TARGET}/${EMBED_NAME}.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/embedded/${EMBED_TARGET}
    COMMAND varnelo-embed-bytes ${EMBED_NAME} ${EMBED_FILE} ${source}
    DEPENDS varnelo-embed-bytes ${EMBED_FILE} ${EMBED_DEPENDS}
    COMMENT "Embedding ${EMBED_NAME}"
    VERBATIM)
  target_sources(${EMBED_TARGET} PRIVATE ${source})
endfunction()
