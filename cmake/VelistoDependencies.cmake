# Every third-party library is found once, here, and used through these targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(TBB REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
# libcurl fetches media from http, https and file addresses (the media downloader).
find_package(CURL REQUIRED)
# OpenSSL's libcrypto: SHA-256 digests (stable names of linked LUT copies).
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
# Howard Hinnant's date library parses ISO 8601 dates and times (header-only).
find_package(date REQUIRED)
# ICU transliterates and case-maps text (slugs, capitalisation).
find_package(ICU REQUIRED COMPONENTS uc i18n)
# Debian 12's OpenImageIO CMake config drags in a broken PyImath target; pkg-config is clean.
pkg_check_modules(OIIO REQUIRED IMPORTED_TARGET OpenImageIO)
# Imath's half: the binary16 samples of half-float buffers and tables.
pkg_check_modules(IMATH REQUIRED IMPORTED_TARGET Imath)
# Highway: portable SIMD kernels, dispatched at run time to the CPU's widest unit.
pkg_check_modules(HWY REQUIRED IMPORTED_TARGET libhwy)
pkg_check_modules(HEIF REQUIRED IMPORTED_TARGET libheif)
# LittleCMS: the ICC profiles files embed and the ones read from them.
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
# Exiv2: the EXIF, XMP and IPTC of pictures, read and carried to exports.
pkg_check_modules(EXIV2 REQUIRED IMPORTED_TARGET exiv2)
# zlib: the checksum of the PNG chunk we add.
find_package(ZLIB REQUIRED)
# the inks of CMYK JPEGs, which OpenImageIO only hands over as RGB
find_package(JPEG REQUIRED)
# libdeflate: the one-pass inflate of common PNG files' pixels.
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET
  libavformat libavcodec libavutil libswscale libswresample libavfilter)
# Multimedia: the players' sound (QAudioSink). DBus: the screensaver inhibit
# held during exports. The loading animation's Qt
# Lottie (Qt.labs.lottieqt) is a QML module the engine loads at run time:
# nothing to link.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Qml Quick QuickControls2 Multimedia DBus Test)
qt_standard_project_setup()

if(VELISTO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(OCIO IMPORTED_TARGET OpenColorIO)
endif()
if(VELISTO_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
