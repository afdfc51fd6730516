#!/usr/bin/env bash
# Installs the Debian packages the build, the program and its tests need,
# and any further packages named as arguments (./bench names chromium),
# only those that are missing, then fetches libjpeg-turbo's Debian source
# package for the Windows build if it is not there yet. Runs apt-get as
# root, or through sudo. With --list it only prints the packages it ensures,
# one a line (the OutsideCommands test reads them).
set -euo pipefail
list_only=false
if [[ ${1:-} == --list ]]; then
  list_only=true
  shift
fi

# The Windows build compiles libjpeg-turbo from Debian's source package
# (host/jpeg/LibjpegTurboWindows.cmake looks for it here). The user's cache
# folder: outside every checkout and build folder, so one download serves
# them all and the source is never committed; not the program's own
# ~/.cache/varnelo, which its users may clear.
jpeg_source=${XDG_CACHE_HOME:-$HOME/.cache}/varnelo-build/libjpeg-turbo
# The Windows pane's WebView2 SDK (NuGet package Microsoft.Web.WebView2, BSD
# licence): its headers, its loader DLLs and its licence, fetched from the
# NuGet registry's v3 package store (VARNELO_NUGET_STORE names another) into
# the same cache, never committed, for the Windows pane's WebView2 engine,
# which is still to come. This version's core
# interfaces are those of the runtime 109, the last for Windows 7 and 8.1;
# the package is checked against its SHA-512 before anything is taken out.
webview2_version=1.0.2903.40
webview2_sha512=a432d2ae9ca66b7c723865e5c37028c32ed771e05d7896ee919cca2d574f085bf27e79fc3eb08bca5327e9ce39ea36b44dc38e6a5f0875009538d0d153638693
webview2_sdk=${XDG_CACHE_HOME:-$HOME/.cache}/varnelo-build/webview2-$webview2_version
nuget_store=${VARNELO_NUGET_STORE:-https://api.nuget.org/v3-flatcontainer}
# apt-get source reads the source lists of these entries: Debian's images
# have them in the deb822 format, a system that Debian's installer set up in
# one-line entries.
apt_sources=${VARNELO_APT_SOURCES:-/etc/apt/sources.list.d/debian.sources}
[[ -n ${VARNELO_APT_SOURCES:-} || -f $apt_sources ]] || apt_sources=/etc/apt/sources.list
if [[ $apt_sources == *.sources ]]; then
  has_deb_src='^Types:.*deb-src'
  add_deb_src='s/^Types: deb$/Types: deb deb-src/'
else
  has_deb_src='^deb-src[[:space:]]'
  add_deb_src='s/^deb([[:space:]].*)$/deb\1\ndeb-src\1/'
fi

packages=(
  # Build
  g++ cmake make pkg-config
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libgtk-3-dev libwebkit2gtk-4.0-dev
  libcurl4-openssl-dev libjpeg62-turbo-dev
  # What the browser pane needs beyond WebKitGTK's own dependencies (which
  # bring GStreamer's base and good plugins: the MP4 demuxer and the audio
  # parsers) to play H.264 with AAC, from a file and through Media Source
  # Extensions, and to open https pages. WebKitGTK only recommends them, and
  # --no-install-recommends below leaves recommendations out.
  gstreamer1.0-libav               # the H.264 and AAC decoders
  # HLS given straight to a <video> (the HLS and MPEG-TS demuxers), and the
  # H.264 parser the engine puts before the decoder of a demuxed stream.
  gstreamer1.0-plugins-bad
  glib-networking ca-certificates  # TLS for the pane, and the certificates it checks against
  # Tests and the demo services
  libgtest-dev libcpp-httplib-dev
  libbenchmark-dev libxtst-dev  # ./bench: the text routines' benchmark, the click it times
  clang libclang-rt-14-dev  # the fuzz targets: clang, and libFuzzer with the sanitizer runtimes
  ffmpeg  # makes the demo channels' test stream
  xvfb xauth xdotool wmctrl openbox xclip x11-utils x11-xserver-utils imagemagick xdg-utils
  iproute2 util-linux  # the real-window tests' own loopback network
  attr                 # reads the hidden mark on the skin engine the program writes
  desktop-file-utils librsvg2-bin  # check the installed desktop entry and render its icon
  fonts-wqy-microhei
  shellcheck  # ./test checks every shell script with it
  git xxd     # the script checks list the checkout's files; a notice's bytes shown
  unzip       # reads the Windows download back, takes the WebView2 SDK out of its package
  curl        # fetches the WebView2 SDK's package
  # The Debian package's checks: lintian, and a fresh Debian 12 root that
  # the package is installed into and the program run in
  lintian debootstrap bubblewrap
  # The Windows build: the MinGW-w64 cross compilers for the shipped 32-bit
  # program and its 64-bit twin, wine64 that runs the twin in the tests
  # with the wine, wineboot and wineserver commands of wine (which wine64
  # only recommends), libjpeg-turbo's SIMD code, and apt-get source's
  # unpacking
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64 wine64 wine
  nasm dpkg-dev
  "$@"
)
# Installed only where no npm command is (below); listed all the same.
if $list_only; then
  printf '%s\n' "${packages[@]}" nodejs npm
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
# npm installs the players the demo channels' player pages are built on.
# Some machines have node and npm from a nodejs package of another origin,
# which Debian's npm would conflict with: Debian's come only without them.
command -v npm >/dev/null || missing+=(nodejs npm)
# Without deb-src beside deb, apt-get source finds no source package.
need_sources=false
if [[ ! -f $jpeg_source/jpeglib.h ]] && ! grep -Eq "$has_deb_src" "$apt_sources"; then
  need_sources=true
fi

if ((${#missing[@]} > 0)) || $need_sources; then
  if ((EUID == 0)); then
    as_root=()
  elif command -v sudo >/dev/null; then
    # sudo drops most of the environment: the variable goes through it.
    as_root=(sudo DEBIAN_FRONTEND=noninteractive)
  else
    ((${#missing[@]} == 0)) || echo "These Debian packages are missing: ${missing[*]}" >&2
    ! $need_sources || echo "libjpeg-turbo's source package needs deb-src in $apt_sources" >&2
    echo "That needs root, and this machine has no sudo. As root, run:" >&2
    ! $need_sources || echo "  sed -Ei '$add_deb_src' $apt_sources" >&2
    echo "  apt-get update${missing[*]:+ && apt-get install --no-install-recommends ${missing[*]}}" >&2
    echo "then run this command again." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if $need_sources; then
    echo "Adding the source packages to $apt_sources"
    "${as_root[@]}" sed -Ei "$add_deb_src" "$apt_sources"
  fi
  "${as_root[@]}" apt-get update
  if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

if [[ ! -f $jpeg_source/jpeglib.h ]]; then
  # As the user, not root: the cache is theirs. Unpacked beside and moved
  # into place whole, so an interrupted fetch leaves no half source.
  mkdir -p "${jpeg_source%/*}"
  fetch=$(mktemp -d "$jpeg_source.fetch.XXXXXX")
  trap 'rm -rf "$fetch"' EXIT
  (cd "$fetch" && apt-get source libjpeg-turbo)
  rm -rf "$jpeg_source"
  mv "$fetch"/libjpeg-turbo-*/ "$jpeg_source"
  echo "libjpeg-turbo's source (Debian, $(basename "$fetch"/*.dsc .dsc)) is in $jpeg_source"
fi

if [[ ! -f $webview2_sdk/include/WebView2.h ]]; then
  # As the user, into the cache; checked, then moved into place whole.
  mkdir -p "${webview2_sdk%/*}"
  sdk_fetch=$(mktemp -d "$webview2_sdk.fetch.XXXXXX")
  trap 'rm -rf "$sdk_fetch" "${fetch:-}"' EXIT
  package=$sdk_fetch/package.nupkg
  curl -fsSL --retry 3 -o "$package" \
    "$nuget_store/microsoft.web.webview2/$webview2_version/microsoft.web.webview2.$webview2_version.nupkg"
  if [[ $(sha512sum "$package" | cut -d' ' -f1) != "$webview2_sha512" ]]; then
    echo "The WebView2 SDK's package is not the one expected (SHA-512 differs): $package" >&2
    exit 1
  fi
  mkdir "$sdk_fetch/sdk"
  unzip -q "$package" 'build/native/include/*' 'build/native/x86/WebView2Loader.dll' \
    'build/native/x64/WebView2Loader.dll' LICENSE.txt -d "$sdk_fetch/package"
  mv "$sdk_fetch/package/build/native/include" "$sdk_fetch/sdk/include"
  mv "$sdk_fetch/package/build/native/x86" "$sdk_fetch/sdk/x86"
  mv "$sdk_fetch/package/build/native/x64" "$sdk_fetch/sdk/x64"
  mv "$sdk_fetch/package/LICENSE.txt" "$sdk_fetch/sdk/"
  rm -rf "$webview2_sdk"
  mv "$sdk_fetch/sdk" "$webview2_sdk"
  echo "The WebView2 SDK $webview2_version is in $webview2_sdk"
fi
