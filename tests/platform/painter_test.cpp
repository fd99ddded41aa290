#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ranges>
#include <sstream>
#include <thread>
#include <variant>

#include "core/global.h"
#include "engine/catalogue.h"
#include "engine/text.h"

#include "platform/machine.h"
#include "platform/message_box.h"
#include "platform/painter.h"
#include "platform/typeface.h"
#include "support/deadline.h"
#include "support/game_test.h"

namespace vael {

void PrintTo(const Colour& colour, std::ostream* out) {
    *out << +colour.red << ' ' << +colour.green << ' ' << +colour.blue;
}

namespace {

constexpr Colour magenta{255, 0, 255};

MATCHER_P(IsAbout, wanted, "") {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    return near(arg.red, wanted.red) && near(arg.green, wanted.green) && near(arg.blue, wanted.blue);
}

// How many of the pixels, every `step`th across and down, differ between the two by more than `levels` in a
// channel.
int pixels_apart(const Camera& one, const Camera& other, int width, int height, int levels, int step = 1) {
    int astray = 0;
    for (int y = 0; y < height; y += step) {
        for (int x = 0; x < width; x += step) {
            const Colour a = one.pixel(x, y);
            const Colour b = other.pixel(x, y);
            astray += std::max({std::abs(a.red - b.red), std::abs(a.green - b.green),
                                std::abs(a.blue - b.blue)}) > levels;
        }
    }
    return astray;
}

class Painting : public GameTest {
protected:
    void SetUp() override { enter("Vaelroom"); }

    static std::unique_ptr<Camera> photograph(const DrawList& picture, int width = 854, int height = 480) {
        auto camera = open_camera(width, height);
        camera->show(picture);
        return camera;
    }

    // The share of the instance's picture that lies outside its mask.
    static double misfit(const Instance& instance, double zoom) {
        world().picture = {drawn::Fill{screen, magenta, 1}};
        instance.draw_self();
        const auto camera = photograph(world().picture, static_cast<int>(screen.width * zoom),
                                       static_cast<int>(screen.height * zoom));
        int painted = 0;
        int astray = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                const Point middle{x + 0.5, y + 0.5};
                const Colour seen =
                    camera->pixel(static_cast<int>(middle.x * zoom), static_cast<int>(middle.y * zoom));
                if (seen.blue > 128 && seen.green < 64) continue;  // the ground, or a faint shadow on it
                ++painted;
                astray += !instance.covers(middle);
            }
        }
        return painted > 0 ? 1.0 * astray / painted : 1;
    }

    // Shows the one frame, the painting log kept for that painting alone.
    static void show_logged(Camera& camera, const SpriteFrame& frame) {
        painting_log().entries.clear();
        camera.show({drawn::Picture{&frame, {}, {}}});
    }

    // Whether the last painting logged decoded a picture itself, or waited for one, as it showed it.
    static bool decoded_on_showing() {
        return std::ranges::any_of(painting_log().entries, [](const PaintingLog::Entry& entry) {
            return entry.what.starts_with("picture");
        });
    }

    // A piece of a room that scrolls, at `area` of the room, as the view at `view` shows it: a ground of its
    // own shade with the picture on it, baked where `baked`, and under the night's veil where the maze's
    // would be.
    static void add_piece(DrawList& picture, const SpriteFrame& frame, const Rect& area, Point view,
                          bool baked, bool under_the_night = false) {
        const Rect here = area.moved(Point{} - view);
        if (baked) picture.emplace_back(drawn::BeginBake{here, view});
        const auto shade = static_cast<std::uint8_t>(std::fmod(area.left / 7 + area.top / 3, 200));
        picture.emplace_back(drawn::Fill{here, {shade, 90, 40}, 1, view});
        picture.emplace_back(drawn::Picture{&frame, area.centre() - view, {}, view});
        if (under_the_night) picture.emplace_back(drawn::Fill{here, {4, 4, 12}, 0.92, view});
        if (baked) picture.emplace_back(drawn::EndBake{});
    }

    // Time for the decoder's thread to finish what it was given.
    static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds{150}); }

    // How many pixels of a scene the painter paints otherwise than SDL, which paints the same scene when it
    // is baked into a piece of the room. Bars either side, so that the letterbox moves what is painted.
    template <typename Scene>
    static int astray_from_sdl(const Scene& scene, int levels = 0) {
        const auto baked = [&] {
            DrawList picture = scene();
            // Inside whatever clip the scene begins with, so that the bake is clipped as the painting is.
            const auto inside =
                picture.begin() + (std::holds_alternative<drawn::BeginClip>(picture.front()) ? 1 : 0);
            const bool clipped = inside != picture.begin();
            picture.insert(inside, drawn::BeginBake{screen});
            picture.insert(clipped ? picture.end() - 1 : picture.end(), drawn::EndBake{});
            return picture;
        };
        const auto own = photograph(scene(), 1000, 480);
        const auto by_sdl = photograph(baked(), 1000, 480);
        return pixels_apart(*own, *by_sdl, 1000, 480, levels);
    }
};

TEST_F(Painting, APictureLiesOnItsMaskHoweverItIsScaledMirroredOrTurned) {
    Instance& key = type_named("scenery").create({420, 250});
    key.sprite = "spr_item_smallkey"_sprite;
    const Look looks[]{{1, 1}, {-1, 1}, {3, -3}, {3, 3, 90}, {-4, 2.5, 35}, {-3, -3, 200}};
    for (const double zoom : {1.0, 1.5, 3.0}) {
        for (const Look& look : looks) {
            key.scale_x = look.scale_x;
            key.scale_y = look.scale_y;
            key.angle = look.angle;
            EXPECT_LT(misfit(key, zoom), 0.05)
                << "zoom " << zoom << ", scale " << look.scale_x << ", angle " << look.angle;
        }
    }
}

// The one font is a Chinese face: its ellipsis sits at mid-height, as Chinese writes it, and in German,
// Spanish and Russian it is set on the line as full stops are, and measured as it is drawn, at every size.
TEST_F(Painting, TheEllipsisSitsOnTheLineInTheWesternLanguagesAndMidwayInChinese) {
    constexpr int width = 1708, height = 960;
    const auto lowest_ink = [&](std::string_view text) {
        world().picture = {drawn::Fill{screen, black, 1}};
        draw_text(text, {100, 100});
        const auto camera = photograph(world().picture, width, height);
        int lowest = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) lowest = camera->pixel(x, y).red > 96 ? y : lowest;
        }
        return lowest;
    };
    for (const Language language : languages) {
        SCOPED_TRACE(language_key(language));
        global.language = language;
        const int full_stop = lowest_ink(".");
        ASSERT_GT(full_stop, 200);
        if (language == Language::eng) {
            EXPECT_LT(lowest_ink("……"), full_stop - 6);
            EXPECT_NE(text_width("……"), text_width("......"));
        } else {
            EXPECT_NEAR(lowest_ink("…"), full_stop, 1);
            EXPECT_EQ(text_width("…"), text_width("..."));
        }
    }
}

TEST_F(Painting, AVeilAndASurfaceBlendAndKeepInsideTheLetterbox) {
    world().picture = {drawn::Fill{{-50, -50, 1000, 600}, {200, 200, 200}, 1}};
    draw_rect({-50, -50, 250, 600}, {0, 0, 100}, 0.5);
    draw_surface({128, 128, 128}, Blend::multiply, [] { draw_rect({0, 0, 400, 240}, white); });
    draw_rect({800, 400, 100, 100}, magenta);
    const auto camera = photograph(world().picture, 1708, 1160);

    EXPECT_THAT(camera->pixel(0, 100), IsAbout(Colour{100, 100, 150}));
    EXPECT_THAT(camera->pixel(799, 579), IsAbout(Colour{200, 200, 200}));
    EXPECT_THAT(camera->pixel(810, 590), IsAbout(Colour{100, 100, 100}));
    EXPECT_EQ(camera->pixel(1707, 1059), magenta);
    EXPECT_EQ(camera->pixel(0, 99), black);
    EXPECT_EQ(camera->pixel(1707, 1060), black);
}

// The painter stains the screen's pixels itself, as SDL's multiplying fill would, inside the letterbox and
// the clip only.
TEST_F(Painting, ATintStainsEachChannelAsAMultiplyingFillWould) {
    const SpriteFrame& whole = world().layout().background.data().frames.at(0);
    const DrawList room{drawn::Picture{&whole, {}, {}}};
    DrawList tinted = room;
    tinted.emplace_back(drawn::BeginClip{{100, 50, 600, 400}});
    tinted.emplace_back(drawn::Tint{{240, 96, 17}});
    tinted.emplace_back(drawn::EndClip{});
    constexpr int width = 1000;
    constexpr int height = 480;
    const auto plain = photograph(room, width, height);
    const auto stained = photograph(tinted, width, height);
    constexpr int bar = (width - 854) / 2;  // at the scale of the game, with bars either side
    for (int y = 0; y < height; y += 7) {
        for (int x = 0; x < width; x += 5) {
            const Point at{x + 0.5 - bar, y + 0.5};
            const bool inside = at.x > 101 && at.x < 699 && at.y > 51 && at.y < 449;
            const bool outside = at.x < 99 || at.x > 701 || at.y < 49 || at.y > 451;
            const Colour was = plain->pixel(x, y);
            const Colour wanted = inside ? Colour{static_cast<std::uint8_t>(was.red * 240 / 255),
                                                  static_cast<std::uint8_t>(was.green * 96 / 255),
                                                  static_cast<std::uint8_t>(was.blue * 17 / 255)}
                                         : was;
            if (inside || outside) {
                ASSERT_EQ(stained->pixel(x, y), wanted) << x << ", " << y;
            }
        }
    }
}

// A picture that fades is laid on the screen by the painter itself; painted into a piece of the room, it is
// blended by SDL. Both must come out the same, to the level, large or small, solid, faded, mirrored, at the
// screen's edge and in a clip.
TEST_F(Painting, AFadingPictureBlendsAsSdlWouldBlendIt) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame* const fog = &"spr_fog_low"_sprite.data().frames.at(0);
    // A small picture with alpha in its pixels has no spans and is laid whole, eight pixels at a time and
    // then the few left of each row.
    const SpriteFrame* const roach = &"spr_cockroach"_sprite.data().frames.at(1);
    struct Case {
        const SpriteFrame* frame;
        Point at;
        Look look;
        std::optional<Rect> clip;
    };
    for (const Case& test :
         {Case{fog, {300, 200}, {.alpha = 0.6}}, Case{fog, {120, 300}, {}},
          Case{fog, {500, 380}, {.scale_x = -1}}, Case{fog, {300, 180}, {}, Rect{333, 201, 97, 53}},
          Case{fog, {-120, 40}, {.scale_x = -1, .alpha = 0.35}},
          Case{fog, {600, 420}, {.scale_y = -1, .alpha = 0.8}},
          Case{fog, {250, 180}, {.scale_x = -1, .scale_y = -1, .alpha = 0.1}, Rect{333, 201, 97, 53}},
          Case{roach, {301, 203}, {}}, Case{roach, {117, 59}, {.scale_x = -1}},
          Case{roach, {833, 300}, {.alpha = 0.4}}, Case{roach, {-9, 417}, {.scale_x = -1, .alpha = 0.7}},
          Case{roach, {400, 230}, {}, Rect{403, 231, 29, 13}}}) {
        const auto scene = [&] {
            DrawList picture;
            if (test.clip) picture.emplace_back(drawn::BeginClip{*test.clip});
            picture.emplace_back(drawn::Picture{&ground, {}, {}});
            picture.emplace_back(drawn::Picture{test.frame, test.at, test.look});
            if (test.clip) picture.emplace_back(drawn::EndClip{});
            return picture;
        };
        EXPECT_EQ(astray_from_sdl(scene), 0)
            << test.frame->file << " at " << test.at.x << ' ' << test.at.y << ", alpha " << test.look.alpha;
    }
    // An opaque picture below alpha 1, fading or held faded, is laid by the painter too.
    for (const Look& look : {Look{.alpha = 0.6}, Look{.scale_x = -1, .alpha = 0.2}}) {
        const auto scene = [&] {
            return DrawList{drawn::Fill{screen, {90, 40, 20}, 1}, drawn::Picture{&ground, {-30, 25}, look}};
        };
        EXPECT_EQ(astray_from_sdl(scene), 0) << "opaque, alpha " << look.alpha;
    }
}

