# The shipped 32-bit Windows program. Nothing built here can run on the test
# machines, which execute no 32-bit code.
set(RBTK_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
