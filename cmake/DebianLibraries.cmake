# The libraries that the programs take from Debian, as targets:
#   rbtk_taglib     TagLib, which reads the tags of audio files (<fileref.h>)
#   rbtk_utf8proc   utf8proc, which normalises and case-folds Unicode
#                   (<utf8proc.h>)
#   rbtk_mimalloc   mimalloc, the memory allocator of every program
#                   (<mimalloc.h>; engine/allocator.cpp); not in a build with
#                   the sanitizers, which keep the allocator that they check
#   target_link_libraries(TARGET PRIVATE rbtk_taglib rbtk_utf8proc)
# gives TARGET their headers, their libraries and the definitions that their
# headers need for the kind of link.
#
# Natively they are Debian's libtag1-dev, libutf8proc-dev and
# libmimalloc-dev. Debian has no MinGW build of any, so a MinGW build makes
# its own, static, from Debian's source packages of exactly the versions of
# those -dev packages: the same code with the same Debian patches on every
# platform. It does so once per build folder, while the folder is
# configured, in debian-libs/ there:
#   apt/      an apt configuration of the build's own with deb-src entries,
#             which leaves the machine's apt configuration and state alone
#   source/   the source packages, fetched and unpacked with their patches
#   build/    their builds with this build's toolchain file
#   install/  their headers and static libraries, and recipe.txt, which says
#             what was built: a later configure reuses them while it matches
#   logs/     every step's output
# The cache entries RBTK_TAGLIB_DEBIAN_SOURCE, RBTK_UTF8PROC_DEBIAN_SOURCE and
# RBTK_MIMALLOC_DEBIAN_SOURCE hold the source package and version built
# ("taglib 1.13-2+deb12u1") for the release's read-me.

if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(RBTK_TAGLIB REQUIRED IMPORTED_TARGET taglib)
  pkg_check_modules(RBTK_UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
  add_library(rbtk_taglib INTERFACE)
  target_link_libraries(rbtk_taglib INTERFACE PkgConfig::RBTK_TAGLIB)
  add_library(rbtk_utf8proc INTERFACE)
  target_link_libraries(rbtk_utf8proc INTERFACE PkgConfig::RBTK_UTF8PROC)
  if(NOT RBTK_SANITIZE)
    find_package(mimalloc REQUIRED CONFIG)
    add_library(rbtk_mimalloc INTERFACE)
    target_link_libraries(rbtk_mimalloc INTERFACE mimalloc)
  endif()
  return()
endif()

set(RBTK_DEBIAN_LIBS ${CMAKE_BINARY_DIR}/debian-libs)

# The source package NAME and VERSION that the installed Debian package
# DEV_PACKAGE was built from.
function(rbtk_debian_source_of dev_package out_name out_version)
  execute_process(
    COMMAND dpkg-query --show "--showformat=\${db:Status-Status} \${source:Package} \${source:Version}\n"
            ${dev_package}
    OUTPUT_VARIABLE lines ERROR_QUIET)
  # One line per architecture that dpkg knows the package for; Multi-Arch:
  # same keeps the versions of installed ones equal.
  string(REPLACE "\n" ";" lines "${lines}")
  set(installed "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^installed ([^ ]+ [^ ]+)$")
      list(APPEND installed ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES installed)
  list(LENGTH installed count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "The MinGW build makes the version of Debian's ${dev_package} from its source "
                        "package, but ${dev_package} is not installed")
  endif()
  string(REPLACE " " ";" fields "${installed}")
  list(GET fields 0 name)
  list(GET fields 1 version)
  set(${out_name} ${name} PARENT_SCOPE)
  set(${out_version} ${version} PARENT_SCOPE)
endfunction()

# Runs one step of making the libraries with its output in logs/STEP.log; a
# failure ends the configuration and shows the end of that log.
#   rbtk_debian_libs_step(STEP [WORKING_DIRECTORY DIR] COMMAND ...)
function(rbtk_debian_libs_step step)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WORKING_DIRECTORY" "COMMAND")
  set(log ${RBTK_DEBIAN_LIBS}/logs/${step}.log)
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${RBTK_DEBIAN_LIBS})
  endif()
  execute_process(COMMAND ${arg_COMMAND} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY}
                  OUTPUT_FILE ${log} ERROR_FILE ${log} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    execute_process(COMMAND tail -n 30 ${log})
    message(FATAL_ERROR "Making the MinGW builds of Debian's libraries: step ${step} failed (${status}); "
                        "its whole output is in ${log}")
  endif()
endfunction()

# Fetches the source packages NAME=VERSION... into source/, through an apt
# configuration of the build's own in apt/ (scripts/fetch-debian-sources).
function(rbtk_fetch_debian_sources)
  rbtk_debian_libs_step(fetch COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-debian-sources ${RBTK_DEBIAN_LIBS} ${ARGN})
endfunction()

# Unpacks the fetched source package NAME VERSION into source/NAME with
# Debian's patches applied, builds it statically with this build's toolchain
# file and the CMake options that follow, and installs it into install/.
function(rbtk_build_debian_source name version)
  string(REGEX REPLACE "^[0-9]+:" "" file_version ${version})
  # apt has checked every file of the package against the signed index, so
  # dpkg-source's warning that it cannot check the .dsc's own signature (it
  # has no keyring of Debian's developers) leaves nothing unchecked.
  rbtk_debian_libs_step(${name}-unpack WORKING_DIRECTORY ${RBTK_DEBIAN_LIBS}/source
                        COMMAND dpkg-source -x ${name}_${file_version}.dsc ${name})
  set(build ${RBTK_DEBIAN_LIBS}/build/${name})
  rbtk_debian_libs_step(${name}-configure COMMAND
    ${CMAKE_COMMAND} -S ${RBTK_DEBIAN_LIBS}/source/${name} -B ${build} -G "${CMAKE_GENERATOR}"
      -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM} -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=${RBTK_DEBIAN_LIBS}/install
      -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF ${ARGN})
  rbtk_debian_libs_step(${name}-build COMMAND ${CMAKE_COMMAND} --build ${build})
  rbtk_debian_libs_step(${name}-install COMMAND ${CMAKE_COMMAND} --install ${build})
