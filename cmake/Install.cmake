# cmake --install: the program and the engine it carries side by side in a
# directory of their own, a command on PATH that reaches the program, and
# what a desktop needs to list it. The program finds the engine beside
# itself and so writes nothing where it is installed, which the user usually
# cannot write.
include(GNUInstallDirs)
set(VARNELO_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/varnelo)
install(TARGETS varnelo varnelo-sandbox-check RUNTIME DESTINATION ${VARNELO_INSTALL_DIR})
install(TARGETS SkinH_EL LIBRARY DESTINATION ${VARNELO_INSTALL_DIR})
# A relative link: the program's directory is that of the file the link
# reaches, and the tree may be moved as a whole (a package's staging
# directory, DESTDIR, or --prefix at install time).
file(RELATIVE_PATH VARNELO_LINK_TARGET /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${VARNELO_INSTALL_DIR}/varnelo)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  message(STATUS \"Installing: \${bin}/varnelo -> ${VARNELO_LINK_TARGET}\")
  file(CREATE_LINK \"${VARNELO_LINK_TARGET}\" \"\${bin}/varnelo\" SYMBOLIC)
")
install(FILES ${PROJECT_SOURCE_DIR}/data/varnelo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/varnelo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