// A picture drawn at a new size in every frame, as a zoom draws it, is brought to that size by the painter as
// it is laid on the screen, and by SDL in a piece of the room: the two differ by no more than a few levels,
// larger or smaller, mirrored, faded, at the screen's edge and in a clip.
TEST_F(Painting, AZoomedPictureLooksAsSdlWouldScaleIt) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& fog = "spr_fog_low"_sprite.data().frames.at(0);
    struct Case {
        const SpriteFrame* frame;
        Point at;
        Look look;
        std::optional<Rect> clip;
    };
    for (const Case& test :
         {Case{&ground, {-6, -4}, {.scale_x = 1.013, .scale_y = 1.013}},
          Case{&ground, {30, 20}, {.scale_x = 0.93, .scale_y = 0.93, .alpha = 0.5}},
          Case{&fog, {300, 200}, {.scale_x = 1.2, .scale_y = 1.2}},
          Case{&fog, {520, 400}, {.scale_x = -0.8, .scale_y = 0.8, .alpha = 0.35}},
          Case{&fog, {600, 420}, {.scale_x = 1.5, .scale_y = -1.1}},
          Case{&fog, {804, 330}, {.scale_x = -2, .scale_y = -2, .alpha = 0.7}, Rect{333, 201, 97, 53}},
          // Brought to less than its size, where eight pixels of the screen sample from more than eight of
          // the picture, and to less than half, where they sample from further apart still; and laid up to
          // the picture's right edge, where a row cannot be read eight pixels at a time.
          Case{&ground, {-20, 10}, {.scale_x = 0.61, .scale_y = 0.61}},
          Case{&ground, {300, 90}, {.scale_x = -0.55, .scale_y = 0.7, .alpha = 0.8}},
          Case{&fog, {400, 240}, {.scale_x = 0.3, .scale_y = 0.45}},
          Case{&ground, {-400, -20}, {.scale_x = 1.06, .scale_y = 1.06}, Rect{380, 0, 474, 480}}}) {
        const auto scene = [&] {
            DrawList picture;
            if (test.clip) picture.emplace_back(drawn::BeginClip{*test.clip});
            picture.emplace_back(drawn::Fill{screen, {90, 40, 20}, 1});
            picture.emplace_back(drawn::Picture{test.frame, test.at, test.look});
            if (test.clip) picture.emplace_back(drawn::EndClip{});
            return picture;
        };
        EXPECT_EQ(astray_from_sdl(scene, 4), 0)
            << "at " << test.at.x << ' ' << test.at.y << ", scale " << test.look.scale_x << ' '
            << test.look.scale_y << ", alpha " << test.look.alpha;
    }
}

// A zoom lays only what shows of it: not what it leaves clear, nor what a later opaque picture, a figure laid
// at alpha 1 where it is solid, or a fill covers. What lies in a clip, or fades, covers nothing. Each shows
// as SDL would paint it.
TEST_F(Painting, AZoomLaysOnlyWhatIsNeitherClearNorCovered) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& figure = "spr_y_outgorrow"_sprite.data().frames.at(20);
    const SpriteFrame& other = "spr_y_outgorrow"_sprite.data().frames.at(24);
    const drawn::Picture zoomed{&figure, {300, 40}, {.scale_x = 1.1, .scale_y = 1.1}};
    const drawn::Picture opaque{&ground, {420, 120}, {.scale_x = 0.4, .scale_y = 0.4}};
    struct Case {
        const char* what;
        std::vector<drawn::Command> over;
        bool fewer;  // than the zoom alone lays
    };
    const Rect clip{0, 0, 854, 480};
    const std::vector<Case> cases{
        {"alone", {}, false},
        {"under an opaque picture", {opaque}, true},
        {"under a figure that zooms",
         {drawn::Picture{&other, {330, 60}, {.scale_x = 1.05, .scale_y = 1.05}}},
         true},
        {"under a figure laid as it is", {drawn::Picture{&other, {340, 30}, {}}}, true},
        {"under a fill", {drawn::Fill{{420, 120, 340, 190}, {20, 80, 20}, 1}}, true},
        {"under a fading picture",
         {drawn::Picture{&ground, {420, 120}, {.scale_x = 0.4, .scale_y = 0.4, .alpha = 0.6}}},
         false},
        {"under a picture in a clip", {drawn::BeginClip{clip}, opaque, drawn::EndClip{}}, false},
    };
    constexpr int width = 1000;
    constexpr int height = 480;
    // What a painting's zooms lay, once the painter has taken their pictures in.
    const auto laid_in = [&](const DrawList& picture) {
        const sdl::Owned<SDL_Surface> screen_pixels{
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)};
        const sdl::Owned<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(screen_pixels.get())};
        Painter painter{*renderer, screen_pixels.get()};
        painter.paint(picture, {width, height});
        const double before = painter.pixels_zoomed();
        painter.repaint_all();
        painter.paint(picture, {width, height});
        return painter.pixels_zoomed() - before;
    };
    double alone = 0;
    for (const Case& test : cases) {
        const auto scene = [&](bool with_zoom) {
            DrawList picture{drawn::Fill{screen, {90, 40, 20}, 1}};
            if (with_zoom) picture.emplace_back(zoomed);
            picture.insert(picture.end(), test.over.begin(), test.over.end());
            return picture;
        };
        EXPECT_EQ(astray_from_sdl([&] { return scene(true); }, 4), 0) << test.what;
        // What the zoom lays, apart from what the pictures over it lay themselves.
        const double laid = laid_in(scene(true)) - laid_in(scene(false));
        if (alone == 0) {
            alone = laid;
            const double area =
                figure.rect.width * 1.1 * figure.rect.height * 1.1 * (width / 854.0) * (width / 854.0);
            EXPECT_LT(alone, 0.6 * area) << "the figure is mostly clear";
            EXPECT_GT(alone, 0) << test.what;
        } else if (test.fewer) {
            EXPECT_LT(laid, 0.95 * alone) << test.what;
        } else {
            EXPECT_EQ(laid, alone) << test.what;
        }
    }
}

// What an opaque picture laid plainly over it hides whole is not painted, nor even taken in: a film's zoom or
// fade under the shot that has come over it. What shows by a pixel, lies over it, or is hidden only by a
// picture in a clip or one that fades is painted as before.
TEST_F(Painting, WhatAnOpaquePictureHidesWholeIsNotPainted) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    const drawn::Picture over{&ground, {100, 60}, {.scale_x = 0.5, .scale_y = 0.5}};
    const Rect covers{100 + ground.rect.left / 2, 60 + ground.rect.top / 2, ground.rect.width / 2,
                      ground.rect.height / 2};
    const drawn::Picture beneath{&key, {0, 0}, {.scale_x = 1.5, .scale_y = 1.5}};
    const Rect lies{key.rect.left * 1.5, key.rect.top * 1.5, key.rect.width * 1.5, key.rect.height * 1.5};
    // The key placed so that its area lies at `left`, `top`.
    const auto key_at = [&](double left, double top) {
        drawn::Picture moved = beneath;
        moved.at = {left - lies.left, top - lies.top};
        return drawn::Command{moved};
    };
    struct Case {
        const char* name;
        DrawList scene;  // what may be hidden is the second command, after a ground of its own
        bool hidden;
    };
    const drawn::Command ground_fill = drawn::Fill{screen, {90, 40, 20}, 1};
    const Case cases[]{
        {"inside", {ground_fill, key_at(300, 150), over}, true},
        {"a fill inside", {ground_fill, drawn::Fill{{200, 100, 40, 30}, magenta, 0.5}, over}, true},
        {"at its edge", {ground_fill, key_at(covers.left + 1.5, covers.top + 1.5), over}, true},
        {"a pixel out", {ground_fill, key_at(covers.left - 1, 150), over}, false},
        {"over it", {ground_fill, over, key_at(300, 150)}, false},
        {"hidden by a fade",
         {ground_fill, key_at(300, 150),
          drawn::Picture{over.frame, over.at, {.scale_x = 0.5, .scale_y = 0.5, .alpha = 0.99}}},
         false},
        {"hidden in a clip",
         {ground_fill, key_at(300, 150), drawn::BeginClip{screen}, over, drawn::EndClip{}},
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DrawList without = test.scene;
        without.erase(without.begin() + 1);
        const auto whole = photograph(test.scene);
        const auto spared = photograph(without);
        if (test.hidden) {
            for (int y = 0; y < 480; ++y) {
                for (int x = 0; x < 854; ++x)
                    ASSERT_EQ(whole->pixel(x, y), spared->pixel(x, y)) << x << ", " << y;
            }
        }
        if (std::holds_alternative<drawn::Picture>(test.scene[1])) {
            EXPECT_EQ(whole->pixels_held() == spared->pixels_held(), test.hidden);
        }
    }
}

// So is a veil: laid by the painter on the screen, by SDL's tiles in a piece of the room.
TEST_F(Painting, AVeilLiesAsSdlWouldLayIt) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    for (const double alpha : {0.05, 0.15, 0.5, 0.9}) {
        const auto scene = [&] {
            return DrawList{drawn::BeginClip{{0, 30, 854, 400}}, drawn::Picture{&ground, {}, {}},
                            drawn::Fill{{-20, 10, 900, 300}, {24, 44, 196}, alpha},
                            drawn::Fill{{101, 203, 77, 55}, {250, 10, 0}, alpha}, drawn::EndClip{}};
        };
        EXPECT_EQ(astray_from_sdl(scene), 0) << "alpha " << alpha;
    }
}

TEST_F(Painting, AtFullHdABackgroundIsCopiedAndNotResampled) {
    const SpriteFrame& whole = world().layout().background.data().frames.at(0);
    // The same file said to be narrower shows the same pixels, unless one of the two is stretched.
    SpriteFrame exact = whole;
    exact.rect.width = 1921 / 2.25;
    const auto first = photograph({drawn::Picture{&whole, {}, {}}}, 1920, 1080);
    const auto second = photograph({drawn::Picture{&exact, {}, {}}}, 1920, 1080);
    for (int x = 0; x < 1920; ++x) ASSERT_EQ(first->pixel(x, 400), second->pixel(x, 400)) << x;
}

// The painter keeps the start of the picture that does not change, and pictures as they are drawn: faded,
// mirrored, scaled, turned or veiled. None of it may show, but for a few levels where the alpha or a veil is
// in the pixels (each rounds once more), and a pixel's rounding while the view shakes.
TEST_F(Painting, WhatItKeepsShowsAsAFreshPainterWouldShowIt) {
    struct Scene {
        const char* room;
        const char* story;
        bool shakes;
    };
    // The insane room shakes and bleeds; Phil's room lies under a veil, whose lamp flickers and which shakes
    // with the room when it is insane; the first window's searchlight turns. The maze scrolls over pieces
    // painted once, under a darkness that follows her.
    for (const Scene& scene : {Scene{"Vaelroom", "insanemode=1", true}, Scene{"Deerroom", "", false},
                               Scene{"Deerroom", "insanemode=1", true}, Scene{"window1", "", false},
                               Scene{"MazeGame", "", false}}) {
        SCOPED_TRACE(std::string{scene.room} + " " + scene.story);
        enter(scene.room, scene.story);
        constexpr int width = 1920;
        constexpr int height = 1080;
        const auto kept = open_camera(width, height);
        int checked = 0;
        int shaken = 0;
        for (int frame = 0; frame < 300; ++frame) {
            if (frame % 50 == 0) game().click(Point{frame % 100 == 0 ? 600.0 : 260.0, 376});
            wait(1);
            const DrawList& picture = world().picture;
            kept->show(picture);
            if (frame % 30 != 29) continue;
            const auto fresh = photograph(picture, width, height);
            const auto* first = std::get_if<drawn::Picture>(&picture.front());
            const bool shaking = first && !(first->shift == view_rest());
            shaken += shaking;
            const int reach = shaking ? 1 : 0;
            int astray = 0;
            for (int y = 0; y < height; y += 3) {
                for (int x = 0; x < width; x += 3) {
                    const Colour seen = kept->pixel(x, y);
                    int nearest = 255;
                    for (int dy = -reach; dy <= reach; ++dy) {
                        for (int dx = -reach; dx <= reach; ++dx) {
                            const Colour wanted = fresh->pixel(std::clamp(x + dx, 0, width - 1),
                                                               std::clamp(y + dy, 0, height - 1));
                            nearest = std::min(nearest, std::max({std::abs(seen.red - wanted.red),
                                                                  std::abs(seen.green - wanted.green),
                                                                  std::abs(seen.blue - wanted.blue)}));
                        }
                    }
                    astray += nearest > 4;
                }
            }
            // A shaken picture that is scaled may come out a pixel wider, and so a shade different.
            const int allowed = shaking ? width * height / 9 / 1000 : 0;
            EXPECT_LE(astray, allowed) << "frame " << frame << (shaking ? ", shaking" : "");
            ++checked;
        }
        EXPECT_TRUE(!scene.shakes || shaken > 0) << "the test saw no shake";
        EXPECT_LT(shaken, checked) << "the test saw no still view";
    }
}

