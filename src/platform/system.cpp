/*
 * Answers the game's questions about the system it runs on through SDL and the environment: which
 * platform it is, and where its data and the user's files lie. It also starts SDL's video for the
 * game's window and the stop window, accepting only a driver whose picture can be seen.
 */
#include <cstdlib>
#include <string_view>

#include "platform/machine.h"
#include "platform/sdl.h"

namespace vael {
namespace {

class SdlSystem : public System {
public:
    Kind kind() const override {
        const std::string_view name = SDL_GetPlatform();
        if (name == "Windows") return Kind::windows;
        if (name == "Android") return Kind::android;
        return name == "iOS" ? Kind::ios : Kind::other;
    }

    void keep_awake() override { SDL_DisableScreenSaver(); }
    void open_link(const std::string& url) override { SDL_OpenURL(url.c_str()); }
};

// Gives an empty string for an unset variable, so callers test for unset and empty at once.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// On success the caller holds one start of the video subsystem and must end it; on failure none is
// left and SDL_GetError tells why.
bool sdl::start_video_to_be_seen() {
    const bool display_named = SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    // A display that is named but does not answer yet gets 20 tries, 100 milliseconds apart, about
    // two seconds in all.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (driver != "offscreen" && driver != "dummy") return true;
        // The subsystem must be down before the next try, or SDL would only count another start
        // and keep the same driver.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!display_named) break;  // nobody would see it
        SDL_Delay(100);
    }
    SDL_SetError("there is no display");
    return false;
}

std::unique_ptr<System> open_system() { return std::make_unique<SdlSystem>(); }

std::string data_folder() {
    // SDL's path ends in a separator, so "data" follows directly.
    return sdl::own(SDL_GetBasePath(), "find the program's folder").get() + std::string{"data"};
}

// The first two choices are only names, whereas SDL_GetPrefPath also creates its folder.
// XDG_DATA_HOME set to /x gives /x/vael.
std::string user_folder() {
    if (const std::string data = environment("XDG_DATA_HOME"); !data.empty()) return data + "/vael";
    if (const std::string home = environment("HOME"); !home.empty()) return home + "/.local/share/vael";
    const sdl::Owned<char> preferred{SDL_GetPrefPath(nullptr, "vael")};
    return preferred ? preferred.get() : "vael";
}

}  // namespace vael
