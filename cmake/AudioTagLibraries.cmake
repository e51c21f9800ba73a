# The libraries of the music library, as the targets rbtk_taglib (TagLib,
# which reads the audio files' tags) and rbtk_utf8proc (Unicode
# normalisation and case folding): the native build takes Debian's
# libtag1-dev and libutf8proc-dev through pkg-config. The Windows builds do
# not build the music library yet.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RBTK_TAGLIB REQUIRED IMPORTED_TARGET taglib)
pkg_check_modules(RBTK_UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)

add_library(rbtk_taglib INTERFACE)
target_link_libraries(rbtk_taglib INTERFACE PkgConfig::RBTK_TAGLIB)
add_library(rbtk_utf8proc INTERFACE)
target_link_libraries(rbtk_utf8proc INTERFACE PkgConfig::RBTK_UTF8PROC)
