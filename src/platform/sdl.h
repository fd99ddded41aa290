#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace vael::sdl {

struct Free {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_GameController* gamepad) const { SDL_GameControllerClose(gamepad); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    void operator()(char* text) const { SDL_free(text); }
};

template <class T>
using Owned = std::unique_ptr<T, Free>;

// Takes what an SDL call has made, or throws with what it was for and why it failed.
template <class T>
Owned<T> own(T* made, const char* purpose) {
    if (!made) throw std::runtime_error(std::string{"cannot "} + purpose + ": " + SDL_GetError());
    return Owned<T>{made};
}

// Starts SDL's video on a driver that shows a window, and tells whether it could; where it could not, SDL's
// error says why. A display that has just lost its last client can fail to answer a new one for a moment (an
// X server starts afresh then), and SDL would settle on a driver that shows nothing: where the environment
// names a display, it is asked again for two seconds.
bool start_video_to_be_seen();

}  // namespace vael::sdl
