// The chapter's title, between the intro film and the first scene. It cannot be skipped.

#include "core/effect.h"
#include "core/fades.h"
#include "core/global.h"
#include "engine/engine.h"

namespace vael {
namespace {

class TitleCard : public Instance {
public:
    // The title in the player's language, which is decoded while the film before it ends.
    static Real opening_frame() { return language_frame(global.language); }

    void created() override {
        move_to(screen.centre());
        alpha = 0;
        frame = opening_frame();
        set_timer(standing, 190);
    }

    void step() override {
        if (timer_armed(standing)) {
            rise(alpha, 0.1);
        } else if (alpha > 0) {
            alpha -= 0.1;
        } else if (!timer_armed(dark_pause)) {
            set_timer(dark_pause, 30);
        }
    }

    void on_timer(int number) override {
        if (number == dark_pause) go_to("Officeintro");
    }

private:
    enum Timer { standing, dark_pause };
};

const Object<TitleCard> obj_chapternames_ch1{"obj_chapternames_ch1",
                                             {.sprite = "spr_chapternames_ch1"_sprite}};

const Room roomch1{"roomch1", {&obj_chapternames_ch1}};

}  // namespace
}  // namespace vael
