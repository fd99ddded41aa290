#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/draw.h"
#include "platform/decoder.h"
#include "platform/sdl.h"
#include "platform/typeface.h"

namespace vael {

// Where the game's screen lies in a window: as large as fits, in the middle.
struct Letterbox {
    Letterbox() = default;
    Letterbox(int window_width, int window_height);

    Point to_screen(Point in_window) const {
        return (in_window - Point{1.0 * area.x, 1.0 * area.y}) * (1 / scale);
    }

    double scale = 1;
    SDL_Rect area{};
    bool has_bars = false;
};

// Throws a DataError for a file that is missing or damaged.
sdl::Owned<SDL_Surface> load_picture(const SpriteFrame& frame, bool high_definition);

// Where a large picture with alpha in its pixels shows, row by row: the runs that are solid, which are copied
// onto the screen, and those that are partly clear, which are blended. What is clear between them is left
// alone. Most of a figure's picture is clear around it, and most of the rest solid.
struct Spans {
    struct Run {
        int column;
        int length;
        bool solid;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;
    std::vector<std::size_t> rows;  // where each row's runs begin among `runs`, and after the last, their end
};

// The spans of a picture with alpha in its pixels.
Spans spans_of(const SDL_Surface& picture);

// A picture as the decoder hands it over: its pixels at the scale it shows at, and where it shows, for one
// that is large and has alpha in its pixels.
struct Decoded {
    sdl::Owned<SDL_Surface> pixels;
    std::unique_ptr<const Spans> spans;
};

// Decodes a frame at a scale of the game's screen, and finds its spans if it has them.
Decoded decoded_at(const SpriteFrame& frame, double scale);

// Where each column and row of a picture that is brought to another size as it is drawn is sampled from, and
// the rows so far: kept from one painting to the next, so that a zoom allocates nothing.
struct Sampling {
    std::vector<int> columns;                 // the picture's column left of the point sampled
    std::vector<std::uint16_t> weights;       // for each, 256 less the share of the one right of it and the
                                              // share, four times
    std::array<std::vector<Uint32>, 2> rows;  // two rows of the picture, brought to the width drawn
    std::array<int, 2> row_of{-1, -1};        // and which rows they are
    std::array<bool, 2> solid{};              // and whether every pixel of each is solid
    // Where only pieces of the rows are brought to the width drawn: what of each row is done.
    std::array<std::vector<std::pair<std::size_t, std::size_t>>, 2> done;
    // What of the area is not laid, row by row, on the screen's pixels: what later pictures cover solid, and
    // what the picture leaves clear. `skip_rows` says where each row's pieces begin among `skips`.
    bool skipping = false;
    std::vector<std::pair<int, int>> skips;
    std::vector<std::size_t> skip_rows;
    std::vector<std::array<int, 3>> pieces;  // row, first column, end, as they are found
    std::vector<std::size_t> piece_rows;     // and where each row's begin, once they are put in rows
    std::vector<std::pair<int, int>> in_rows;
    std::vector<std::pair<int, int>> first_runs, second_runs, both;
    double laid = 0;  // pixels of the screen laid so far
};

// Turns draw lists into pixels, with nothing that SDL's software renderer cannot do.
class Painter {
public:
    // `screen` is what a software renderer draws into, when it is no window.
    explicit Painter(SDL_Renderer& renderer, SDL_Surface* screen = nullptr);

