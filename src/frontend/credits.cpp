// The two screens without play: the credits roll, and "to be continued".

#include <array>
#include <string_view>

#include "core/fades.h"
#include "engine/engine.h"

namespace vael {
namespace {

constexpr std::array<std::string_view, 8> cards{"\nProducer\nThe Vael team",     "\nDirector\nThe Vael team",
                                                "\nGame design\nThe Vael team",  "\nArt\nThe Vael team",
                                                "\nProgramming\nThe Vael team",  "\nAnimation\nThe Vael team",
                                                "\nSound design\nThe Vael team", "\nMusic\nThe Vael team"};

// The nine empty lines are where the supporters' emblem falls.
constexpr std::string_view resttext = R"(

Story and words
THE VAEL TEAM

Chinese, German, Russian and Spanish
THE VAEL TEAM

The family
VAEL ZET
THIMBLE
MAMA AND PAPA
AUNT GRACE

The staff of Aldric House
DOCTOR HALVEK
THE OLD NURSE
THE OFFICE NURSE
OSMUND ALDRIC, IN OILS

The children
PHIL
NATI
ANNIE
DAMIAN
ISABELLE
VICTORIA

Uninvited
GORROW
THE SHADOWS

Window, picture and sound
SDL
SDL_IMAGE
SDL_TTF
OPENAL SOFT
LIBSNDFILE

Files and words
SIMPLEINI
TOML++
UTFCPP

The pictures were baked with
LIBRSVG
CAIRO
GLIB
PUGIXML
LIBPNG
ZLIB

The music and the noises were baked with
ABCMIDI
FLUIDSYNTH
SOX

Instruments
THE MUSESCORE GENERAL SOUND BANK

Lettering
LXGW WENKAI

Built and tested with
CMAKE
NINJA
GCC
MOLD
CCACHE
GOOGLETEST
GOOGLE BENCHMARK
XVFB
XDOTOOL
DEBIAN

and
all that kept Vael company through the night









A SEWING BASKET
ELEVEN CANDLES
ONE THIMBLE, TOO TIGHT
MAMA'S PURSE
THE LAST PEPPERMINT
PAPA'S SPECTACLES
A CAR AS SMALL AS A BEETLE
AUNT GRACE'S UMBRELLA
A BOOK WITH ALL THE VOICES
A LETTER WHERE THE INK HAS RUN
THE DOCTOR'S WATCH
A BROWN BOTTLE
THE RED PILLS IN IT
A CARDIGAN FROM HOME
A CREAM BOW
THE SOCK THAT STAYS UP
THE SOCK THAT DOES NOT
A STICKING PLASTER
A PATCHWORK QUILT
THE CLOWN IN THE PICTURE
A MUSIC BOX
THE TUNE THAT MAMA HUMMED
A HAIR CLIP
A PIN WITH A RED HEAD
A CURTAIN HOOK
A WALKING CANE
A BOX OF CRAYONS
A BUN
A TIN WITH FOUR WHEELS
THE MOTHS
THE KEYS
THE CANDLES
THE SPOONS
A SWING INDOORS
A DEER
THE DAMP
THE WALLPAPER, WHERE IT HOLDS
EVERY DOOR THAT OPENED
MOST OF THOSE THAT DID NOT
THE RAIN
THE WOODS
THE MOON
AND WHOEVER LEFT A LIGHT ON

________________________________________

Thank you for playing.
Libraries, font and sound bank keep their own licences.
)";

constexpr double line_height = 20;

void draw_lines(std::string_view text, Point top_centre) {
    for (double y = top_centre.y; !text.empty() && y < screen.bottom(); y += line_height) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (y > -line_height) draw_text(text.substr(0, end), {top_centre.x, y}, {.align = Align::centre});
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

class CreditsRoll : public Instance {
public:
    void created() override {
        move_to(screen.centre() - Point{0, 64});
        set_timer(next_card, 30);
        set_timer(too_soon, 600);
        set_timer(the_end, 177 * frames_per_second);
    }

    void on_timer(int number) override {
        if (number == the_end) leave();
        if (number == next_card) turn_card();
    }

    void press_anywhere() override {
        if (!timer_armed(too_soon)) leave();
    }

    void back_key() override { leave(); }

    void draw() override {
        if (cards_shown_ > cards.size()) {
            draw_list();
        } else if (cards_shown_ > 0) {
            draw_lines(cards[cards_shown_ - 1], position());
        }
    }

private:
    enum Timer { next_card, too_soon, the_end };

    static void leave() {
        stop_all_sounds();
        go_to("mainmenu");
    }

    void turn_card() {
        if (++cards_shown_ <= cards.size()) return set_timer(next_card, 120);
        y = screen.bottom();
        speed_y = -1;
    }

    void draw_list() const {
        constexpr double list_height = line_height * std::ranges::count(resttext, '\n');
        draw_lines(resttext, position());
        draw_sprite("spr_creds_supportlogo"_sprite, 0, {x, y + list_height / 2 + 280});
        draw_sprite("spr_creds_vaellogo"_sprite, 0, {x, y + list_height + 96});
        draw_sprite("spr_creds_grglogo"_sprite, 0, {x, y + list_height + 250});
    }

    std::size_t cards_shown_ = 0;
};

class ToBeContinued : public Instance {
public:
    void created() override { set_timer(too_soon, 60); }

    void press_anywhere() override {
        if (!timer_armed(too_soon)) go_to("mainmenu");
    }

    void draw() override { draw_lines("待续……\n\n请购买第二章！", screen.centre()); }

private:
    enum Timer { too_soon };
};

const Object<CreditsRoll> obj_drawcreditsy{"obj_drawcreditsy"};
const Object<ToBeContinued> obj_nextor{"obj_nextor"};

const Room endcreds{"endcreds", {&obj_drawcreditsy}};
const Room nextor{"nextor", {&obj_nextor}};

}  // namespace
}  // namespace vael
