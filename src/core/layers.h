#pragma once

// The drawing depths of what lies over or under a room's things (at 10) and the heroine (at -2).
// Lower is in front.
namespace vael::layer {

inline constexpr int stain = 12;
inline constexpr int lamp_pool = 11;
inline constexpr int crawler = 9;
inline constexpr int blood = -20;
inline constexpr int fog = -30;
inline constexpr int grain = -85;
inline constexpr int edge_bar = -90;
inline constexpr int tint = -92;  // over the bars, or they would stand out from the tinted dark
inline constexpr int dimmed_lamp = -97;
inline constexpr int dimmer = -100;  // obj_darkfade
inline constexpr int lamp = -102;
inline constexpr int edge_bar_over_dimmer = -110;
inline constexpr int hud = -112;
inline constexpr int inventory = -113;
inline constexpr int on_inventory = -114;
inline constexpr int close_up = -120;
inline constexpr int page_dimmer = -140;  // obj_darkfade2, which may lie over a close-up
inline constexpr int page = -150;
inline constexpr int speech = -200;
inline constexpr int choice_window = -210;
inline constexpr int flash = -400;
inline constexpr int fade = -500;
inline constexpr int question = -1000;
inline constexpr int exit_fade = -2000;

}  // namespace vael::layer