// Pictures that showed a moment ago are kept beyond the bound on what is kept, but never beyond what that
// bound and the bound on what is decoded ahead hold together: at full HD a creature of many large frames
// would else be kept three times over.
TEST_F(Painting, AtFullHdWhatItKeepsAndDecodesAheadStaysWithinItsBounds) {
    std::vector<const SpriteFrame*> large;
    for (const auto& [name, entry] : Sprite::entries()) {
        if (!entry.data) continue;
        for (const SpriteFrame& frame : entry.data->frames) {
            if (!frame.file.empty() && frame.rect.width * frame.rect.height > 50'000) large.push_back(&frame);
        }
    }
    ASSERT_GE(large.size(), 40U);
    large.resize(40);
    const auto camera = open_camera(1920, 1080);
    // Kept: four screens, at most 4.2 million pixels; ahead: two and a half screens, at most 3.4 million.
    // A figure's frame that comes back after it was let go of may be kept beyond, within seven screens in
    // all.
    constexpr double bounds = 4.2e6 + 3.4e6;
    constexpr double with_what_came_back = 7 * 1920 * 1080;
    double most_first_time = 0;
    double most = 0;
    for (int painting = 0; painting < 120; ++painting) {
        const SpriteFrame& frame = *large[painting % large.size()];
        const double mirror = painting % 3 == 0 ? -1 : 1;
        camera->show({drawn::Picture{&frame, {}, {.scale_x = mirror}}});
        most = std::max(most, camera->pixels_held());
        if (painting < std::ssize(large)) most_first_time = most;
    }
    EXPECT_LE(most_first_time, bounds);
    EXPECT_GT(most_first_time, 4.2e6) << "the test never went beyond the bound on what is kept";
    EXPECT_LE(most, with_what_came_back);
}

// Where a room's own pictures fill the bounds (Nati's room in the other world: its ground, its blood and its
// stains, 4.9 million pixels at full HD), a creature whose frames come round (her monster, 16 frames of 230
// thousand) had each frame let go of just before it came back, and decoded again at every turn. What came
// back is kept beyond the bounds, in what the rest leave of the one sum of seven screens, and the inventory
// waiting ahead leaves it enough: once round twice, nothing is decoded. So too the set's programme, whose
// pictures are a little more than a quarter of the screen: the lounge decoded one as it showed, in nearly
// every painting.
TEST_F(Painting, FramesThatComeRoundAgainAreNotDecodedAgainAtEveryTurn) {
    const DrawList room{drawn::Picture{&"natiroom/background"_sprite.data().frames[0], {}, {}},
                        drawn::Picture{&"natiroom/obj_blood"_sprite.data().frames[0], {}, {}},
                        drawn::Picture{&"natiroom/obj_in_bloodstain"_sprite.data().frames[0], {}, {}}};
    // And the inventory, 2 million pixels, which the game expects every few seconds, waits decoded ahead.
    const SpriteFrame& inventory = "spr_inventory"_sprite.data().frames.front();
    const struct {
        Sprite sprite;
        Point at;
        std::size_t frames;
    } comers[]{{"spr_natimonster"_sprite, {300, 0}, 12}, {"spr_badtv"_sprite, {}, 4}};
    for (const auto& [sprite, at, least] : comers) {
        const std::vector<SpriteFrame>& frames = sprite.data().frames;
        SCOPED_TRACE(frames.front().file);
        ASSERT_GE(frames.size(), least);
        const auto camera = open_camera(1920, 1080);
        const auto turn = [&] {
            painting_log().entries.clear();
            camera->expect(inventory);
            for (const SpriteFrame& frame : frames) {
                DrawList picture = room;
                picture.emplace_back(drawn::Picture{&frame, at, {}});
                camera->show(picture);
                std::this_thread::sleep_for(std::chrono::milliseconds{5});
            }
            // A frame decoded comes in as it shows, or ahead of it.
            return std::ranges::count_if(painting_log().entries, [](const PaintingLog::Entry& entry) {
                return entry.what.starts_with("of which taken") ||
                       entry.what.starts_with("part of a picture made a texture ahead");
            });
        };
        painting_log().on = true;
        EXPECT_GE(turn(), std::ssize(frames)) << "the first turn decodes the frames";
        turn();
        EXPECT_EQ(turn(), 0) << "the third turn";
        EXPECT_EQ(turn(), 0) << "the fourth";
        painting_log().on = false;
        EXPECT_LE(camera->pixels_held(), 7 * 1920 * 1080);
    }
}

// Figures' frames that came back fill what is spared for them; then the next room is expected, its large
// pictures decoded ahead while the frames go on coming round. What came back gives way to them, the frame
// shown longest ago first, and all that is held keeps to the one sum of seven screens at full HD: the spare
// beside the bounds had been a share of its own, and with the next room held ahead the whole came to eight.
TEST_F(Painting, WhatCameBackHasWhatTheRestLeaveOfOneSum) {
    std::vector<const SpriteFrame*> figures;
    std::vector<const SpriteFrame*> backdrops;
    for (const auto& [name, entry] : Sprite::entries()) {
        if (!entry.data) continue;
        for (const SpriteFrame& frame : entry.data->frames) {
            const double area = frame.rect.width * frame.rect.height * 2.25 * 2.25;
            if (frame.file.empty()) continue;
            // A quarter of the screen at most is a figure's.
            if (area > 300'000 && area < 0.25 * 1920 * 1080) figures.push_back(&frame);
            if (area > 1.2e6 && area < 2.2e6) backdrops.push_back(&frame);
        }
    }
    ASSERT_GE(figures.size(), 40U);
    ASSERT_GE(backdrops.size(), 3U);
    figures.resize(40);
    const auto camera = open_camera(1920, 1080);
    constexpr double one_sum = 7 * 1920 * 1080;
    const auto show = [&](int painting) {
        camera->show({drawn::Picture{figures[painting % figures.size()], {}, {}}});
        std::this_thread::sleep_for(std::chrono::milliseconds{2});
    };
    double most = 0;
    int painting = 0;
    for (; painting < 120; ++painting) {
        show(painting);
        most = std::max(most, camera->pixels_held());
    }
    EXPECT_GT(most, 4.2e6 + 3.4e6) << "what came back never went beyond the bounds";
    EXPECT_LE(most, one_sum);

    painting_log().entries.clear();
    painting_log().on = true;
    for (const int end = painting + 60; painting < end; ++painting) {
        for (int next = 0; next < 3; ++next) camera->expect(*backdrops[next]);
        show(painting);
        most = std::max(most, camera->pixels_held());
    }
    painting_log().on = false;
    EXPECT_LE(most, one_sum) << "with the next room held ahead";
    EXPECT_TRUE(std::ranges::any_of(painting_log().entries, [&](const PaintingLog::Entry& entry) {
        return entry.what.starts_with("part of a picture made a texture ahead") &&
               std::ranges::any_of(backdrops | std::views::take(3),
                                   [&](const SpriteFrame* next) { return entry.what.ends_with(next->file); });
    })) << "the next room was not made ready ahead";
}

// A painting whose own pictures fill more than the one sum (at 854 × 480, seven screens are 2.9 million
// pixels) lets go of none of them, and holds nothing else beside them.
TEST_F(Painting, APaintingThatFillsTheSumItselfKeepsWhatItShows) {
    DrawList picture;
    double shown = 0;
    for (const auto& [name, entry] : Sprite::entries()) {
        if (!entry.data || shown > 3.5e6) continue;
        const SpriteFrame& frame = entry.data->frames.front();
        // With alpha in their pixels, so that none hides another.
        if (frame.file.empty() || frame.opaque || frame.rect.width * frame.rect.height < 150'000) continue;
        picture.emplace_back(drawn::Picture{&frame, {}, {}});
        shown += frame.rect.width * frame.rect.height;
    }
    ASSERT_GT(shown, 7 * 854 * 480);
    const auto camera = open_camera(854, 480);
    for (int painting = 0; painting < 3; ++painting) camera->show(picture);
    EXPECT_GE(camera->pixels_held(), 0.99 * shown);
}

// The intro's kitten shows its first frame again as its third. Said so while its second shows, the first
// stays, for the next shot's backdrop and its own next frame, both decoded ahead, leave no room for a guess
// as well: the guess gives way, and the frame is not decoded again as it shows. What is made ready and then
// not wanted, as a film cuts to another shot, is let go of.
TEST_F(Painting, WhatTheGameSaysWillShowAgainStaysWhereAGuessGivesWay) {
    const std::vector<SpriteFrame>& kitten = "spr_Cut_Intro_3"_sprite.data().frames;
    ASSERT_EQ(kitten[2].file, kitten[0].file);
    const SpriteFrame& next_shot = "spr_Cut_Intro_3LiftCat"_sprite.data().frames.front();
    const auto camera = open_camera(1920, 1080);
    const auto show = [&](const SpriteFrame& frame) { show_logged(*camera, frame); };
    painting_log().on = true;
    show(kitten[0]);
    camera->expect(kitten[1]);
    camera->expect(next_shot);
    for (int painting = 0; painting < 8; ++painting) {
        settle();
        show(kitten[0]);
    }
    show(kitten[1]);
    EXPECT_FALSE(decoded_on_showing()) << "its second frame, expected";
    camera->expect(kitten[2]);
    camera->expect(kitten[3]);
    for (int painting = 0; painting < 8; ++painting) {
        settle();
        show(kitten[1]);
    }
    show(kitten[2]);
    EXPECT_FALSE(decoded_on_showing()) << "its third, which is its first";
    EXPECT_LE(camera->pixels_held(), 4.2e6 + 3.4e6);

    // The next shot's backdrop, not said again as the film cuts, is let go of.
    const double held = camera->pixels_held();
    camera->forget_expected();
    EXPECT_LE(camera->pixels_held(), held - 2e6);
    painting_log().on = false;
}

// The maze's way out holds each of its frames for a second, with nothing painted meanwhile, while its later
// frames and the pictures of its later moments are decoded and made ready ahead. What the screen shows is not
// let go of for them: it was, between paintings, and the next painting, which showed it still with a figure
// come in over it, decoded it again (25 ms at full HD).
TEST_F(Painting, WhatTheScreenShowsStaysWhileLaterPicturesAreMadeReady) {
    const std::vector<SpriteFrame>& way_out = "spr_Cut_Maze_5"_sprite.data().frames;
    ASSERT_GE(way_out.size(), 6U);
    const std::array later{&"spr_Cut_Maze_KamLeft"_sprite.data().frames.front(),
                           &"spr_Cut_Maze_KamRight"_sprite.data().frames.front(),
                           &"spr_Cut_Maze_6"_sprite.data().frames.front()};
    const auto camera = open_camera(1920, 1080);
    const Point middle{427, 240};
    const auto decoded_on_showing = [](const SpriteFrame& frame) {
        return std::ranges::any_of(painting_log().entries, [&](const PaintingLog::Entry& entry) {
            return entry.what == "picture " + frame.file;
        });
    };
    painting_log().on = true;
    camera->show({drawn::Picture{&way_out[0], middle, {}}});
    for (const SpriteFrame& frame : way_out) camera->expect(frame);
    for (const SpriteFrame* picture : later) camera->expect(*picture);
    for (std::size_t shown = 0; shown + 2 < way_out.size(); ++shown) {
        const drawn::Picture frame{&way_out[shown], middle, {}};
        camera->show({frame});
        for (int held = 0; held < 30; ++held) {
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
            camera->between_paintings();
        }
        painting_log().entries.clear();
        camera->show({frame, drawn::Picture{later[0], {272, 223}, {}}});
        EXPECT_FALSE(decoded_on_showing(way_out[shown])) << "frame " << shown << ", shown still";
    }
    painting_log().on = false;
    EXPECT_LE(camera->pixels_held(), 7 * 1920 * 1080);
}

// As a room ends its pictures are let go of, once the frame in which it ended has shown, but not what was
// expected for the next room since its exit was taken: the next room's background, decoded ahead while this
// one fades, is not decoded again as it first shows, nor this room's as its last frame shows. Only while the
// exit was taken a moment ago: a walk to a door that was called off leaves nothing behind.
TEST_F(Painting, WhatIsExpectedForTheNextRoomOutlivesTheEndOfThisOne) {
    const SpriteFrame& here = room_layout("Vaelroom").background.data().frames.front();
    const SpriteFrame& there = room_layout("Puzzlebox").background.data().frames.front();
    const SpriteFrame& before_the_exit = "spr_inventory"_sprite.data().frames.front();
    const auto camera = open_camera(1920, 1080);
    const auto show = [&](const SpriteFrame& frame) { show_logged(*camera, frame); };
    painting_log().on = true;
    show(here);
    camera->expect(before_the_exit);
    show(here);
    camera->expect_next_room();
    camera->expect(there);
    for (int painting = 0; painting < 8; ++painting) {
        settle();
        show(here);
    }
    camera->end_room();
    show(here);
    EXPECT_FALSE(decoded_on_showing()) << "the frame in which this room ended";
    const double hd = 2.25 * 2.25;
    EXPECT_NEAR(camera->pixels_held(), there.rect.width * there.rect.height * hd, 1e4);
    show(there);
    EXPECT_FALSE(decoded_on_showing()) << "the next room's background, expected as its exit was taken";

    camera->expect_next_room();
    camera->expect(here);
    for (int painting = 0; painting < 100; ++painting) {
        if (painting % 10 == 0) settle();
        show(there);
    }
    camera->end_room();
    show(there);
    settle();
    EXPECT_EQ(camera->pixels_held(), 0) << "an exit taken three seconds ago";
    painting_log().on = false;
}

// The painting in which a room ends has the next room's beginning in it as well: what waits decoded for the
// next room is made a texture from the painting after it on, behind the next room's fade.
TEST_F(Painting, ThePaintingInWhichARoomEndsMakesNothingReadyAhead) {
    const SpriteFrame& here = room_layout("Vaelroom").background.data().frames.front();
    const SpriteFrame& there = room_layout("Puzzlebox").background.data().frames.front();
    const auto camera = open_camera(1920, 1080);
    const auto made_ahead = [&] {
        painting_log().entries.clear();
        camera->show({drawn::Picture{&here, {}, {}}});
        return std::ranges::any_of(painting_log().entries, [](const PaintingLog::Entry& entry) {
            return entry.what.starts_with("part of a picture made a texture ahead");
        });
    };
    painting_log().on = true;
    made_ahead();
    camera->expect_next_room();
    camera->expect(there);
    settle();
    camera->end_room();
    EXPECT_FALSE(made_ahead()) << "the painting in which the room ended";
    EXPECT_TRUE(made_ahead()) << "the one after it";
    painting_log().on = false;
}

// What is made ready ahead stays for as long as the game says again that it will show: the inventory, said in
// every frame while she walked to a thing to pick up, was let go of 600 paintings after it was made ready.
TEST_F(Painting, WhatIsMadeReadyAheadStaysWhileTheGameSaysItAgain) {
    const SpriteFrame& inventory = "spr_inventory"_sprite.data().frames.front();
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    const auto camera = open_camera(1920, 1080);
    const DrawList still{drawn::Picture{&key, {}, {}}};
    camera->show(still);
    double least = std::numeric_limits<double>::max();
    for (int painting = 0; painting < 700; ++painting) {
        if (painting < 50) std::this_thread::sleep_for(std::chrono::milliseconds{5});
        camera->expect(inventory);
        camera->show(still);
        if (painting >= 50) least = std::min(least, camera->pixels_held());
    }
    EXPECT_GE(least, inventory.rect.width * inventory.rect.height * 2.25 * 2.25 * 0.99);
}

// A room's layer of many pictures is painted a part in each of a few paintings, so that none pays for all of
// it, and meanwhile every painting shows the room as a fresh painter would.
TEST_F(Painting, ALayerIsPaintedInPartsWhileThePaintingsShowTheRoom) {
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto kept = open_camera(width, height);
    painting_log().on = true;
    int with_a_part = 0;
    for (int frame = 0; frame < 20; ++frame) {
        wait(1);
        const DrawList& picture = world().picture;
        painting_log().entries.clear();
        kept->show(picture);
        with_a_part += std::ranges::count(painting_log().entries, std::string{"part of a layer"},
                                          &PaintingLog::Entry::what) > 0;
        const auto fresh = photograph(picture, width, height);
        EXPECT_EQ(pixels_apart(*kept, *fresh, width, height, 4), 0) << "frame " << frame;
    }
    painting_log().on = false;
    EXPECT_GE(with_a_part, 2);
}

// No part of a layer costs a painting more than its share, a screen and a half of pixels copied with blending
// counted four times over: what blends over the whole screen (a veil, a picture below alpha 1) costs more
// than a part alone, and is painted a band of its rows in each. Meanwhile the paintings show the room as a
// fresh painter would, and so does the layer once it is whole.
TEST_F(Painting, APartOfALayerKeepsToItsShareAndPaintsWhatCostsMoreInBands) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& figure = "spr_y_outgorrow"_sprite.data().frames.at(20);
    constexpr int width = 1920;
    constexpr int height = 1080;
    const DrawList picture{drawn::Picture{&ground, {}, {}}, drawn::Fill{screen, {30, 60, 90}, 0.5},
                           drawn::Picture{&figure, {200, 40}, {.alpha = 0.8}},
                           drawn::Fill{{-20, -20, screen.width + 40, screen.height + 40}, {90, 20, 20}, 0.3}};
    const auto kept = open_camera(width, height);
    const auto fresh = photograph(picture, width, height);
    painting_log().on = true;
    int parts = 0;
    for (int frame = 0; frame < 30; ++frame) {
        painting_log().entries.clear();
        kept->show(picture);
        parts += std::ranges::count(painting_log().entries, std::string{"part of a layer"},
                                    &PaintingLog::Entry::what) > 0;
        // Nor is a faded copy of the figure made for it, in the painting of its second band, nor a texture of
        // the ground, which is copied into the layer from its own pixels.
        EXPECT_EQ(std::ranges::count_if(painting_log().entries,
                                        [&ground](const PaintingLog::Entry& entry) {
                                            return entry.what.starts_with("variant") ||
                                                   entry.what == "made a texture " + ground.file;
                                        }),
                  0)
            << "frame " << frame;
        EXPECT_EQ(pixels_apart(*kept, *fresh, width, height, 4, 3), 0) << "frame " << frame;
    }
    painting_log().on = false;
    // The layer's clearing and the ground, 4.2 million; the two fills, 8.3 million each; the figure below
    // alpha 1, 6.1: eight shares of 3.1 million at least, where it took three.
    EXPECT_GE(parts, 8);
    EXPECT_LT(parts, 28) << "the layer is made whole";
}

// The texture of a first layer is made in a painting of its own, and the layer's first part painted in the
// next: together, a film's first layer took 16 ms at full HD.
TEST_F(Painting, AFirstLayersTextureIsMadeInAPaintingOfItsOwn) {
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto kept = open_camera(width, height);
    painting_log().on = true;
    int made = -1;
    int first_part = -1;
    bool together = false;
    for (int frame = 0; frame < 20; ++frame) {
        wait(1);
        painting_log().entries.clear();
        kept->show(world().picture);
        const auto logged = [](const char* what) {
            return std::ranges::count(painting_log().entries, std::string{what}, &PaintingLog::Entry::what) >
                   0;
        };
        if (made < 0 && logged("made a layer's texture")) made = frame;
        if (first_part < 0 && logged("part of a layer")) first_part = frame;
        together = together || (logged("made a layer's texture") && logged("part of a layer"));
    }
    painting_log().on = false;
    ASSERT_GE(made, 0);
    EXPECT_GT(first_part, made);
    EXPECT_FALSE(together);
}

// A room change keeps the layers' textures for the next room, which paints its layer into them, as it should
// show: made anew, each cost the next room's first paintings a fault for every page, 6 to 9 ms at full HD. A
// room that paints pieces of the room and no layer (the maze, which scrolls) lets them go.
TEST_F(Painting, ALayersTexturesAreKeptFromOneRoomToTheNext) {
    const SpriteFrame& here = room_layout("Vaelroom").background.data().frames.front();
    const SpriteFrame& there = room_layout("Puzzlebox").background.data().frames.front();
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto room = [&key](const SpriteFrame& ground, Colour colour) {
        return DrawList{drawn::Picture{&ground, {}, {}}, drawn::Fill{{100, 80, 200, 120}, colour, 1},
                        drawn::Picture{&key, {400, 200}, {}}};
    };
    const auto kept = open_camera(width, height);
    const auto textures_made = [&kept](const DrawList& picture, int paintings) {
        long made = 0;
        for (int painting = 0; painting < paintings; ++painting) {
            painting_log().entries.clear();
            kept->show(picture);
            made += std::ranges::count(painting_log().entries, std::string{"made a layer's texture"},
                                       &PaintingLog::Entry::what);
            std::this_thread::sleep_for(std::chrono::milliseconds{5});
        }
        return made;
    };
    painting_log().on = true;
    EXPECT_EQ(textures_made(room(here, {200, 40, 40}), 30), 1);
    kept->end_room();
    const DrawList next = room(there, {40, 200, 40});
    EXPECT_EQ(textures_made(next, 30), 0) << "the next room";
    EXPECT_EQ(pixels_apart(*kept, *photograph(next, width, height), width, height, 4, 2), 0);

    kept->end_room();
    const double layer = (width + 2 * 36) * (height + 2 * 36);  // it reaches 36 pixels beyond each edge
    textures_made({drawn::Picture{&key, {400, 200}, {}}}, 3);
    EXPECT_GE(kept->pixels_held(), layer) << "what is kept is counted";
    const Rect piece{0, 0, 300, 200};
    textures_made({drawn::BeginBake{piece}, drawn::Fill{piece, {40, 90, 40}, 1}, drawn::EndBake{}}, 3);
    EXPECT_LT(kept->pixels_held(), layer) << "a room that paints pieces of the room";
    painting_log().on = false;
}

// Behind the black of a fade, what is made ready keeps to a share of a painting: a layer's texture, a fault
// for each of its pages, is made in a painting of its own, and so is the next layer's, once the first is
// whole, so that the room makes none as a layer is made anew in the middle of a visit; and the room's
// background is kept as it was decoded, as the layer copies it: its texture took 8 to 9 ms to allocate and
// clear in the painting that began to make it ready.
TEST_F(Painting, BehindAFadeWhatIsMadeReadyKeepsToAShareOfAPainting) {
    const SpriteFrame& ground = room_layout("Vaelroom").background.data().frames.front();
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    const auto room = [&](double key_at) {
        return DrawList{drawn::Picture{&ground, {}, {}}, drawn::Fill{{100, 80, 200, 120}, {200, 40, 40}, 1},
                        drawn::Picture{&key, {key_at, 200}, {}}};
    };
    const auto kept = open_camera(1920, 1080);
    const auto logged = [](const std::string& what) {
        return std::ranges::count_if(painting_log().entries, [&what](const PaintingLog::Entry& entry) {
            return entry.what.starts_with(what);
        });
    };
    painting_log().on = true;
    long textures = 0;
    for (int painting = 0; painting < 60; ++painting) {
        DrawList picture = room(400);
        picture.emplace_back(drawn::Fill{screen, black, 1});
        painting_log().entries.clear();
        kept->show(picture);
        EXPECT_EQ(logged("made a texture ahead " + ground.file), 0) << "painting " << painting;
        if (logged("made a layer's texture") > 0) {
            ++textures;
            EXPECT_EQ(logged("part of a") + logged("picture"), 0) << "painting " << painting;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
    EXPECT_EQ(textures, 2) << "the layer's and the next one's";
    // The fade has lifted, and the key moves: the layer is made anew of what stays.
    long parts = 0;
    for (int painting = 0; painting < 30; ++painting) {
        painting_log().entries.clear();
        kept->show(room(400 + 4 * painting));
        EXPECT_EQ(logged("made a layer's texture"), 0) << "painting " << painting;
        parts += logged("part of a layer");
    }
    EXPECT_GE(parts, 1);
    painting_log().on = false;
}

// The yard's night is four frames the size of the screen that differ in a few strokes: held whole, they do
// not fit beside Gorrow and are decoded again at every turn. The frames after the first are held as what
// differs, and show as they are, laid over the first or, drawn mirrored, made whole again.
TEST_F(Painting, FramesThatDifferFromTheFirstInAFewStrokesAreHeldSoAndShowAsThemselves) {
    const std::vector<SpriteFrame>& night = "spr_y_outbgloop"_sprite.data().frames;
    ASSERT_EQ(night.size(), 4U);
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto kept = open_camera(width, height);
    const auto astray = [&](const DrawList& picture) {
        kept->show(picture);
        const auto fresh = photograph(picture, width, height);
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) count += !(kept->pixel(x, y) == fresh->pixel(x, y));
        }
        return count;
    };
    const double one_frame = 2007.0 * 1215;
    for (int painting = 0; painting < 10; ++painting) {
        const SpriteFrame& frame = night[static_cast<std::size_t>(painting % 4)];
        EXPECT_EQ(astray({drawn::Picture{&frame, {}, {}}}), 0) << "painting " << painting;
        if (painting >= 4) {
            EXPECT_LT(kept->pixels_held(), 1.2 * one_frame) << "painting " << painting;
        }
    }
    EXPECT_EQ(astray({drawn::Picture{&night[2], {screen.width, 0}, {.scale_x = -1}}}), 0) << "mirrored";
}

// A large picture with alpha is laid as its runs: the solid ones copied, the partly clear ones blended, and
// none of what is clear. A short solid run is blended with what lies beside it, and a short clear gap between
// two runs is blended over; the clear ends of a blended run are left out.
TEST(Spans, AreTheSolidRunsAndTheRestOfWhatShowsInEachRow) {
    using Run = Spans::Run;
    struct Case {
        const char* row;  // clear '.', solid '#', partly clear '+'
        std::vector<Run> runs;
    };
    const Case cases[]{
        {"................", {}},
        {"..####..........", {{2, 4, false}}},
        {"..##########....", {{2, 10, true}}},
        {"+##########+", {{0, 1, false}, {1, 10, true}, {11, 1, false}}},
        {"###...###.......", {{0, 9, false}}},
        {"##########....##########", {{0, 10, true}, {14, 10, true}}},
        {"##########.........########", {{0, 10, true}, {19, 8, true}}},
        {"+.+++.+.........+", {{0, 7, false}, {16, 1, false}}},
        {"....+++########..+##########", {{4, 3, false}, {7, 8, true}, {17, 1, false}, {18, 10, true}}},
    };
    for (const Case& test : cases) {
        const int width = static_cast<int>(std::char_traits<char>::length(test.row));
        const sdl::Owned<SDL_Surface> picture{
            SDL_CreateRGBSurfaceWithFormat(0, width, 2, 32, SDL_PIXELFORMAT_ARGB8888)};
        auto* pixels = static_cast<Uint32*>(picture->pixels);
        for (int x = 0; x < width; ++x) {
            const Uint32 alpha = test.row[x] == '#' ? 255 : test.row[x] == '+' ? 128 : 0;
            pixels[x] = alpha << 24 | 0x336699;
            pixels[picture->pitch / 4 + x] = 0;  // a clear row below it
        }
        const Spans spans = spans_of(*picture);
        ASSERT_EQ(spans.rows.size(), 3U) << test.row;
        EXPECT_EQ(std::vector<Run>(spans.runs.begin(), spans.runs.begin() + spans.rows[1]), test.runs)
            << test.row;
        EXPECT_EQ(spans.rows[2], spans.rows[1]) << test.row;
    }
}

// They are found as the picture is decoded, for a large one with alpha only, and hold every pixel that shows.
TEST_F(Painting, AFiguresSpansHoldAllOfItThatShowsAndTheirSolidRunsAreSolid) {
    const SpriteFrame& figure = "spr_y_outgorrow"_sprite.data().frames.at(20);
    const Decoded decoded = decoded_at(figure, 2.25);
    ASSERT_TRUE(decoded.spans);
    const SDL_Surface& pixels = *decoded.pixels;
    const Spans& spans = *decoded.spans;
    ASSERT_EQ(spans.rows.size(), static_cast<std::size_t>(pixels.h) + 1);
    long solid = 0;
    long shown = 0;
    for (int y = 0; y < pixels.h; ++y) {
        const auto* row =
            static_cast<const Uint32*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.w;
        std::vector<int> covered(static_cast<std::size_t>(pixels.w));
        int after = 0;
        for (std::size_t index = spans.rows[y]; index < spans.rows[y + 1]; ++index) {
            const Spans::Run& run = spans.runs[index];
            ASSERT_GE(run.column, after) << "row " << y;
            ASSERT_GT(run.length, 0);
            after = run.column + run.length;
            ASSERT_LE(after, pixels.w);
            for (int x = run.column; x < after; ++x) {
                covered[static_cast<std::size_t>(x)] = 1;
                if (run.solid) {
                    ASSERT_EQ(row[x] >> 24, 255U) << x << ", " << y;
                }
            }
            if (run.solid) solid += run.length;
        }
        for (int x = 0; x < pixels.w; ++x) {
            if (row[x] >> 24 == 0) continue;
            ++shown;
            ASSERT_TRUE(covered[static_cast<std::size_t>(x)]) << x << ", " << y << " shows outside the spans";
        }
    }
    // A third of the figure's box is solid, and nearly all of that is copied.
    EXPECT_GT(solid, shown * 8 / 10);

    EXPECT_FALSE(decoded_at(world().layout().background.data().frames.at(0), 2.25).spans) << "opaque";
    EXPECT_FALSE(decoded_at("spr_item_smallkey"_sprite.data().frames.at(0), 2.25).spans) << "small";
}

// Laid as its spans, it looks as SDL would blend it whole: faded, mirrored, at the screen's edge, in a clip.
TEST_F(Painting, AFigureLaidAsItsSpansBlendsAsSdlWouldBlendIt) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& figure = "spr_y_outgorrow"_sprite.data().frames.at(20);
    struct Case {
        Point at;
        Look look;
        std::optional<Rect> clip;
    };
    for (const Case& test :
         {Case{{0, 0}, {}}, Case{{30, 10}, {.alpha = 0.6}}, Case{{400, 60}, {.scale_x = -1}},
          Case{{-300, 200}, {.scale_y = -1}}, Case{{100, -40}, {}, Rect{333, 201, 97, 53}},
          Case{{900, 0}, {.scale_x = -1, .scale_y = -1, .alpha = 0.3}},
          Case{{120, 90}, {.scale_x = -1, .alpha = 0.8}, Rect{300, 150, 211, 170}}}) {
        const auto scene = [&] {
            DrawList picture;
            if (test.clip) picture.emplace_back(drawn::BeginClip{*test.clip});
            picture.emplace_back(drawn::Picture{&ground, {}, {}});
            picture.emplace_back(drawn::Picture{&figure, test.at, test.look});
            if (test.clip) picture.emplace_back(drawn::EndClip{});
            return picture;
        };
        EXPECT_EQ(astray_from_sdl(scene), 0)
            << "at " << test.at.x << ' ' << test.at.y << ", scale " << test.look.scale_x << ' '
            << test.look.scale_y << ", alpha " << test.look.alpha;
    }
    // Brought to another size as it is laid, it looks as SDL would scale it, within a few levels.
    for (const Look& look :
         {Look{.scale_x = 1.3, .scale_y = 1.3}, Look{.scale_x = -0.7, .scale_y = 0.7, .alpha = 0.5}}) {
        const auto scene = [&] {
            return DrawList{drawn::Picture{&ground, {}, {}}, drawn::Picture{&figure, {200, 40}, look}};
        };
        EXPECT_EQ(astray_from_sdl(scene, 4), 0) << "scale " << look.scale_x << ", alpha " << look.alpha;
    }
}

// Such a figure is kept as it was decoded, with no texture, while it is laid on the screen's pixels,
// mirrored, faded or zoomed as a film's shot fades and zooms it, and at one size for a second it is made so
// from its own pixels; drawn another way (turned, tinted) it is made a texture, once, and shows the same as
// ever.
TEST_F(Painting, AFigureKeptAsDecodedIsMadeATextureOnlyWhenDrawnAnotherWay) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& figure = "spr_y_outgorrow"_sprite.data().frames.at(20);
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto kept = open_camera(width, height);
    painting_log().on = true;
    struct Step {
        Point at;
        Look look;
        long textures;  // made so far
    };
    long made = 0;
    long copies = 0;
    const Look zoomed{.scale_x = 1.07, .scale_y = 1.07};
    std::vector<Step> steps{Step{{0, 0}, {}, 0}, Step{{90, 30}, {}, 0}, Step{{60, 0}, {.alpha = 0.5}, 0},
                            Step{{60, 0}, {.scale_x = 1.03, .scale_y = 1.03}, 0},
                            Step{{60, 0}, {.scale_x = 1.05, .scale_y = 1.05, .alpha = 0.7}, 0}};
    // At one size for a second, and made so.
    steps.insert(steps.end(), 30, Step{{60, 0}, zoomed, 0});
    steps.insert(steps.end(),
                 {Step{{400, 30}, {.scale_x = -1}, 0}, Step{{-30, 20}, {.scale_x = -1, .alpha = 0.7}, 0},
                  Step{{0, 0}, {.angle = 10}, 1}, Step{{60, 0}, {.alpha = 0.5}, 1}, Step{{0, 0}, {}, 1}});
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        // A mark that moves keeps the figure out of the layer.
        const DrawList picture{drawn::Picture{&ground, {}, {}},
                               drawn::Fill{{index % 2 * 8.0, 0, 4, 4}, black, 1},
                               drawn::Picture{&figure, step.at, step.look}};
        painting_log().entries.clear();
        kept->show(picture);
        made += std::ranges::count(painting_log().entries, std::string{"made a texture "} + figure.file,
                                   &PaintingLog::Entry::what);
        copies += std::ranges::count(painting_log().entries, std::string{"variant "} + figure.file,
                                     &PaintingLog::Entry::what);
        EXPECT_EQ(made, step.textures) << "at " << step.at.x << ", scale " << step.look.scale_x;
        // A copy at one size is made as SDL scales, within a few levels of the zoom.
        const auto fresh = photograph(picture, width, height);
        EXPECT_EQ(pixels_apart(*kept, *fresh, width, height, step.look.scale_x > 1 ? 4 : 0), 0)
            << "at " << step.at.x << ", scale " << step.look.scale_x << ", alpha " << step.look.alpha;
    }
    painting_log().on = false;
    EXPECT_EQ(copies, 1) << "the figure at one size for a second";
}

