# cpack -G DEB in a release build: varnelo_VERSION-1_ARCH.deb with the
# install layout (cmake/Install.cmake). Its run-time dependencies are
# computed from the binaries (dpkg-shlibdeps), plus what the browser pane
# needs to play and to open https pages, which no binary links: GStreamer's
# H.264 and AAC decoders and HLS demuxers, TLS for WebKit and the
# certificates it checks against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Varnelo")
set(CPACK_PACKAGE_CONTACT "Varnelo maintainers <maintainers@varnelo.example>")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's texts are Chinese: a fresh system has no font that draws them.
# libcurl is opened by the program at its first read (curl_library.cpp), and
# xdg-open run to open a download address (shell_layer.cpp): no link shows
# either to dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcurl4, xdg-utils, gstreamer1.0-libav, gstreamer1.0-plugins-bad, gstreamer1.0-plugins-good, glib-networking, ca-certificates, fonts-wqy-microhei | fonts-noto-cjk | fonts-wqy-zenhei")
# The synopsis, then the description in English and Chinese (cpack indents
# it as the control file wants).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plays video pages through online parsing services")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Paste the address of a video page, pick one of five play channels and press
play: the channel's parsing service delivers the page in the program's own
browser pane.
.
粘贴视频网页的地址，选择五个播放通道之一，点击“开始播放”：
该通道的解析服务在程序自带的浏览窗格中播放视频。")
set(CPACK_STRIP_FILES ON)

# What Debian asks of every package: the copyright, the package's changelog
# (gzip -n, so that the same input gives the same bytes), the manual page,
# and the lintian tags that are explained rather than mended.
set(VARNELO_DEBIAN_RELEASE ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
file(STRINGS ${PROJECT_SOURCE_DIR}/data/debian/changelog VARNELO_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT VARNELO_CHANGELOG_TOP MATCHES "^varnelo \\(${VARNELO_DEBIAN_RELEASE}\\) ")
  message(FATAL_ERROR "data/debian/changelog starts with \"${VARNELO_CHANGELOG_TOP}\": "
                      "give version ${VARNELO_DEBIAN_RELEASE} an entry at its top")
endif()
set(VARNELO_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
configure_file(${PROJECT_SOURCE_DIR}/data/varnelo.1.in ${VARNELO_PACKAGE_FILES}/varnelo.1 @ONLY)
set(gzip_to sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip_to)
add_custom_command(OUTPUT ${VARNELO_PACKAGE_FILES}/varnelo.1.gz ${VARNELO_PACKAGE_FILES}/changelog.Debian.gz
                   COMMAND ${gzip_to} ${VARNELO_PACKAGE_FILES}/varnelo.1 ${VARNELO_PACKAGE_FILES}/varnelo.1.gz
                   COMMAND ${gzip_to} ${PROJECT_SOURCE_DIR}/data/debian/changelog
                           ${VARNELO_PACKAGE_FILES}/changelog.Debian.gz
                   DEPENDS ${VARNELO_PACKAGE_FILES}/varnelo.1 ${PROJECT_SOURCE_DIR}/data/debian/changelog
                   VERBATIM)
add_custom_target(varnelo-package-files ALL
                  DEPENDS ${VARNELO_PACKAGE_FILES}/varnelo.1.gz ${VARNELO_PACKAGE_FILES}/changelog.Debian.gz)
install(FILES ${VARNELO_PACKAGE_FILES}/varnelo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${VARNELO_PACKAGE_FILES}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varnelo)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME varnelo)
include(CPack)
