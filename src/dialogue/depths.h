#pragma once

// Conversations are drawn over the room and its effects, and under the HUD and the fades.
namespace vael::dialogue_depth {

inline constexpr int line = -900;
inline constexpr int marker = -901;
inline constexpr int window = -910;
inline constexpr int on_window = -911;

}  // namespace vael::dialogue_depth