// Going into a layer, such a picture is laid into it by its spans from its own pixels, at its alpha and
// mirrored or not, a band of rows in each part where it costs more than one: a room's blood at alpha 0.7,
// made a texture for its layer, cost the part that took it 8.5 to 10 ms at full HD as the pill took hold. No
// texture is made of it, and the layer shows what a fresh painter would.
TEST_F(Painting, APictureWithAlphaGoesIntoALayerFromItsOwnPixels) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& figure = "spr_y_outgorrow"_sprite.data().frames.at(20);
    const SpriteFrame& blood = room_layout("Puzzlebox").things.front().sprite.data().frames.at(0);
    ASSERT_THAT(blood.file, testing::HasSubstr("blood"));
    constexpr int width = 1920;
    constexpr int height = 1080;
    for (const Look& look : {Look{}, Look{.scale_x = -1, .alpha = 0.7}}) {
        SCOPED_TRACE(look.alpha);
        const DrawList picture{drawn::Picture{&ground, {}, {}}, drawn::Picture{&blood, {}, {.alpha = 0.7}},
                               drawn::Picture{&figure, {look.scale_x < 0 ? 560.0 : 60.0, 0}, look}};
        const auto kept = open_camera(width, height);
        painting_log().on = true;
        long textures = 0;
        long parts = 0;
        for (int frame = 0; frame < 30; ++frame) {
            painting_log().entries.clear();
            kept->show(picture);
            for (const PaintingLog::Entry& entry : painting_log().entries) {
                textures += entry.what.starts_with("made a texture");
                parts += entry.what == "part of a layer";
            }
        }
        painting_log().on = false;
        EXPECT_EQ(textures, 0);
        EXPECT_GE(parts, 2);
        EXPECT_EQ(pixels_apart(*kept, *photograph(picture, width, height), width, height, 4), 0);
    }
}

