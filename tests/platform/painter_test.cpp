#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <variant>

#include "engine/catalogue.h"

#include "platform/machine.h"
#include "platform/message_box.h"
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
        int astray = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 1000; ++x) {
                const Colour one = own->pixel(x, y);
                const Colour other = by_sdl->pixel(x, y);
                astray += std::max({std::abs(one.red - other.red), std::abs(one.green - other.green),
                                    std::abs(one.blue - other.blue)}) > levels;
            }
        }
        return astray;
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
// blended by SDL. Both must come out the same, to the level, mirrored, at the screen's edge and in a clip.
TEST_F(Painting, AFadingPictureBlendsAsSdlWouldBlendIt) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& fog = "spr_fog_low"_sprite.data().frames.at(0);
    struct Case {
        Point at;
        Look look;
        std::optional<Rect> clip;
    };
    for (const Case& test :
         {Case{{300, 200}, {.alpha = 0.6}}, Case{{120, 300}, {}}, Case{{500, 380}, {.scale_x = -1}},
          Case{{300, 180}, {}, Rect{333, 201, 97, 53}}, Case{{-120, 40}, {.scale_x = -1, .alpha = 0.35}},
          Case{{600, 420}, {.scale_y = -1, .alpha = 0.8}},
          Case{{250, 180}, {.scale_x = -1, .scale_y = -1, .alpha = 0.1}, Rect{333, 201, 97, 53}}}) {
        const auto scene = [&] {
            DrawList picture;
            if (test.clip) picture.emplace_back(drawn::BeginClip{*test.clip});
            picture.emplace_back(drawn::Picture{&ground, {}, {}});
            picture.emplace_back(drawn::Picture{&fog, test.at, test.look});
            if (test.clip) picture.emplace_back(drawn::EndClip{});
            return picture;
        };
        EXPECT_EQ(astray_from_sdl(scene), 0)
            << "at " << test.at.x << ' ' << test.at.y << ", alpha " << test.look.alpha;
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
          Case{&fog, {804, 330}, {.scale_x = -2, .scale_y = -2, .alpha = 0.7}, Rect{333, 201, 97, 53}}}) {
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
    constexpr double bounds = 4.2e6 + 3.4e6;
    double most = 0;
    for (int painting = 0; painting < 120; ++painting) {
        const SpriteFrame& frame = *large[painting % large.size()];
        const double mirror = painting % 3 == 0 ? -1 : 1;
        camera->show({drawn::Picture{&frame, {}, {.scale_x = mirror}}});
        most = std::max(most, camera->pixels_held());
    }
    EXPECT_LE(most, bounds);
    EXPECT_GT(most, 4.2e6) << "the test never went beyond the bound on what is kept";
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
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds{150}); };
    const auto show = [&](const SpriteFrame& frame) {
        painting_log().entries.clear();
        camera->show({drawn::Picture{&frame, {}, {}}});
    };
    const auto decoded_on_showing = [] {
        return std::ranges::any_of(painting_log().entries, [](const PaintingLog::Entry& entry) {
            return entry.what.starts_with("picture");
        });
    };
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
        int astray = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Colour seen = kept->pixel(x, y);
                const Colour wanted = fresh->pixel(x, y);
                astray += std::max({std::abs(seen.red - wanted.red), std::abs(seen.green - wanted.green),
                                    std::abs(seen.blue - wanted.blue)}) > 4;
            }
        }
        EXPECT_EQ(astray, 0) << "frame " << frame;
    }
    painting_log().on = false;
    EXPECT_GE(with_a_part, 2);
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
    EXPECT_NO_THROW(photograph({drawn::Picture{&real, {}, {}}}));
    fs::remove(fixture);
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
