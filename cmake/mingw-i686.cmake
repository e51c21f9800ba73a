# The shipped 32-bit Windows program. The test machines execute no 32-bit
# code themselves: scripts/test-shipped-build runs it under QEMU.
set(RBTK_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