    void paint(const DrawList& picture, const Letterbox& letterbox);
    // Decodes a picture ahead, for a window of that size.
    void expect(const SpriteFrame& frame, const Letterbox& letterbox);
    // Goes on with what is made ready ahead, where a frame is not painted since it is the last again.
    void between_paintings();
    // Lets go of what was decoded or made a texture ahead and has not been expected again since the last
    // painting.
    void forget_expected();
    // What is expected from now until the room changes is for the next room, whose exit has been taken.
    void expect_next_room();
    // The room ends: its pictures are let go of as `release_pictures` lets go of them, once the next painting
    // is done, for that shows the frame in which it ended, recorded before it did. What is expected meanwhile
    // is the next room's.
    void end_room();
    // Lets go of every picture, but what was expected for the next room a moment ago: its background and
    // things, decoded while this one faded.
    void release_pictures();
    // Lets go of every picture, the next room's too: the renderer has lost its textures.
    void release_everything();
    // The screen no longer holds the last painting: the next is painted whole.
    void repaint_all();
    // The pixels of the pictures it keeps, of those being decoded ahead, and of the layers' textures.
    double pixels_held() const;
    // The pixels of the screen that pictures drawn at another size have been laid on, so far.
    double pixels_zoomed() const { return sampling_.laid; }

private:
    // A large frame that differs from its sprite's first in few pixels (a loop whose ground stays while only
    // its strokes move), held as the runs of pixels in which it differs, and drawn as that frame with them
    // over it.
    struct Patch {
        struct Run {
            int row;
            int column;
            int length;
            std::size_t from;  // its first pixel among `pixels`
        };
        const SpriteFrame* base;
        std::vector<Run> runs;
        std::vector<Uint32> pixels;
    };

    struct Cached {
        sdl::Owned<SDL_Texture> texture;  // none for a patch
        int width = 0;
        int height = 0;
        long last_used = 0;
        bool ahead = false;      // made ready ahead, a texture or kept as decoded, and not shown yet
        bool guess = false;      // and only guessed
        bool came_back = false;  // shown again after it was let go of to make room
        long expected = -1;      // the painting before which the game last said it would show
        const SpriteFrame* expected_frame = nullptr;  // and as which frame
        std::unique_ptr<const Patch> patch;
        std::unique_ptr<const Spans> spans;  // where its pixels show, for a large picture with alpha
        // Such a picture's pixels as they were decoded, where it has no texture: laid on the screen's pixels
        // by its spans, it needs none until it is drawn another way.
        sdl::Owned<SDL_Surface> held;
        // What it takes of the bounds on what is kept.
        double pixels() const {
            return patch ? static_cast<double>(patch->pixels.size()) : 1.0 * width * height;
        }
    };

    // A picture as one draw shows it: scaled, mirrored, or with its alpha in its pixels.
    struct Variant {
        const SpriteFrame* frame;
        int width;
        int height;
        int flip;
        Uint8 alpha;       // baked in; 255 for none
        Uint32 veil = 0;   // the colour and alpha of a veil over it, or 0
        double angle = 0;  // degrees clockwise, about the middle of its place
        auto operator<=>(const Variant&) const = default;
    };

    // A picture decoded ahead, on its way into a texture or, to be kept as it was decoded, at the pace of
    // one.
    struct Upload {
        const SpriteFrame* frame;
        sdl::Owned<SDL_Surface> pixels;
        Cached made;
        int rows_done = 0;
        long expected = 0;
        bool guess = false;  // only the painter's guess: it guesses no further
    };

    // A piece of the room painted once, which scrolls with the view.
    struct Bake {
        sdl::Owned<SDL_Texture> texture;
        Rect area;          // in the room
        DrawList commands;  // with their shift taken out
        int width = 0;
        int height = 0;
        long last_used = 0;
    };

    // The start of the picture that stays the same from frame to frame, painted once.
    struct Layer {
        sdl::Owned<SDL_Texture> texture;
        long painted = 0;   // which painting of a layer it holds
        DrawList commands;  // with their shift taken out
        std::size_t start = 0;
        int margin = 0;                      // pixels beyond each edge of the screen, for the shakes to show
        Point origin;                        // the shift that it was painted for, with the view at rest
        std::optional<drawn::Command> veil;  // a veil laid over it, which the pictures after it wear too
    };

    // A picture, text or fill as it will be drawn, and all of the screen that it may touch.
    struct Prepared {
        SDL_Texture* texture = nullptr;  // none for a fill
        SDL_Rect target{};
        SDL_Rect box{};
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        Colour colour = white;
        double alpha = 1;
        double angle = 0;  // degrees, for SDL to turn it
        int flip = 0;
        bool by_sdl = false;     // turned or mirrored by SDL as it is drawn
        bool stretched = false;  // the picture at its own size, to be brought to the target's as it is laid
        const Patch* patch = nullptr;       // laid over the picture, which is then its sprite's first frame
        const Spans* spans = nullptr;       // where the picture shows, when it is drawn as it is
        const SDL_Surface* held = nullptr;  // the picture's pixels, where it has no texture
    };

