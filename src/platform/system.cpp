#include <cstdlib>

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

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::unique_ptr<System> open_system() { return std::make_unique<SdlSystem>(); }

std::string data_folder() {
    return sdl::own(SDL_GetBasePath(), "find the program's folder").get() + std::string{"data"};
}

std::string user_folder() {
    if (const std::string data = environment("XDG_DATA_HOME"); !data.empty()) return data + "/vael";
    if (const std::string home = environment("HOME"); !home.empty()) return home + "/.local/share/vael";
    const sdl::Owned<char> preferred{SDL_GetPrefPath(nullptr, "vael")};
    return preferred ? preferred.get() : "vael";
}

}  // namespace vael