// Such a picture that wears the room's veil (the purse's panel, under the veil that a document opened from it
// lays over the room) is shown as its veiled copy, made from its own pixels: it was made a texture first, 4
// to 5 ms at full HD. The copy is made once, as a part of the layer with the veil of its own, before that
// layer shows (it was made in the painting that laid the veil and showed the layer, 5 to 6 ms more), and the
// paintings show what a fresh painter would.
TEST_F(Painting, APictureKeptAsDecodedIsVeiledFromItsOwnPixels) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    const SpriteFrame& panel = "spr_inventory"_sprite.data().frames.at(0);
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto kept = open_camera(width, height);
    painting_log().on = true;
    long textures = 0;
    long copies = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // A mark that moves keeps the panel out of the layer, which holds the veil.
        const DrawList picture{
            drawn::Picture{&ground, {}, {}},       drawn::Fill{{100, 80, 200, 120}, {200, 40, 40}, 1},
            drawn::Picture{&key, {400, 200}, {}},  drawn::Fill{{frame % 2 * 8.0, 0, 4, 4}, white, 1},
            drawn::Picture{&panel, {144, 16}, {}}, drawn::Fill{screen, black, 0.7}};
        painting_log().entries.clear();
        kept->show(picture);
        const std::vector<PaintingLog::Entry>& entries = painting_log().entries;
        for (const PaintingLog::Entry& entry : entries) {
            textures += entry.what == "made a texture " + panel.file;
            copies += entry.what == "variant " + panel.file;
        }
        // Each entry is logged as what it times ends: a copy made inside a part of the layer comes before it.
        const auto copy = std::ranges::find(entries, "variant " + panel.file, &PaintingLog::Entry::what);
        if (copy != entries.end()) {
            EXPECT_NE(
                std::find_if(copy, entries.end(),
                             [](const PaintingLog::Entry& entry) { return entry.what == "part of a layer"; }),
                entries.end())
                << "frame " << frame;
            EXPECT_EQ(std::ranges::count(entries.begin(), copy, std::string{"part of a layer"},
                                         &PaintingLog::Entry::what),
                      0)
                << "frame " << frame;
        }
        if (frame % 8 == 7) {
            EXPECT_EQ(pixels_apart(*kept, *photograph(picture, width, height), width, height, 4, 2), 0)
                << "frame " << frame;
        }
    }
    painting_log().on = false;
    EXPECT_EQ(textures, 0);
    EXPECT_EQ(copies, 1);
}

