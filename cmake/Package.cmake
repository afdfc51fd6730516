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
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-libav, gstreamer1.0-plugins-bad, gstreamer1.0-plugins-good, glib-networking, ca-certificates")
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
include(CPack)