    // What the screen holds from the last painting.
    struct Shown {
        long layer;  // -1 for none
        SDL_Rect layer_target;
        std::size_t rest;  // where what lies over the layer, or the ground, begins
        std::optional<std::size_t> veil_at;
        const SpriteFrame* ground;  // the backdrop that stands in for a layer, if it does
        SDL_Rect ground_target;
        bool operator==(const Shown& other) const {
            return layer == other.layer && SDL_RectEquals(&layer_target, &other.layer_target) &&
                   rest == other.rest && veil_at == other.veil_at && ground == other.ground &&
                   SDL_RectEquals(&ground_target, &other.ground_target);
        }
    };

    std::optional<Prepared> prepare(const drawn::Picture& picture);
    std::optional<Prepared> prepare(const drawn::Text& text);
    Prepared prepare(const drawn::Fill& fill);
    void draw(const Prepared& ready);
    // What SDL tells of a texture.
    struct TextureShape {
        Uint32 format = 0;
        int access = 0;
        int width = 0;
        int height = 0;
    };
    template <typename Takes, typename Lays>
    bool lay_on_screen(const Prepared& ready, Takes takes, Lays lay);
    bool blend_on_screen(const Prepared& ready);
    bool stretch_on_screen(const Prepared& ready);
    void copy_on_screen(const Prepared& ready);
    void find_skips(const Prepared& ready, const SDL_Rect& area, SDL_Point shift, int width, int height);
    void patch_on_screen(const Prepared& ready);
    bool on_screen(const SDL_Surface& pixels, SDL_Rect target, SDL_Rect& area) const;
    bool repair(const DrawList& picture, std::size_t rest, const std::optional<Prepared>& ground);
    SDL_Surface* screen_pixels() const;
    void copy_painted(SDL_Texture* texture, const SDL_Rect& target);
    void remember_boxes();

    void paint(const drawn::Picture& picture);
    void paint(const drawn::Text& text);
    void paint(const drawn::Fill& fill);
    void paint(const drawn::Tint& tint);
    void paint(const drawn::BeginSurface& surface);
    void paint(const drawn::EndSurface& surface);
    void paint(const drawn::BeginBake& /*bake*/) {}
    void paint(const drawn::EndBake& /*bake*/) {}
    void paint(const drawn::BeginClip& clip);
    void paint(const drawn::EndClip& clip);
    std::size_t paint_bake(const DrawList& picture, std::size_t begin);
    static std::size_t bake_end(const DrawList& picture, std::size_t begin);
    Bake* held_bake(const DrawList& picture, std::size_t begin, std::size_t end);
    Bake& bake_of(const DrawList& picture, std::size_t begin, std::size_t end,
                  const char* what = "piece of the room");
    void ready_behind(const DrawList& picture, std::size_t backdrop);
    void find_covered(const DrawList& picture, std::size_t from);
    bool covered(std::size_t index) const;
    void bake_ahead(const DrawList& picture);
    double piece_cost(const DrawList& picture, std::size_t begin, std::size_t end) const;
    int piece_pixels(double length) const;
    bool pieces_cover_screen(const DrawList& picture);
    double pixels_of(const Rect& area) const;
    bool ready_ahead(const SpriteFrame& frame);
    // Takes a picture that waits decoded, to be kept as a patch (`patch`, if found already) or made ready
    // ahead.
    void begin_upload(const SpriteFrame& frame, std::unique_ptr<const Patch> patch = nullptr);
    bool at_hand(const SpriteFrame& frame) const;

