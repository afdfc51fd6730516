# The desktop toolkit, found once for every target that uses it:
#   varnelo_toolkit   wxWidgets with its web view (headers, definitions, flags
#                     and libraries), for the desktop host and the tools and
#                     benchmarks that open windows of their own;
#   PkgConfig::GTK3   GTK 3 itself, for the skin engine and the host;
#   PkgConfig::WEBKIT the WebKitGTK that wxWebView is built on, for what
#                     wxWebView does not offer.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS webview core base)
add_library(varnelo_toolkit INTERFACE)
target_include_directories(varnelo_toolkit SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(varnelo_toolkit INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(varnelo_toolkit INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(varnelo_toolkit INTERFACE ${wxWidgets_LIBRARIES})

pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.0)
