/*
 * Implements the game's window on SDL: poll turns SDL's events into the state of an Input, and
 * show paints a DrawList through the Painter. The two meet in shown_ and message_: events that
 * spoil the picture empty shown_, which makes the next show paint again, and a press while a
 * message is up takes the message away. The window stays hidden until its first picture is
 * painted, and gamepads are started only then.
 */
#include <filesystem>
#include <utility>

#include "platform/machine.h"
#include "platform/message_box.h"
#include "platform/painter.h"
#include "platform/unmanaged_screen.h"

namespace vael {
namespace {

// Without a graphics card OpenGL is emulated, which costs three times what the software renderer does.
bool has_gpu() {
    if (std::string_view{SDL_GetPlatform()} != "Linux") return true;
    std::error_code ignored;
    return std::ranges::any_of(std::array{"/dev/dri/renderD128", "/dev/nvidiactl", "/dev/dxg"},
                               [&](const char* device) { return std::filesystem::exists(device, ignored); });
}

std::optional<Button> button_of_key(SDL_Keycode key) {
    if (key == SDLK_BACKSPACE || key == SDLK_AC_BACK) return Button::back;
    if (key == SDLK_SPACE) return Button::space;
    return std::nullopt;
}

std::optional<Button> button_of_mouse(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return Button::left;
    if (button == SDL_BUTTON_RIGHT) return Button::right;
    return std::nullopt;
}

std::optional<Button> button_of_gamepad(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Button::pad_1;
    case SDL_CONTROLLER_BUTTON_B: return Button::pad_2;
    case SDL_CONTROLLER_BUTTON_X: return Button::pad_3;
    case SDL_CONTROLLER_BUTTON_Y: return Button::pad_4;
    case SDL_CONTROLLER_BUTTON_START: return Button::pad_start;
    default: return std::nullopt;
    }
}

// SDL reports triggers as axes, not as buttons, so handle turns their travel into presses.
std::optional<Button> button_of_trigger(Uint8 axis) {
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return Button::pad_left_trigger;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return Button::pad_right_trigger;
    return std::nullopt;
}

// Holds SDL for as long as the window lives. The hints come before SDL starts and before the
// renderer is made, as they steer both.
class Video {
public:
    Video() {
        // Touches arrive as mouse events as well, which is why handle has no case for fingers.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        // Android's back button then comes as the key SDLK_AC_BACK, which button_of_key maps to
        // Button::back.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        // The click that brings the window to the front is also delivered as a click.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (!has_gpu()) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        // With no display SDL falls back on one that nobody can see, and the game would run on for ever; such
        // a driver is taken only where the environment asks for it by name.
        const bool started =
            SDL_GetHint(SDL_HINT_VIDEODRIVER) ? SDL_Init(SDL_INIT_VIDEO) == 0 : sdl::start_video_to_be_seen();
        if (!started) throw std::runtime_error(std::string{"cannot open a window: "} + SDL_GetError());
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_Quit(); }
};

class SdlWindow : public Window {
public:
    // Created hidden; open shows the window once the first picture has been painted.
    SdlWindow(const std::string& title, Sprite icon)
        : window_(
              sdl::own(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        static_cast<int>(screen.width), static_cast<int>(screen.height),
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                       "open a window")),
          renderer_(sdl::own(SDL_CreateRenderer(window_.get(), -1, 0), "draw in the window")) {
        set_icon(icon);
    }

    void set_icon(Sprite icon) override {
        if (icon.baked())
            SDL_SetWindowIcon(window_.get(), load_picture(icon.data().frames.at(0), true).get());
    }

    void set_size(int width, int height) override {
        SDL_Point size{};
        SDL_GetWindowSize(window_.get(), &size.x, &size.y);
        // An unchanged size returns early, so a window that the player has moved is not pulled
        // back to the centre.
        if (size.x == width && size.y == height) return;
        SDL_SetWindowSize(window_.get(), width, height);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }

    void set_vsync(bool on) override { SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0); }
    void set_fullscreen(bool on) override {
        // The size is noted only on the way in from a window. Asked for full screen a second time,
        // it would otherwise note the full screen's size and come back to that.
        if (on && !fullscreen()) SDL_GetWindowSize(window_.get(), &windowed_.x, &windowed_.y);
        SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        follow_fullscreen_unmanaged(window_.get(), on, windowed_);
    }
    bool fullscreen() const override {
        // The desktop kind of full screen includes this bit too, so one test covers both.
        return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    }
    void release_pictures() override { painter_.end_room(); }
    void expect(const SpriteFrame& frame) override { painter_.expect(frame, letterbox()); }
    void forget_expected() override { painter_.forget_expected(); }
    void expect_next_room() override { painter_.expect_next_room(); }
    void show_message(const std::string& text) override { message_ = text; }