    void ready_for(const Letterbox& letterbox);
    const Typeface& typeface();
    void veil(const SDL_Rect& area, Colour colour, double alpha);
    SDL_Rect in_pixels(const Rect& area) const;
    Cached cache(SDL_Surface& surface, int access = SDL_TEXTUREACCESS_STATIC);
    Cached texture_for(const SDL_Surface& surface, int access);
    void go_on_uploading(int rows);
    Cached& texture_of(const SpriteFrame& frame);
    bool kept_as_decoded(const SpriteFrame& frame, const Decoded& decoded) const;
    Cached held_as_decoded(Decoded decoded);
    void make_texture(const SpriteFrame& frame, Cached& held);
    std::unique_ptr<const Patch> patch_for(const SpriteFrame& frame, const SDL_Surface& decoded);
    Cached* first_held(const SpriteFrame& frame);
    Cached* base_of(const Cached& patched);
    void make_whole(Cached& patched);
    bool lock_pixels(Cached& whole, void*& pixels, int& pitch);
    void unlock_pixels(Cached& whole);
    void index_sprites();
    const Cached& texture_of(const std::string& text);
    const Cached* variant_of(const SpriteFrame& frame, const Cached& plain, const Variant& wanted,
                             int patience);
    const Cached& turned(const SpriteFrame& frame, const Cached& plain, const Variant& wanted);
    void forget_unused();
    std::pair<double, double> bounds() const;
    // The pixels kept, and made ready ahead (the picture being made a texture counted twice), and of what is
    // kept, what came back; and the pieces of the room.
    struct Holdings {
        double kept = 0;
        double made_ahead = 0;
        double came_back = 0;
        double baked = 0;
    };
    double most_held() const;
    double room_for_what_came_back(const Holdings& held, double ahead) const;
    bool was_let_go(const std::string& file) const;
    bool came_back(const SpriteFrame& frame) const;
    Holdings holdings() const;
    void log_holdings() const;
    // `made_twice` is the pixels of a picture about to be made a texture ahead, which is held twice
    // meanwhile; `between` paintings, what the last painting showed is still on the screen.
    std::pair<double, double> let_go_of_stale(double coming, double made_twice = 0, bool between = false);
    void make_ready_ahead(double pixels, double ahead, bool between = false);
    void drop_textures();
    void release_all();
    void forget_layers();
    void drop_layers();
    void free_a_share();
    void expect_neighbours(const SpriteFrame& frame);

    std::size_t paint_layer(const DrawList& picture, std::size_t start);
    bool layer_holds(const DrawList& picture, std::size_t start) const;
    static bool begins_with(const Layer& layer, const DrawList& picture, std::size_t start);
    bool build_layer(const DrawList& picture, std::size_t start, std::size_t end,
                     std::optional<std::size_t> veil);
    bool go_on_with_layer(const DrawList& picture);
    bool ready_to_wear(const DrawList& picture, std::size_t from, const drawn::Command& veil, bool may_make);
    int layer_margin() const;
    void make_layer_texture(Layer& layer);
    double readying_cost(const drawn::Picture& picture) const;
    void paint_in_layer(const drawn::Command& command);
    bool lay_in_layer(const drawn::Picture& picture);

