# The source releases the Android build compiles, each with the SHA-256 of its archive.
# A checksum is written here only after comparing the download with the checksum or
# signature the project itself publishes; until then the Android build stops at that
# library (this development machine reaches no release servers, so none is pinned yet).
set(JIGSAW_libjpeg_turbo_URL https://github.com/libjpeg-turbo/libjpeg-turbo/releases/download/2.1.5/libjpeg-turbo-2.1.5.tar.gz)
set(JIGSAW_libjpeg_turbo_SHA256 "")
set(JIGSAW_libpng_URL https://download.sourceforge.net/libpng/libpng-1.6.39.tar.xz)
set(JIGSAW_libpng_SHA256 "")
set(JIGSAW_sqlite_URL https://www.sqlite.org/2023/sqlite-amalgamation-3400100.zip)
set(JIGSAW_sqlite_SHA256 "")
set(JIGSAW_mbedtls_URL https://github.com/Mbed-TLS/mbedtls/archive/refs/tags/v3.4.1.tar.gz)
set(JIGSAW_mbedtls_SHA256 "")
set(JIGSAW_curl_URL https://curl.se/download/curl-7.88.1.tar.xz)
set(JIGSAW_curl_SHA256 "")
set(JIGSAW_spdlog_URL https://github.com/gabime/spdlog/archive/refs/tags/v1.10.0.tar.gz)
set(JIGSAW_spdlog_SHA256 "")
set(JIGSAW_nlohmann_json_URL https://github.com/nlohmann/json/releases/download/v3.11.2/json.tar.xz)
set(JIGSAW_nlohmann_json_SHA256 "")
set(JIGSAW_tweeny_URL https://github.com/mobius3/tweeny/archive/refs/tags/v3.2.0.tar.gz)
set(JIGSAW_tweeny_SHA256 "")
set(JIGSAW_concurrentqueue_URL https://github.com/cameron314/concurrentqueue/archive/refs/tags/v1.0.3.tar.gz)
set(JIGSAW_concurrentqueue_SHA256 "")