// A large opaque picture, a room's background or a night the size of the screen, is kept as it was decoded as
// well: it is copied onto the screen from its pixels, faded or zoomed there too, and made a texture only
// where SDL must draw it (mirrored, in a layer); it shows as SDL would show it all along.
TEST_F(Painting, AnOpaquePictureKeptAsDecodedIsMadeATextureOnlyWhereSdlDrawsIt) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto kept = open_camera(width, height);
    painting_log().on = true;
    struct Step {
        Point at;
        Look look;
        long textures;  // made so far
    };
    long made = 0;
    for (const Step& step : {Step{{0, 0}, {}, 0}, Step{{30, 10}, {}, 0}, Step{{-20, 0}, {.alpha = 0.6}, 0},
                             Step{{-10, -5}, {.scale_x = 1.05, .scale_y = 1.05}, 0},
                             Step{{screen.width, 0}, {.scale_x = -1}, 1}, Step{{0, 0}, {}, 1}}) {
        const auto scene = [&] {
            return DrawList{drawn::Fill{screen, {90, 40, 20}, 1},
                            drawn::Picture{&ground, step.at, step.look}};
        };
        painting_log().entries.clear();
        kept->show(scene());
        made += std::ranges::count(painting_log().entries, std::string{"made a texture "} + ground.file,
                                   &PaintingLog::Entry::what);
        EXPECT_EQ(made, step.textures) << "at " << step.at.x;
        EXPECT_EQ(astray_from_sdl(scene, 4), 0) << "at " << step.at.x << ", scale " << step.look.scale_x;
        const auto fresh = photograph(scene(), width, height);
        EXPECT_EQ(pixels_apart(*kept, *fresh, width, height, 0, 2), 0) << "at " << step.at.x;
    }
    painting_log().on = false;
}

// With no layer, a backdrop that stays stands in for one: the screen keeps the last painting, and only where
// something over it changed is painted again. A mark on the screen elsewhere stays until the backdrop
// changes.
TEST_F(Painting, OverABackdropThatStaysOnlyWhatChangedIsPaintedAgain) {
    const std::vector<SpriteFrame>& night = "spr_y_outbgloop"_sprite.data().frames;
    const std::vector<SpriteFrame>& figure = "spr_y_outgorrow"_sprite.data().frames;
    constexpr int width = 1920;
    constexpr int height = 1080;
    const sdl::Owned<SDL_Surface> screen_pixels{
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)};
    const sdl::Owned<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(screen_pixels.get())};
    Painter painter{*renderer, screen_pixels.get()};
    const auto scene = [&](std::size_t ground, std::size_t frame, double x) {
        return DrawList{drawn::Picture{&night[ground], {}, {}}, drawn::Picture{&figure[frame], {x, 0}, {}}};
    };
    const auto pixel = [&](int x, int y) -> Uint32& {
        return static_cast<Uint32*>(screen_pixels->pixels)[y * (screen_pixels->pitch / 4) + x];
    };
    constexpr Uint32 mark = 0xff00ff;
    const std::pair<int, int> aside{8, 8};       // away from the figure
    const std::pair<int, int> under{1000, 700};  // in the figure's box, wherever it stands
    struct Step {
        std::size_t ground;
        std::size_t frame;
        double x;
        bool aside_stays;
        bool under_stays;
    };
    // The first painting is whole, and so is the one after the backdrop changes.
    for (const Step& step :
         {Step{0, 20, 0, false, false}, Step{0, 20, 0, true, true}, Step{0, 21, 10, true, false},
          Step{1, 21, 10, false, false}, Step{1, 21, 10, true, true}}) {
        pixel(aside.first, aside.second) = mark;
        pixel(under.first, under.second) = mark;
        const DrawList picture = scene(step.ground, step.frame, step.x);
        painter.paint(picture, {width, height});
        SDL_RenderFlush(renderer.get());
        const std::string what =
            "night " + std::to_string(step.ground) + ", frame " + std::to_string(step.frame);
        EXPECT_EQ(pixel(aside.first, aside.second) == mark, step.aside_stays) << what;
        EXPECT_EQ(pixel(under.first, under.second) == mark, step.under_stays) << what;
        const auto fresh = photograph(picture, width, height);
        int astray = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if ((std::pair{x, y} == aside && step.aside_stays) ||
                    (std::pair{x, y} == under && step.under_stays))
                    continue;
                Colour seen;
                SDL_GetRGB(pixel(x, y), screen_pixels->format, &seen.red, &seen.green, &seen.blue);
                astray += !(seen == fresh->pixel(x, y));
            }
        }
        EXPECT_EQ(astray, 0) << what;
    }
}

// The frame in which a room ends is still the old room's, and shows as the next begins: it is painted with
// what the painter holds, which is let go of once it has shown, where it was let go of before and decoded
// again for that one painting. What the next room expects meanwhile, held or not, is decoded ahead for it.
TEST_F(Painting, WhatARoomHeldIsLetGoOfOnceItsLastFrameHasShown) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    constexpr int width = 1920;
    constexpr int height = 1080;
    const sdl::Owned<SDL_Surface> screen_pixels{
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)};
    const sdl::Owned<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(screen_pixels.get())};
    Painter painter{*renderer, screen_pixels.get()};
    const auto room = [&](double key_at) {
        return DrawList{drawn::Picture{&ground, {}, {}}, drawn::Picture{&key, {key_at, 200}, {}}};
    };
    painter.paint(room(100), {width, height});
    painter.end_room();
    painter.expect(key, {width, height});
    painting_log().on = true;
    painting_log().entries.clear();
    const DrawList last = room(110);
    painter.paint(last, {width, height});
    painting_log().on = false;
    for (const PaintingLog::Entry& entry : painting_log().entries)
        EXPECT_FALSE(entry.what.starts_with("picture ")) << entry.what;
    SDL_RenderFlush(renderer.get());
    const auto fresh = photograph(last, width, height);
    int astray = 0;
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            Colour seen;
            SDL_GetRGB(static_cast<Uint32*>(screen_pixels->pixels)[y * (screen_pixels->pitch / 4) + x],
                       screen_pixels->format, &seen.red, &seen.green, &seen.blue);
            astray += !(seen == fresh->pixel(x, y));
        }
    }
    EXPECT_EQ(astray, 0);
    // Only the key is held again, decoded ahead.
    const double key_pixels = 1.0 * key.rect.width * key.rect.height * 2.25 * 2.25;
    for (int wait = 0; wait < 300 && painter.pixels_held() < 0.8 * key_pixels; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    EXPECT_GE(painter.pixels_held(), 0.8 * key_pixels);
    EXPECT_LT(painter.pixels_held(), 2 * key_pixels);
}

// What a room change lets go of is freed a share in each painting, the largest first, and all of it within a
// few: freed at once, a room's pictures took the painting in which it ended 5 to 12 ms at full HD.
TEST_F(Painting, WhatARoomChangeLetsGoOfIsFreedAShareInEachPainting) {
    std::vector<const SpriteFrame*> large;
    for (const auto& [name, entry] : Sprite::entries()) {
        if (!entry.data || large.size() == 10) continue;
        const SpriteFrame& frame = entry.data->frames.front();
        if (!frame.file.empty() && frame.rect.width * frame.rect.height > 300'000) large.push_back(&frame);
    }
    ASSERT_EQ(large.size(), 10U);
    const auto camera = open_camera(1920, 1080);
    for (const SpriteFrame* frame : large) camera->show({drawn::Picture{frame, {}, {}}});
    ASSERT_GT(camera->pixels_held(), 3 * 1920 * 1080) << "more than a share, two screens";
    camera->end_room();
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    painting_log().on = true;
    std::vector<long> freeing;
    for (int painting = 0; painting < 6; ++painting) {
        painting_log().entries.clear();
        camera->show({drawn::Picture{&key, {10.0 * painting, 0}, {}}});
        freeing.push_back(std::ranges::count(painting_log().entries, std::string{"freed pictures let go of"},
                                             &PaintingLog::Entry::what));
    }
    painting_log().on = false;
    EXPECT_THAT(freeing, testing::ElementsAre(1, 1, 0, 0, 0, 0));
    EXPECT_LT(camera->pixels_held(), 0.1 * 1920 * 1080);
}

// An opaque picture that fades in or stays faded (a close-up coming in) is laid at its alpha on the screen's
// pixels: no faded copy of it is made, which at full HD took 15 ms for the office's notice board.
TEST_F(Painting, AnOpaquePictureBelowAlphaOneIsLaidWithoutAFadedCopy) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto kept = open_camera(width, height);
    painting_log().on = true;
    for (const double alpha : {0.2, 0.4, 0.4, 0.4, 0.6, 0.6, 0.6, 0.6}) {
        const DrawList picture{drawn::Fill{screen, {90, 40, 20}, 1},
                               drawn::Picture{&ground, {-20, 10}, {.alpha = alpha}}};
        painting_log().entries.clear();
        kept->show(picture);
        EXPECT_EQ(std::ranges::count_if(
                      painting_log().entries,
                      [](const PaintingLog::Entry& entry) { return entry.what.starts_with("variant"); }),
                  0)
            << "alpha " << alpha;
        const auto fresh = photograph(picture, width, height);
        int astray = 0;
        for (int y = 0; y < height; y += 2) {
            for (int x = 0; x < width; x += 2) astray += !(kept->pixel(x, y) == fresh->pixel(x, y));
        }
        EXPECT_EQ(astray, 0) << "alpha " << alpha;
    }
    painting_log().on = false;
}