    SDL_Renderer* renderer_;
    Letterbox letterbox_;
    std::optional<Typeface> typeface_;
    // What the first painting at a new scale needs, made ready on threads of their own from the moment the
    // game first says what will show at it: the typeface at that scale, and, before the window first shows,
    // its pixels' pages, each faulted in as it is cleared.
    std::future<Typeface> typeface_ahead_;
    double typeface_scale_ = 0;  // of the typeface held or on its way
    std::array<std::future<void>, 4> screen_ahead_;
    bool shown_once_ = false;
    std::map<std::string, Cached> pictures_;
    // The pictures last let go of to make room, as their names' hashes, in turn: a set would allocate.
    std::array<std::size_t, 256> let_go_{};
    std::size_t let_go_next_ = 0;
    std::map<std::string, Cached> texts_;
    std::map<Variant, Cached> variants_;
    std::vector<Cached> letting_go_;  // what was let go of and is not freed yet, the largest last
    // Variants not yet made, and since when and until when they have been wanted in every painting.
    std::map<Variant, std::pair<long, long>> asked_;
    sdl::Owned<SDL_Texture> surface_;
    sdl::Owned<SDL_Texture> tile_;
    Uint32 tile_pixel_ = 0;
    std::vector<Uint32> tile_pixels_;
    Layer layer_;
    std::vector<Bake> bakes_;
    // Pieces that this painting draws beyond what shows, and holds none of, and how far each lies from it.
    std::vector<std::pair<double, std::size_t>> unbaked_;
    std::vector<SDL_Rect> covering_;             // where the pieces outside any clip lie on the screen
    std::vector<std::pair<int, int>> spanning_;  // and which of them span a row, from left to right
    double made_ = 0;                            // what this painting has made so far, in pixels copied
    bool hidden_ = false;                        // whether it shows only the black of a fade over the room
    std::optional<SDL_Rect> clip_;
    Rect unclipped_;                      // the canvas outside the clip
    Layer spare_;                         // the layer before, or the one being painted
    std::optional<std::size_t> pending_;  // how much of the one being painted is painted
    bool pending_cleared_ = false;        // whether it has been cleared for it
    int pending_rows_ = 0;                // the rows painted of a command painted in bands
    int veil_readying_ = -1;   // paintings spent making the veiled copies of what wears its veil, once laid
    long spare_since_ = 0;     // when it was last the layer
    long layer_part_at_ = -1;  // the painting that last painted a part of one
    long scaled_ = -1;         // the first painting at the screen's size, which makes its typeface
    bool layered_since_kept_ = true;  // whether a layer has been begun since a room change kept them
    int growing_ = 0;                 // paintings in a row in which more than the layer stayed the same
    std::size_t steady_end_ = 0;
    static constexpr int frames_to_grow = 10;
    static constexpr int frames_to_settle = 30;  // that a picture keeps one size before it is made so
    std::array<std::size_t, frames_to_grow> alike_ends_{};  // how far the last paintings were alike
    long broken_ = -frames_to_grow;                         // when a layer last stopped holding
    bool held_ = false;                                     // whether the last painting began with the layer
    std::optional<drawn::Command> last_veil_;               // the veil after the layer in the last painting
    int veil_frames_ = 0;                                   // paintings in a row that it has stayed the same
    DrawList last_;
    Point offset_;                        // added to every place, while the layer is painted
    Rect canvas_;                         // what can show of what is being painted
    std::optional<std::size_t> veil_at_;  // the veil that the layer holds, in this picture
    Uint32 veiling_ = 0;                  // the veil that the picture being painted wears
    long paintings_ = 0;
    long next_room_expected_ = std::numeric_limits<long>::min();  // the painting in which it last was
    long next_room_since_ = 0;                                    // and first, of late
    std::unordered_set<std::string> for_next_room_;               // what has been expected since
    bool ending_room_ = false;  // whether its pictures go after the next painting
    long layers_painted_ = 0;
    SDL_Rect layer_target_{};  // where the layer lands in this painting
    bool retains_ = false;     // whether the screen keeps its pixels from one painting to the next
    SDL_Surface* screen_;
    std::optional<Shown> shown_;
    std::vector<std::optional<Prepared>> prepared_;  // what lies over the layer in this painting
    std::vector<SDL_Rect> shown_boxes_;              // and where it lay in the last
    std::vector<SDL_Rect> changed_;
    enum : char { grouped, alone, hidden };
    std::vector<char>
        covered_;  // whether each command lies in a group, alone, or hidden whole by a later one
    Sampling sampling_;
    std::vector<Uint32> layer_rows_;  // rows of a layer being made, read to lay a picture over them
    // The list being painted, and the command of it being drawn on the screen, if one is.
    const DrawList* painting_ = nullptr;
    std::size_t drawing_ = 0;
    std::optional<Upload> upload_;
    // Every frame of every sprite, for the frames that follow one: where it lies among its sprite's.
    std::unordered_map<const SpriteFrame*, std::pair<const std::vector<SpriteFrame>*, std::size_t>>
        sprite_of_frame_;
    std::size_t sprites_indexed_ = 0;
    std::unordered_set<const SpriteFrame*> drawn_whole_;   // sprites whose patches were made whole
    std::unordered_set<const SpriteFrame*> whole_frames_;  // frames found to differ too much to be patches
    std::pair<double, double> ahead_bound_;  // what the decoder may hold now, for the game and for a guess
    std::future<void> trimming_;             // the allocator's free pages given back, after a room change
    Decoder<Decoded> decoder_;               // last, so that its threads end before what they might touch
};

}  // namespace vael