    // False means that the player wishes to quit; the rest of the queue is then left unread and
    // the stick is not updated.
    bool poll(Input& input) override {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            if (event.type == SDL_QUIT) return false;
            handle(event, input);
        }
        // Read once, after the events, so a gamepad that was opened by one of them already counts.
        input.gamepad = stick();
        return true;
    }

    // Compares the picture, with any message laid over it, with the one last painted. An equal one
    // is neither painted nor presented, and the painter gets the time instead; an empty shown_
    // equals nothing and so forces a painting.
    void show(const DrawList& picture) override {
        DrawList next = message_.empty() ? picture : with_message(picture, message_);
        if (next == shown_) return painter_.between_paintings();
        painter_.paint(next, letterbox());
        if (!std::exchange(opened_, true)) open();
        SDL_RenderPresent(renderer_.get());
        shown_ = std::move(next);
    }

private:
    void open() {
        SDL_ShowWindow(window_.get());
        // Starting the subsystem makes SDL announce gamepads that are already plugged in, and
        // handle opens one from that event.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    Letterbox letterbox() const {
        SDL_Point size{};
        SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
        return {size.x, size.y};
    }

    // On a dense display the pointer is counted in points and the picture in pixels.
    Point on_screen(int x, int y) const {
        int points = 0;
        int pixels = 0;
        SDL_GetWindowSize(window_.get(), &points, nullptr);
        SDL_GetRendererOutputSize(renderer_.get(), &pixels, nullptr);
        // With a window 800 points wide and 1600 pixels of output, x = 100 becomes 200 pixels
        // before the letterbox is taken off. The width's ratio serves both directions, and max
        // keeps a width of 0 from dividing.
        const Point exact =
            letterbox().to_screen(Point{1.0 * x, 1.0 * y} * (1.0 * pixels / std::max(points, 1)));
        // Rounds down on both sides of zero: -0.5 becomes -1, where a cast would give 0, the first
        // column.
        return {std::floor(exact.x), std::floor(exact.y)};
    }

    void handle(const SDL_Event& event, Input& input) {
        const auto report = [&](std::optional<Button> button, bool down) {
            if (!button) return;
            // The press that takes a message away does not reach the game. Its release still does,
            // and the next show paints the picture without the message.
            if (down && !message_.empty()) return message_.clear();
            input.set_button(*button, down);
        };
        switch (event.type) {
        case SDL_MOUSEMOTION: input.move_pointer(on_screen(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The pointer is moved first, so that the press counts where it was made, even if no
            // motion came before it.
            input.move_pointer(on_screen(event.button.x, event.button.y));
            report(button_of_mouse(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are left out, so a key held down is one press.
            if (event.key.repeat == 0) report(button_of_key(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            report(button_of_gamepad(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Down beyond half of the travel: 32767 / 2 is 16383, so 16384 counts as pressed and
            // 16383 as released.
            report(button_of_trigger(event.caxis.axis), event.caxis.value > SDL_JOYSTICK_AXIS_MAX / 2);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // One gamepad serves at a time; another is opened only when none is attached. In this
            // event `which` is the device's index, as SDL_GameControllerOpen expects.
            if (!stick()) gamepad_.reset(SDL_GameControllerOpen(event.cdevice.which));
            break;
        // A device reset loses the textures, so they are dropped first and then the picture is
        // painted anew as for a window event.
        case SDL_RENDER_DEVICE_RESET: painter_.release_everything(); [[fallthrough]];
        case SDL_WINDOWEVENT:
            shown_.reset();
            painter_.repaint_all();
            break;
        default: break;
        }
    }

    std::optional<Point> stick() const {
        if (!gamepad_ || !SDL_GameControllerGetAttached(gamepad_.get())) return std::nullopt;
        const auto axis = [this](SDL_GameControllerAxis which) {
            // Dividing by 32768 keeps the result from -1 to just under 1: -32768 gives -1 and
            // 16384 gives 0.5.
            return SDL_GameControllerGetAxis(gamepad_.get(), which) / (SDL_JOYSTICK_AXIS_MAX + 1.0);
        };
        return Point{axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY)};
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // gamepad, painter, renderer and window are gone before Video calls SDL_Quit.
    Video video_;
    sdl::Owned<SDL_Window> window_;
    sdl::Owned<SDL_Renderer> renderer_;
    Painter painter_{*renderer_};
    sdl::Owned<SDL_GameController> gamepad_;
    std::optional<DrawList> shown_;  // What the window holds: an unchanged picture is not painted again.
    std::string message_;
    SDL_Point windowed_{static_cast<int>(screen.width),
                        static_cast<int>(screen.height)};  // before full screen
    bool opened_ = false;
};

}  // namespace

std::unique_ptr<Window> open_window(const std::string& title, Sprite icon) {
    return std::make_unique<SdlWindow>(title, icon);
}

}  // namespace vael