// Behind the black of a fade that hides the room as it begins, what lies behind is made ready a part in each
// painting: the painting that shows the room again paints no part of a layer, no piece of the room and no
// picture of its own, and shows what a fresh painter would.
TEST_F(Painting, BehindAFadeFromBlackTheRoomIsMadeReadyBeforeItShows) {
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    // Six pieces of a room that scrolls, side by side.
    const auto pieces = [&key] {
        DrawList picture;
        for (int piece = 0; piece < 6; ++piece) {
            const int row = piece / 3;
            const Rect area{piece % 3 * 300.0 - 20, row * 250.0 - 10, 300, 250};
            picture.emplace_back(drawn::BeginBake{area});
            picture.emplace_back(drawn::Fill{area, {40, 90, static_cast<std::uint8_t>(40 * piece)}, 1});
            picture.emplace_back(drawn::Picture{&key, area.centre(), {.alpha = 0.7}});
            picture.emplace_back(drawn::EndBake{});
        }
        return picture;
    };
    struct Scene {
        const char* name;
        std::function<DrawList()> frame;
    };
    const Scene scenes[]{{"her room",
                          [this] {
                              wait(1);
                              return world().picture;
                          }},
                         {"pieces", pieces}};
    constexpr int width = 1920;
    constexpr int height = 1080;
    painting_log().on = true;
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        enter("Vaelroom");
        const auto kept = open_camera(width, height);
        // Long enough behind the black for the decoding threads to be done, even under the sanitizers on a
        // loaded machine: what is tested is what the painting after it does, not how soon they are.
        constexpr int hidden = 90;
        for (int frame = 0; frame < hidden + 2; ++frame) {
            DrawList picture = scene.frame();
            picture.emplace_back(drawn::Fill{screen, black, frame < hidden ? 1.0 : 0.85});
            painting_log().entries.clear();
            kept->show(picture);
            // At the game's rate, so that what is decoded ahead has its time.
            if (frame < hidden) {
                std::this_thread::sleep_for(std::chrono::milliseconds{33});
                continue;
            }
            // In the painting that shows the room again: what first shows after it is its own.
            for (const PaintingLog::Entry& entry : painting_log().entries) {
                EXPECT_FALSE(frame == hidden && (entry.what.starts_with("part of a layer") ||
                                                 entry.what.starts_with("picture ") ||
                                                 entry.what.starts_with("piece of the room")))
                    << entry.what << ", frame " << frame;
            }
            const auto fresh = photograph(picture, width, height);
            EXPECT_EQ(pixels_apart(*kept, *fresh, width, height, 4, 2), 0) << "frame " << frame;
        }
    }
    painting_log().on = false;
}

// What a fade hides is kept behind it, for it shows again as the fade lifts: her room's background, shown as
// the room began, was let go of while its fade held black for what the room expected meanwhile, and decoded
// again as the fade lifted.
TEST_F(Painting, WhatAFadeHidesIsKeptBehindIt) {
    const SpriteFrame& ground = room_layout("Vaelroom").background.data().frames.front();
    std::vector<const SpriteFrame*> expected;
    for (const auto& [name, entry] : Sprite::entries()) {
        if (!entry.data || expected.size() == 6) continue;
        const SpriteFrame& frame = entry.data->frames.front();
        if (!frame.file.empty() && frame.file != ground.file &&
            frame.rect.width * frame.rect.height > 300'000)
            expected.push_back(&frame);
    }
    ASSERT_EQ(expected.size(), 6U);
    const auto camera = open_camera(1920, 1080);
    const auto faded = [&](double black_alpha) {
        return DrawList{drawn::Picture{&ground, {}, {}}, drawn::Fill{screen, black, black_alpha}};
    };
    camera->show(faded(0));
    for (const SpriteFrame* frame : expected) {
        camera->expect(*frame);
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
        camera->show(faded(1));
    }
    painting_log().on = true;
    painting_log().entries.clear();
    camera->show(faded(0.5));
    for (const PaintingLog::Entry& entry : painting_log().entries)
        EXPECT_FALSE(entry.what.starts_with("picture")) << entry.what;
    painting_log().on = false;
}

// The first painting at a new scale opened its typeface, 5.5 to 6 ms at full HD, while the pictures it showed
// were still being decoded. Opened beside them from the moment the game says what will show at that scale, it
// is not opened by the painting that sets the first line, which shows what the painting of a display that
// nothing was said to shows.
TEST_F(Painting, TheTypefaceAtANewScaleIsOpenedAheadOfTheFirstPainting) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    world().picture = {drawn::Picture{&ground, {}, {}}};
    draw_text("Vael", {100, 100});
    const DrawList picture = world().picture;
    const auto opened = [&picture](Camera& camera) {
        painting_log().entries.clear();
        camera.show(picture);
        return std::ranges::count(painting_log().entries, std::string{"opened the typeface"},
                                  &PaintingLog::Entry::what);
    };
    painting_log().on = true;
    const auto told = open_camera(1920, 1080);
    told->expect(ground);
    std::this_thread::sleep_for(std::chrono::milliseconds{200});
    EXPECT_EQ(opened(*told), 0);
    const auto untold = open_camera(1920, 1080);
    EXPECT_EQ(opened(*untold), 1) << "nothing was said before it";
    painting_log().on = false;
    EXPECT_EQ(pixels_apart(*told, *untold, 1920, 1080, 0), 0);
}

// A baked piece is painted once and then scrolls with the view, showing what its pictures would; when what it
// holds changes it is painted anew.
TEST_F(Painting, ABakedPieceScrollsWithTheViewAndIsPaintedAnewWhenItChanges) {
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    const Rect piece{100, 60, 256, 256};
    const auto scene = [&](Point view, Point key_at, bool baked) {
        DrawList picture{drawn::Fill{screen, magenta, 1}};
        if (baked) picture.emplace_back(drawn::BeginBake{piece.moved(Point{} - view), view});
        picture.emplace_back(drawn::Fill{piece.moved(Point{} - view), {40, 90, 40}, 1, view});
        picture.emplace_back(drawn::Picture{&key, key_at - view, {}, view});
        if (baked) picture.emplace_back(drawn::EndBake{});
        return picture;
    };
    struct Frame {
        Point view;
        Point key_at;
    };
    const auto kept = open_camera(854, 480);
    for (const Frame frame : {Frame{{0, 0}, {200, 150}}, Frame{{13, 40}, {200, 150}},
                              Frame{{-200, 7}, {200, 150}}, Frame{{-200, 7}, {260, 170}}}) {
        kept->show(scene(frame.view, frame.key_at, true));
        const auto plain = photograph(scene(frame.view, frame.key_at, false));
        int astray = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 854; ++x) astray += !(kept->pixel(x, y) == plain->pixel(x, y));
        }
        EXPECT_EQ(astray, 0) << "view " << frame.view.x << ' ' << frame.view.y;
    }
}

// A room that scrolls draws the pieces just beyond the screen too, and the painter paints them ahead, in
// paintings that make nothing else: as the view moves on, no painting has to paint one as it comes into view,
// and each shows what its pictures would.
TEST_F(Painting, PiecesAboutToComeIntoViewArePaintedAhead) {
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    constexpr double side = 200;
    constexpr double ahead = 48;
    const auto scene = [&](Point view, bool baked) {
        DrawList picture;
        for (double left = 0; left < 3000; left += side) {
            for (double top = 0; top < 600; top += side) {
                const Rect area{left, top, side, side};
                const Rect seen{view.x - ahead, view.y - ahead, screen.width + 2 * ahead,
                                screen.height + 2 * ahead};
                if (area.overlaps(seen)) add_piece(picture, key, area, view, baked);
            }
        }
        return picture;
    };
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto kept = open_camera(width, height);
    painting_log().on = true;
    int ahead_painted = 0;
    for (int painting = 0; painting < 300; ++painting) {
        // In steps of four, which fall on whole pixels at full HD.
        const Point view{painting * 8.0, 60 + painting % 10 * 4.0};
        painting_log().entries.clear();
        kept->show(scene(view, true));
        for (const PaintingLog::Entry& entry : painting_log().entries) {
            ahead_painted += entry.what == "piece of the room ahead";
            EXPECT_TRUE(painting == 0 || entry.what != "piece of the room") << "painting " << painting;
        }
        if (painting % 50 != 49) continue;
        const auto plain = photograph(scene(view, false), width, height);
        int astray = 0;
        for (int y = 0; y < height; y += 2) {
            for (int x = 0; x < width; x += 2) astray += !(kept->pixel(x, y) == plain->pixel(x, y));
        }
        EXPECT_EQ(astray, 0) << "painting " << painting;
    }
    painting_log().on = false;
    EXPECT_GT(ahead_painted, 20);
}

// Pieces of a room that scrolls, a screen of pixels blended each at full HD as the maze's are (a ground under
// the night's veil), in a grid from the room's corner: those that the view is about to reach are painted
// ahead one in a painting, the nearest first, though the room draws others further off before them. Two in a
// painting took it to 17 and 18 ms.
TEST_F(Painting, APieceAheadKeepsToAShareOfAPaintingAndTheNearestComesFirst) {
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    constexpr double side = 256;
    const auto scene = [&](Point view, bool baked) {
        DrawList picture;
        // Far to the right first, and then what lies just below the screen and in view.
        const Rect seen{view.x - 48, view.y - 48, screen.width + 220, screen.height + 96};
        for (const bool right : {true, false}) {
            for (double top = 0; top < 1024; top += side) {
                for (double left = 0; left < 1280; left += side) {
                    const Rect area{left, top, side, side};
                    if (area.overlaps(seen) && (left >= 1024) == right)
                        add_piece(picture, key, area, view, baked, /*under_the_night=*/true);
                }
            }
        }
        return picture;
    };
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto kept = open_camera(width, height);
    painting_log().on = true;
    int ahead_painted = 0;
    for (int painting = 0; painting < 40; ++painting) {
        // Down by a few pixels a painting, as she walks.
        const Point view{0, painting < 2 ? 0 : (painting - 2) * 8.0};
        painting_log().entries.clear();
        kept->show(scene(view, true));
        const auto ahead = std::ranges::count(painting_log().entries, std::string{"piece of the room ahead"},
                                              &PaintingLog::Entry::what);
        EXPECT_LE(ahead, 1) << "painting " << painting;
        ahead_painted += static_cast<int>(ahead);
        for (const PaintingLog::Entry& entry : painting_log().entries)
            EXPECT_TRUE(painting == 0 || entry.what != "piece of the room") << "painting " << painting;
    }
    painting_log().on = false;
    EXPECT_GE(ahead_painted, 6);
    const Point view{0, 37 * 8.0};
    const auto plain = photograph(scene(view, false), width, height);
    EXPECT_EQ(pixels_apart(*kept, *plain, width, height, 0, 2), 0);
}

