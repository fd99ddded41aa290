#pragma once

// Leaving a room, and lifting the dark from a new one.

#include <string_view>

#include "engine/type.h"

namespace vael {

// Whether this game has a game room of that number. An exit to one that it lacks leads nowhere.
bool room_is_built(double number);

// Changes room at the end of the frame, without a fade. False, and nothing happens, if there is no such
// room.
bool go_to(std::string_view room);
bool go_to(double number);

// Has the pictures of the room that an exit leads to decoded while she walks there and this room fades. Said
// in every frame of a walk or a dark that lasts, since only what was said a moment before the change is kept.
void expect_room_ahead(std::string_view room);
void expect_room_ahead(double number);

// An ordinary exit: a blink of black, then that room. While one is under way, others do nothing.
void leave_for(int room);
// The same between the menu's screens, which have names only.
void leave_for(std::string_view room);

// The slower fade behind a heroine who walks out of the picture. Ask `room_is_built` before she starts.
void walk_out_to(int room);

class ExitLoader;
class WalkOutFader;
class Router;

extern const Object<ExitLoader> obj_exitloader;
extern const Object<WalkOutFader> obj_roomfader;

// The story's own departures: a long fade to black, then wherever the running room leads.
extern const Object<Router> obj_longfadein;

// Black for a moment, and then it clears.
struct FadeInPace {
    int wait;
    double step;
    bool covers_hud = false;
    bool hides_menu_button = false;
};

class FadeIn : public Member<FadeInPace> {
public:
    void created() override;
    void on_timer(int number) override;
    void begin_step() override;
    void draw() override;
    void draw_gui() override;
    void removed() override;

private:
    bool clearing_ = false;
};

extern const Family<FadeIn> obj_fader;         // Half a second.
extern const Family<FadeIn> obj_longfade;      // Two seconds.
extern const Family<FadeIn> obj_longerfadein;  // Six.

}  // namespace vael