endfunction()

# Makes TagLib, utf8proc and mimalloc for this MinGW build unless install/
# holds them already, and defines their targets.
function(rbtk_mingw_debian_libraries)
  rbtk_debian_source_of(libtag1-dev taglib taglib_version)
  rbtk_debian_source_of(libutf8proc-dev utf8proc utf8proc_version)
  rbtk_debian_source_of(libmimalloc-dev mimalloc mimalloc_version)
  set(RBTK_TAGLIB_DEBIAN_SOURCE "${taglib} ${taglib_version}"
      CACHE INTERNAL "TagLib's Debian source package and version")
  set(RBTK_UTF8PROC_DEBIAN_SOURCE "${utf8proc} ${utf8proc_version}"
      CACHE INTERNAL "utf8proc's Debian source package and version")
  set(RBTK_MIMALLOC_DEBIAN_SOURCE "${mimalloc} ${mimalloc_version}"
      CACHE INTERNAL "mimalloc's Debian source package and version")

  # Debian's patches make TagLib use Debian's utfcpp headers in place of the
  # copy in its sources. Header-only and the same for every architecture,
  # they serve the MinGW build too.
  set(utfcpp_include /usr/include/utf8cpp)
  if(NOT EXISTS ${utfcpp_include}/utf8/checked.h)
    message(FATAL_ERROR "TagLib's Debian source package needs Debian's libutfcpp-dev (${utfcpp_include})")
  endif()
  # The Windows program needs neither the compressed ID3v2 frames that zlib
  # would read nor TagLib's C bindings.
  set(taglib_options -DWITH_ZLIB=OFF -DBUILD_TESTING=OFF -DBUILD_EXAMPLES=OFF -DBUILD_BINDINGS=OFF
                     "-DCMAKE_CXX_FLAGS=-isystem ${utfcpp_include}")
  set(utf8proc_options -DUTF8PROC_ENABLE_TESTING=OFF)
  # The static library alone, into install/lib and install/include. It
  # leaves malloc as it is: the programs take mimalloc through their
  # operator new and delete (engine/allocator.cpp).
  set(mimalloc_options -DMI_BUILD_SHARED=OFF -DMI_BUILD_OBJECT=OFF -DMI_BUILD_TESTS=OFF -DMI_OVERRIDE=OFF
                       -DMI_INSTALL_TOPLEVEL=ON)

  set(recipe "${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_VERSION}
${CMAKE_TOOLCHAIN_FILE}
${RBTK_TAGLIB_DEBIAN_SOURCE}: ${taglib_options}
${RBTK_UTF8PROC_DEBIAN_SOURCE}: ${utf8proc_options}
${RBTK_MIMALLOC_DEBIAN_SOURCE}: ${mimalloc_options}
")
  set(install ${RBTK_DEBIAN_LIBS}/install)
  set(built_recipe "")
  if(EXISTS ${install}/recipe.txt)
    file(READ ${install}/recipe.txt built_recipe)
  endif()
  if(NOT built_recipe STREQUAL recipe)
    message(STATUS "Building ${RBTK_TAGLIB_DEBIAN_SOURCE}, ${RBTK_UTF8PROC_DEBIAN_SOURCE} and "
                   "${RBTK_MIMALLOC_DEBIAN_SOURCE} from Debian's source packages, once for this build folder "
                   "(logs in ${RBTK_DEBIAN_LIBS}/logs)")
    file(REMOVE_RECURSE ${RBTK_DEBIAN_LIBS})
    file(MAKE_DIRECTORY ${RBTK_DEBIAN_LIBS}/logs)
    rbtk_fetch_debian_sources(${taglib}=${taglib_version} ${utf8proc}=${utf8proc_version}
                              ${mimalloc}=${mimalloc_version})
    rbtk_build_debian_source(${taglib} ${taglib_version} ${taglib_options})
    rbtk_build_debian_source(${utf8proc} ${utf8proc_version} ${utf8proc_options})
    rbtk_build_debian_source(${mimalloc} ${mimalloc_version} ${mimalloc_options})
    file(WRITE ${install}/recipe.txt "${recipe}")
  endif()

  add_library(rbtk_taglib STATIC IMPORTED)
  set_target_properties(rbtk_taglib PROPERTIES
    IMPORTED_LOCATION ${install}/lib/libtag.a
    INTERFACE_INCLUDE_DIRECTORIES ${install}/include/taglib
    INTERFACE_COMPILE_DEFINITIONS TAGLIB_STATIC)
  add_library(rbtk_utf8proc STATIC IMPORTED)
  set_target_properties(rbtk_utf8proc PROPERTIES
    IMPORTED_LOCATION ${install}/lib/libutf8proc.a
    INTERFACE_INCLUDE_DIRECTORIES ${install}/include
    INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
  add_library(rbtk_mimalloc STATIC IMPORTED)
  set_target_properties(rbtk_mimalloc PROPERTIES
    IMPORTED_LOCATION ${install}/lib/libmimalloc-static.a
    INTERFACE_INCLUDE_DIRECTORIES ${install}/include
    # What mimalloc's own build links its static library with on Windows.
    INTERFACE_LINK_LIBRARIES "psapi;shell32;user32;advapi32;bcrypt")
endfunction()

rbtk_mingw_debian_libraries()