// The pictures that a room's pieces are painted from are kept while its pieces show, though the pieces that
// are held draw none of them: the pieces that come into view next are painted from them too. The maze's
// ground, in every piece, was let go of between two pieces while her light and the watchers filled what is
// kept, and decoded and made a texture again for each.
TEST_F(Painting, WhatThePiecesOfARoomArePaintedFromIsKeptWhileTheyShow) {
    // A ground smaller than the screen, as the maze's is.
    const SpriteFrame& ground = "spr_mazeground"_sprite.data().frames.front();
    std::vector<const SpriteFrame*> figures;
    for (const auto& [name, entry] : Sprite::entries()) {
        if (!entry.data) continue;
        for (const SpriteFrame& frame : entry.data->frames) {
            if (!frame.file.empty() && frame.file != ground.file &&
                frame.rect.width * frame.rect.height > 50'000)
                figures.push_back(&frame);
        }
    }
    ASSERT_GE(figures.size(), 40U);
    figures.resize(40);
    constexpr double side = 200;
    const auto scene = [&](Point view, const SpriteFrame& figure) {
        DrawList picture;
        const Rect seen{view.x - 48, view.y - 48, screen.width + 96, screen.height + 96};
        for (double left = 0; left < 6000; left += side) {
            for (double top = 0; top < 600; top += side) {
                const Rect area{left, top, side, side};
                if (!area.overlaps(seen)) continue;
                picture.emplace_back(drawn::BeginBake{area.moved(Point{} - view), view});
                picture.emplace_back(drawn::Picture{&ground, area.corner() - view, {}, view});
                picture.emplace_back(drawn::EndBake{});
            }
        }
        picture.emplace_back(drawn::Picture{&figure, {}, {}});
        return picture;
    };
    const auto camera = open_camera(1920, 1080);
    painting_log().on = true;
    painting_log().entries.clear();
    for (int painting = 0; painting < 240; ++painting) {
        camera->show(scene({painting * 8.0, 60}, *figures[painting % figures.size()]));
        std::this_thread::sleep_for(std::chrono::milliseconds{2});
    }
    painting_log().on = false;
    EXPECT_EQ(std::ranges::count(painting_log().entries, "of which taken " + ground.file,
                                 &PaintingLog::Entry::what),
              1);
}

// Behind a fade from black, a piece of the room is painted once its pictures are decoded, and not before: the
// maze's first piece waited 10 ms for its ground in the first painting behind its fade.
TEST_F(Painting, BehindAFadeAPieceWaitsForItsPicturesToBeDecoded) {
    const SpriteFrame& ground = room_layout("Puzzlebox").background.data().frames.front();
    const auto camera = open_camera(1920, 1080);
    const auto pieces = [&](double fade) {
        DrawList picture;
        for (int piece = 0; piece < 6; ++piece) {
            const int row = piece / 3;
            const Rect area{piece % 3 * 300.0, row * 250.0, 300, 250};
            picture.emplace_back(drawn::BeginBake{area});
            picture.emplace_back(drawn::Picture{&ground, area.corner(), {}});
            picture.emplace_back(drawn::EndBake{});
        }
        picture.emplace_back(drawn::Fill{screen, black, fade});
        return picture;
    };
    painting_log().on = true;
    painting_log().entries.clear();
    camera->show(pieces(1));
    for (const PaintingLog::Entry& entry : painting_log().entries)
        EXPECT_FALSE(entry.what.starts_with("piece of the room")) << entry.what;
    int painted = 0;
    for (int painting = 0; painting < 60; ++painting) {
        painting_log().entries.clear();
        camera->show(pieces(1));
        painted += static_cast<int>(std::ranges::count(
            painting_log().entries, std::string{"piece of the room"}, &PaintingLog::Entry::what));
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
    painting_log().on = false;
    EXPECT_EQ(painted, 6) << "behind the fade";
}

// Where the pieces of a room that scrolls cover the whole screen between them, the screen is not cleared
// under them first, as the maze's was in every painting; where they leave a gap, it is, and the gap shows
// black, not what the painting before left there.
TEST_F(Painting, PiecesThatCoverTheScreenNeedNoClearingUnderThem) {
    constexpr double side = 256;
    const auto scene = [](Point view, bool baked, bool gap) {
        DrawList picture;
        for (double left = 0; left < 1280; left += side) {
            for (double top = 0; top < 768; top += side) {
                const Rect area{left, top, side, side};
                if (gap && left == 256 && top == 256) continue;
                const Rect here = area.moved(Point{} - view);
                if (baked) picture.emplace_back(drawn::BeginBake{here, view});
                const auto shade = static_cast<std::uint8_t>(std::fmod(left / 5 + top / 3, 200));
                picture.emplace_back(drawn::Fill{here, {shade, 90, 40}, 1, view});
                if (baked) picture.emplace_back(drawn::EndBake{});
            }
        }
        return picture;
    };
    constexpr int width = 1920;
    constexpr int height = 1080;
    const auto kept = open_camera(width, height);
    painting_log().on = true;
    for (const bool gap : {false, true}) {
        SCOPED_TRACE(gap ? "with a gap" : "covered");
        // At a place that falls between pixels, so that the pieces' edges round.
        const Point view{101.3, 37.7};
        painting_log().entries.clear();
        kept->show(scene(view, true, gap));
        EXPECT_EQ(std::ranges::count(painting_log().entries, std::string{"cleared the screen"},
                                     &PaintingLog::Entry::what),
                  gap ? 1 : 0);
        const auto plain = photograph(scene(view, false, gap), width, height);
        EXPECT_EQ(pixels_apart(*kept, *plain, width, height, 0), 0);
    }
    painting_log().on = false;
}

TEST_F(Painting, AClipKeepsWhatItHoldsInsideIt) {
    const Rect inside{100, 100, 50, 40};
    const auto camera = photograph(
        {drawn::Fill{screen, magenta, 1}, drawn::BeginClip{inside}, drawn::Fill{screen, white, 1},
         drawn::Fill{screen, {0, 0, 200}, 0.5}, drawn::EndClip{}, drawn::Fill{{0, 0, 10, 10}, white, 1}},
        1708, 960);
    EXPECT_THAT(camera->pixel(202, 202), IsAbout(Colour{128, 128, 228}));
    EXPECT_THAT(camera->pixel(297, 277), IsAbout(Colour{128, 128, 228}));
    for (const auto& [x, y] : {std::pair{198, 220}, {220, 198}, {301, 220}, {220, 281}}) {
        EXPECT_EQ(camera->pixel(x, y), magenta) << x << ' ' << y;
    }
    EXPECT_EQ(camera->pixel(5, 5), white) << "the clip ends with its group";
}

// A turned picture is turned once, by the painter itself: half a turn must look as a picture mirrored both
// ways, which is made another way.
TEST_F(Painting, HalfATurnLooksAsAPictureMirroredBothWays) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& thing = "spr_item_smallkey"_sprite.data().frames.at(0);
    const auto shown = [&](const Look& look) {
        return photograph({drawn::Picture{&ground, {}, {}}, drawn::Picture{&thing, {420, 250}, look}}, 1920,
                          1080);
    };
    const auto turned = shown({.angle = 180});
    const auto mirrored = shown({.scale_x = -1, .scale_y = -1});
    const auto upright = shown({});
    int astray = 0;
    int differs = 0;
    for (int y = 400; y < 720; ++y) {
        for (int x = 800; x < 1100; ++x) {
            const Colour one = turned->pixel(x, y);
            const Colour other = mirrored->pixel(x, y);
            astray += std::max({std::abs(one.red - other.red), std::abs(one.green - other.green),
                                std::abs(one.blue - other.blue)}) > 3;
            differs += !(upright->pixel(x, y) == other);
        }
    }
    EXPECT_GT(differs, 1000) << "the key is not where the test looks";
    EXPECT_EQ(astray, 0);
}

// A header that claims 65535 × 65535 pixels would have the decoder ask for 16 GiB, and so would another
// format's decoder, handed a file of its own kind under a picture's name.
TEST_F(Painting, APictureThatIsDamagedOrLiesAboutItsSizeIsRefusedBeforeDecoding) {
    namespace fs = std::filesystem;
    const SpriteFrame& real = world().layout().background.data().frames.at(0);
    const std::string picture =
        (std::ostringstream{} << std::ifstream{data_file("1x/" + real.file), std::ios::binary}.rdbuf()).str();

    std::string lying = picture;
    for (const int at : {6, 7, 10, 11}) lying[at] = '\xff';

    // A bitmap of 65535 × 65535 pixels, 24 bits each, whose rows never come.
    std::string bitmap(54, '\0');
    const auto put = [&bitmap](std::size_t at, std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) bitmap[at + byte] = static_cast<char>(value >> (8 * byte));
    };
    bitmap.replace(0, 2, "BM");
    for (const auto& [at, value] :
         {std::pair{10, 54}, {14, 40}, {18, 65535}, {22, 65535}, {26, 1 | 24 << 16}})
        put(at, value);

    const struct {
        std::string bytes;
        const char* named;
    } cases[]{
        {lying, "claims to be 65535 × 65535 pixels"},
        {bitmap, "is not a QOI picture"},
        {picture.substr(0, 10), "is cut short before the end of its header"},
        {picture.substr(0, picture.size() / 2), "is cut short before the end of its pixels"},
    };
    const fs::path fixture =
        fs::temp_directory_path() / ("vael-damaged-" + std::to_string(getpid()) + ".qoi");
    SpriteFrame damaged = real;
    damaged.file = fs::relative(fixture, data_file("1x")).string();
    for (const auto& [bytes, named] : cases) {
        SCOPED_TRACE(named);
        std::ofstream{fixture, std::ios::binary} << bytes;
        try {
            photograph({drawn::Picture{&damaged, {}, {}}});
            ADD_FAILURE() << "the picture was decoded";
        } catch (const DataError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(fixture.filename().string()));
            EXPECT_THAT(error.what(), testing::HasSubstr(named));
        }
    }
    // A pipe in its place would block the decoder's thread in its opening, and the game waiting for it.
    fs::remove(fixture);
    ASSERT_EQ(mkfifo(fixture.c_str(), 0600), 0);
    {
        const Deadline deadline{std::chrono::seconds{30}, "a pipe for a picture"};
        EXPECT_THAT(
            [&] {
                photograph({drawn::Picture{&damaged, {}, {}}});
            },
            testing::ThrowsMessage<DataError>(testing::AllOf(testing::HasSubstr(fixture.filename().string()),
                                                             testing::HasSubstr("is not a regular file"))));
    }
    EXPECT_NO_THROW(photograph({drawn::Picture{&real, {}, {}}}));
    fs::remove(fixture);
}

// A font cut short still opens, and would then draw every line blank; a pipe in its place would block the
// game before its window. Either is refused at once, and named.
TEST_F(Painting, AFontThatCannotDrawEveryLanguageIsRefused) {
    namespace fs = std::filesystem;
    const std::string whole = data_file("font1.ttf");
    const fs::path fixture = fs::temp_directory_path() / ("vael-cut-" + std::to_string(getpid()) + ".ttf");
    std::string bytes(5'000'000, '\0');
    std::ifstream{whole, std::ios::binary}.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ofstream{fixture, std::ios::binary} << bytes;
    EXPECT_THAT([&] { Typeface(1, fixture.string()); },
                testing::ThrowsMessage<DataError>(
                    testing::AllOf(testing::HasSubstr(fixture.string()), testing::HasSubstr("draws no"))));
    fs::remove(fixture);
    ASSERT_EQ(mkfifo(fixture.c_str(), 0600), 0);
    {
        const Deadline deadline{std::chrono::seconds{30}, "a pipe for a font"};
        EXPECT_THAT([&] { Typeface(1, fixture.string()); },
                    testing::ThrowsMessage<DataError>(testing::AllOf(
                        testing::HasSubstr(fixture.string()), testing::HasSubstr("is not a regular file"))));
    }
    fs::remove(fixture);
    EXPECT_NO_THROW(Typeface(1, whole));
}

TEST(MessageBox, SetsEachLineBelowTheLast) {
    std::vector<std::pair<std::string, double>> lines;
    for (const drawn::Command& command : with_message({}, "one\ntwo\nthree")) {
        if (const auto* text = std::get_if<drawn::Text>(&command)) lines.emplace_back(text->text, text->at.y);
    }
    using testing::Pair;
    EXPECT_THAT(lines, testing::ElementsAre(Pair("one", 210), Pair("two", 230), Pair("three", 250)));
}

}  // namespace
}  // namespace vael
