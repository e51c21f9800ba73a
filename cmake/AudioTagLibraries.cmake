# The music library's two outside libraries as the targets rbtk_taglib (tags)
# and rbtk_utf8proc (Unicode), from Debian's libtag1-dev and libutf8proc-dev
# through pkg-config. Native builds only for now: the Windows builds do not
# add music/ yet.
if(WIN32)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(RBTK_TAGLIB REQUIRED IMPORTED_TARGET taglib)
pkg_check_modules(RBTK_UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
add_library(rbtk_taglib INTERFACE)
target_link_libraries(rbtk_taglib INTERFACE PkgConfig::RBTK_TAGLIB)
add_library(rbtk_utf8proc INTERFACE)
target_link_libraries(rbtk_utf8proc INTERFACE PkgConfig::RBTK_UTF8PROC)
