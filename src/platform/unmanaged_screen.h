#pragma once

struct SDL_Window;
struct SDL_Point;

namespace vael {

// Under X with no window manager nobody answers a window's request for the full screen, and SDL, which takes
// it as granted, would paint a full screen's picture into the window as it was and show only its corner.
// There the window is laid over its display by hand as it goes full screen, and brought back to `windowed`,
// the size that it had, in the middle as it leaves. Wherever a window manager runs, or no X, this does
// nothing.
void follow_fullscreen_unmanaged(SDL_Window* window, bool fullscreen, const SDL_Point& windowed);

}  // namespace vael
