/*
 * Places an X11 window by hand where no window manager would do it. The function first makes sure
 * that the window is on X and that no manager runs, then works out a rectangle on the window's
 * display and sends it to the X server. Builds without X11 get an empty function, so callers need
 * no condition of their own.
 */
#include "platform/unmanaged_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(VAEL_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace vael {

#if defined(VAEL_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {

// A window manager that follows the common rules names its own window on the root window.
bool has_window_manager(Display* display) {
    // True asks only for an existing atom: if no program has ever named it, no manager has set the
    // property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &left, &data);
    if (data) XFree(data);
    // A property of another type also reads as Success, but with a count of 0, so all three are
    // tested.
    return status == Success && type == XA_WINDOW && count == 1;
}

}  // namespace

void follow_fullscreen_unmanaged(SDL_Window* window, bool fullscreen, const SDL_Point& windowed) {
    SDL_SysWMinfo info;
    // SDL reads this version before it fills the structure in.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    if (!display || has_window_manager(display)) return;

    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return;
    SDL_Rect place = screen;
    if (!fullscreen) {
        place.w = windowed.x;
        place.h = windowed.y;
        // Centred on the window's own display, whose corner need not be at 0: width 1280 on a 1920
        // screen starting at 1920 gives 1920 + 320 = 2240.
        place.x = screen.x + (screen.w - place.w) / 2;
        place.y = screen.y + (screen.h - place.h) / 2;
    }
    XMoveResizeWindow(display, info.info.x11.window, place.x, place.y, static_cast<unsigned>(place.w),
                      static_cast<unsigned>(place.h));
    if (fullscreen) XRaiseWindow(display, info.info.x11.window);
    // Xlib buffers requests; this sends them now.
    XFlush(display);
}

#else

void follow_fullscreen_unmanaged(SDL_Window* /*window*/, bool /*fullscreen*/, const SDL_Point& /*windowed*/) {
}

#endif

}  // namespace vael
