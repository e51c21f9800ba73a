// Every caption fits its control in the fonts that the virtual display has,
// so that no text is cut off.
#include <windows.h>

#include "caption_fit.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

using Layout = ProgramTest;

HFONT OwnFont(HWND control) { return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)); }

void ExpectAllFit(HWND window) {
  for (const Misfit& misfit : Misfits(window, OwnFont)) {
    ADD_FAILURE() << "caption of control " << misfit.id << " cut off: " << misfit.text.cx << " x "
                  << misfit.text.cy << " pixels in " << misfit.room.right - misfit.room.left
                  << " x " << misfit.room.bottom - misfit.room.top;
  }
}

TEST_F(Layout, CaptionsOfEveryWindowFit) {
  SCOPED_TRACE("main window");
  ExpectAllFit(Form().Handle());
  SCOPED_TRACE("About box");
  ExpectAllFit(windows_.AboutBox->Handle());
  SCOPED_TRACE("progress dialog");
  ExpectAllFit(windows_.AbortBox->Handle());
}

}  // namespace
}  // namespace rbtk::test
