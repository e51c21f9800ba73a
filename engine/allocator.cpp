// Every program's operator new and delete are mimalloc's, linked into each
// executable (rbtk_allocator). Reading a music library allocates and frees
// several hundred small objects per audio file inside TagLib, and a run
// writes hundreds of thousands of short strings; mimalloc's free lists serve
// both at a fraction of what the C library's allocator costs, on Windows as
// on Linux. On Linux this also serves the shared libraries' own new and
// delete (TagLib's among them), which bind to the executable's.
#include <mimalloc-new-delete.h>
