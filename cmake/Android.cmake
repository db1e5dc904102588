# The ANDROID branch of the build (the NDK's toolchain, driven by android/app/build.gradle):
# every library the engine links is built here from its source release, as the phone has
# none of them. SDL, SDL_ttf and SDL_mixer come from the folders the Gradle build
# downloaded and checked (JIGSAW_SDL_SOURCE, JIGSAW_SDL_TTF_SOURCE, JIGSAW_SDL_MIXER_SOURCE);
# the others are downloaded by CMake, each pinned to a SHA-256 in AndroidSources.cmake.
# The catalogue server, the sound synthesiser, the tests and the benchmarks are left out.
include(FetchContent)
include(${CMAKE_CURRENT_LIST_DIR}/AndroidSources.cmake)

foreach(source JIGSAW_SDL_SOURCE JIGSAW_SDL_TTF_SOURCE JIGSAW_SDL_MIXER_SOURCE)
  if(NOT IS_DIRECTORY "${${source}}")
    message(FATAL_ERROR "${source} must name an unpacked source release (android/app/build.gradle sets it)")
  endif()
endforeach()

# SDL itself is the shared library SDL's Java activity loads; the rest link statically
# into the game's library.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
add_subdirectory(${JIGSAW_SDL_SOURCE} ${CMAKE_BINARY_DIR}/third-party/SDL2 EXCLUDE_FROM_ALL)
set(BUILD_SHARED_LIBS OFF)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${JIGSAW_SDL_TTF_SOURCE} ${CMAKE_BINARY_DIR}/third-party/SDL2_ttf EXCLUDE_FROM_ALL)
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MIDI OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MOD OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_OPUS OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_FLAC OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3 OFF CACHE BOOL "" FORCE)
add_subdirectory(${JIGSAW_SDL_MIXER_SOURCE} ${CMAKE_BINARY_DIR}/third-party/SDL2_mixer EXCLUDE_FROM_ALL)

# A pinned source release; the build stops when its checksum is not written down.
function(jigsaw_fetch name)
  if(NOT JIGSAW_${name}_SHA256)
    message(FATAL_ERROR "No SHA-256 pinned for ${name} (${JIGSAW_${name}_URL}) in cmake/AndroidSources.cmake")
  endif()
  FetchContent_Declare(${name} URL ${JIGSAW_${name}_URL} URL_HASH SHA256=${JIGSAW_${name}_SHA256}
                       DOWNLOAD_EXTRACT_TIMESTAMP ON)
  FetchContent_MakeAvailable(${name})
endfunction()

set(ENABLE_SHARED OFF CACHE BOOL "" FORCE)
set(WITH_TURBOJPEG ON CACHE BOOL "" FORCE)
jigsaw_fetch(libjpeg_turbo)
add_library(libjpeg-turbo::turbojpeg ALIAS turbojpeg-static)
target_include_directories(turbojpeg-static INTERFACE ${libjpeg_turbo_SOURCE_DIR})

set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
jigsaw_fetch(libpng)
add_library(PNG::PNG ALIAS png_static)
target_include_directories(png_static INTERFACE ${libpng_SOURCE_DIR} ${libpng_BINARY_DIR})

jigsaw_fetch(sqlite)
add_library(jigsaw_sqlite STATIC ${sqlite_SOURCE_DIR}/sqlite3.c)
target_include_directories(jigsaw_sqlite PUBLIC ${sqlite_SOURCE_DIR})
add_library(SQLite::SQLite3 ALIAS jigsaw_sqlite)

set(ENABLE_TESTING OFF CACHE BOOL "" FORCE)
set(ENABLE_PROGRAMS OFF CACHE BOOL "" FORCE)
jigsaw_fetch(mbedtls)
set(CURL_USE_MBEDTLS ON CACHE BOOL "" FORCE)
set(CURL_USE_OPENSSL OFF CACHE BOOL "" FORCE)
set(BUILD_CURL_EXE OFF CACHE BOOL "" FORCE)
set(HTTP_ONLY ON CACHE BOOL "" FORCE)
jigsaw_fetch(curl)

set(SPDLOG_BUILD_SHARED OFF CACHE BOOL "" FORCE)
jigsaw_fetch(spdlog)
set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
jigsaw_fetch(nlohmann_json)
jigsaw_fetch(tweeny)
jigsaw_fetch(concurrentqueue)
# The engine includes them as the Debian packages install them.
add_library(jigsaw_header_libraries INTERFACE)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/third-party/include)
file(CREATE_LINK ${tweeny_SOURCE_DIR}/include ${CMAKE_BINARY_DIR}/third-party/include/tweeny SYMBOLIC)
file(CREATE_LINK ${concurrentqueue_SOURCE_DIR} ${CMAKE_BINARY_DIR}/third-party/include/concurrentqueue SYMBOLIC)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/third-party/include)

find_library(JIGSAW_GLES GLESv3 REQUIRED)
find_library(JIGSAW_EGL EGL REQUIRED)
find_library(JIGSAW_ANDROID_LOG log REQUIRED)
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_libraries(PkgConfig::GLES INTERFACE ${JIGSAW_GLES} ${JIGSAW_EGL} ${JIGSAW_ANDROID_LOG})
find_package(Threads REQUIRED)
