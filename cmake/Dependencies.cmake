# Every library comes from Debian packages installed by ./dev setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# libcrypto is linked in from its archive: the program then binds none of its thousands of symbols at
# start-up, and takes only the cipher, key derivation and random parts the save file uses.
set(OPENSSL_USE_STATIC_LIBS TRUE)
if(OPENSSL_CRYPTO_LIBRARY AND NOT OPENSSL_CRYPTO_LIBRARY MATCHES "\\.a$")
  unset(OPENSSL_CRYPTO_LIBRARY CACHE)  # a build folder configured before this found the shared one
endif()
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
# fmt and spdlog are compiled into the program from their headers, each start-up then saves loading and
# binding two shared libraries.
set_property(TARGET spdlog::spdlog_header_only PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads
             fmt::fmt-header-only)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
# tinygltf: only its header is used (engine/render/mesh/TinyGltf.h, compiled without images).
find_package(TinyGLTF REQUIRED)

# Bullet's own CMake config uses relative paths that break; its pkg-config module works.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# Recast/Detour ship neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(recast::${lib} PROPERTIES IMPORTED_LOCATION ${${lib}_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()
set_property(TARGET recast::DetourCrowd recast::DetourTileCache PROPERTY INTERFACE_LINK_LIBRARIES recast::Detour)

# GLM: experimental extensions are used for quaternion helpers.
add_compile_definitions(GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)

# vorthanix_library(NAME DIR [EXCLUDE REGEX...]): an object library of every .cpp below DIR but those whose
# path matches an EXCLUDE pattern (the folder's files decide what is in it, so adding a file needs no edit
# here). Component types register themselves from static
# initialisers, so programs take every object file of these libraries (see vorthanix_link_whole) rather
# than what an archive link would pick.
function(vorthanix_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(pattern ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} OBJECT ${sources})
  # Also linked into the game module (frontend/CMakeLists.txt); calls within a file may still be inlined.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
endfunction()

function(vorthanix_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()
