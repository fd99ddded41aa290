#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw.h"
#include "engine/input.h"
#include "engine/platform.h"

// The real machine, on SDL2 and OpenAL Soft. Only src/platform/ includes their headers.

namespace vael {

class Window : public Display {
public:
    // Hands over what the player has done since the last call. False once the window has been closed.
    virtual bool poll(Input& input) = 0;
    virtual void show(const DrawList& picture) = 0;
    virtual void set_icon(Sprite /*icon*/) {}
};

// The window appears with the first picture, so that the game can size it beforehand.
std::unique_ptr<Window> open_window(const std::string& title, Sprite icon);
// Silent when there is no sound device.
std::unique_ptr<Speakers> open_speakers();
// Speakers that write what they would play into a WAV file, a frame of the game's at a time.
std::unique_ptr<Speakers> open_recorder(const std::string& wav_file);
std::unique_ptr<Font> open_font();
std::unique_ptr<System> open_system();

// Draws pictures as the window does, but into memory.
class Camera {
public:
    virtual ~Camera() = default;
    virtual void show(const DrawList& picture) = 0;
    virtual void release_pictures() = 0;
    // The next picture is painted whole, though it repeats the last, which would otherwise leave the pixels
    // as they are: for the benchmarks, which count what painting a frame costs.
    virtual void repaint_all() = 0;
    virtual Colour pixel(int x, int y) const = 0;
    virtual void save_png(const std::string& file) = 0;
    // The pixels of the pictures it keeps, of those being decoded ahead, and of its layers' textures.
    virtual double pixels_held() const = 0;
    // As a display is told.
    virtual void expect(const SpriteFrame& /*frame*/) {}
    virtual void forget_expected() {}
    virtual void expect_next_room() {}
    // As a window is told of a frame that repeats the last, and is not painted.
    virtual void between_paintings() {}
    // As a window is told that the room ends: its pictures go once the next frame is shown.
    virtual void end_room() {}
};
std::unique_ptr<Camera> open_camera(int width, int height);

// Tells in a window of its own why the game cannot go on, and returns once the player has closed it with a
// key, a click or the window's close button. It needs nothing of the data, which may be what is damaged, and
// returns at once where there is no display.
void show_why_it_stopped(const std::exception& error);

// What the paintings since it was last emptied spent their time on beyond drawing, for the benchmarks: each
// picture taken from the decoder, made a texture, faded, scaled, mirrored or turned, and each layer or piece
// of the room painted. Kept only while it is on.
struct PaintingLog {
    struct Entry {
        std::string what;
        double milliseconds;
    };
    bool on = false;
    std::vector<Entry> entries;
    // What the game's thread has spent blocked, waiting for a picture that a decoder's thread was still
    // decoding, in milliseconds, logged or not: its own clock does not run meanwhile.
    double waited = 0;
    // What the painter holds after its last painting, in pixels of four bytes, by kind.
    struct Holding {
        const char* kind;
        double pixels;
    };
    std::vector<Holding> held;
};
PaintingLog& painting_log();

// The baked data, beside the program.
std::string data_folder();
// `$XDG_DATA_HOME/vael`, or the like on other systems.
std::string user_folder();

}  // namespace vael
