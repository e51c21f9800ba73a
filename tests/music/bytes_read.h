// What this test process has read so far: Linux's count of the bytes that
// its read calls returned (/proc/self/io rchar), with those of the children
// that it waited for, such as FFmpeg: measure where none runs.
#pragma once

namespace rbtk::testing {

// Fails the test, answering 0, where the count cannot be read.
long long BytesRead();

}  // namespace rbtk::testing
