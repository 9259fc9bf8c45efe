# The fuzzers: the kit and the game built again by clang with libFuzzer's
# coverage and the address and undefined-behaviour sanitizers, one fuzzer per
# loader of outside input (the names in fuzz/fuzz_targets.cpp).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzzers need clang: use the fuzz preset")
endif()

set(TORVAX_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
  -fno-omit-frame-pointer -g -O1)
set(TORVAX_FUZZ_LINK -fsanitize=fuzzer,address,undefined)

# clang knows no execution character set but UTF-8, so the game's sources are
# rewritten with their literals' code page 932 bytes spelled out; the same
# bytes g++ makes with -fexec-charset=CP932.
add_executable(cp932_literals fuzz/cp932_literals.cpp)
file(GLOB_RECURSE TORVAX_GAME_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(REMOVE_ITEM TORVAX_GAME_FILES ${CMAKE_SOURCE_DIR}/src/torvax_main.cpp)
set(TORVAX_CP932_DIR ${CMAKE_BINARY_DIR}/cp932)
set(TORVAX_CP932_SOURCES)
set(TORVAX_CP932_HEADERS)
foreach(source ${TORVAX_GAME_FILES})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
  set(out ${TORVAX_CP932_DIR}/${relative})
  add_custom_command(OUTPUT ${out}
    COMMAND cp932_literals ${source} ${out}
    DEPENDS ${source} cp932_literals
    VERBATIM)
  if(source MATCHES "\\.cpp$")
    list(APPEND TORVAX_CP932_SOURCES ${out})
  else()
    list(APPEND TORVAX_CP932_HEADERS ${out})
  endif()
endforeach()
# Every header is rewritten before the first game source compiles.
add_custom_target(cp932_headers DEPENDS ${TORVAX_CP932_HEADERS})

add_library(kit STATIC ${TORVAX_KIT_SOURCES})
target_include_directories(kit PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(kit PRIVATE ${TORVAX_FUZZ_FLAGS})
target_link_libraries(kit PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::OPENAL
  PkgConfig::VORBISFILE PNG::PNG JPEG::JPEG Threads::Threads)

add_library(game STATIC ${TORVAX_CP932_SOURCES})
add_dependencies(game cp932_headers)
target_include_directories(game PUBLIC ${TORVAX_CP932_DIR}/src ${CMAKE_SOURCE_DIR})
# The spelled-out bytes are what the literals are meant to hold.
target_compile_options(game PRIVATE ${TORVAX_FUZZ_FLAGS} -Wno-invalid-source-encoding)
target_link_libraries(game PUBLIC kit PkgConfig::LIBCURL OpenSSL::Crypto)

add_library(fuzz_targets STATIC fuzz/fuzz_targets.cpp)
target_compile_options(fuzz_targets PRIVATE ${TORVAX_FUZZ_FLAGS})
target_link_libraries(fuzz_targets PUBLIC game)

set(TORVAX_FUZZERS scene_script object_script motion_script config_file save_file emblem_file
  score_file unlock_file replay_file bmp_picture png_picture jpeg_picture wav_sound ogg_sound
  keyed_reply my_replays_reply index_reply update_news replay_download account_file
  online_settings)
foreach(name ${TORVAX_FUZZERS})
  add_executable(fuzz_${name} fuzz/fuzz_main.cpp)
  target_compile_definitions(fuzz_${name} PRIVATE TORVAX_FUZZ_TARGET="${name}")
  target_compile_options(fuzz_${name} PRIVATE ${TORVAX_FUZZ_FLAGS})
  target_link_options(fuzz_${name} PRIVATE ${TORVAX_FUZZ_LINK})
  target_link_libraries(fuzz_${name} PRIVATE fuzz_targets)
endforeach()
