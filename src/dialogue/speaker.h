#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "dialogue/bubble.h"
#include "engine/type.h"
#include "text/table.h"

// Who speaks, and the line that is on the screen. What is said when is in dialogue/conversation.h.

namespace vael {

using Action = std::function<void()>;

class Conversation;
class Line;
class Speaker;

inline constexpr Colour speech_colour{94, 50, 6};

// One of a speaker's lines, ready to be said: `obj_nati_speak(21, {240, 130}).counting_from(60).say()`.
struct Cue {
    const Speaker* speaker = nullptr;
    int number = 0;
    std::optional<Point> at;       // Else where the conversation has the line, else the speaker's place.
    std::optional<int> countdown;  // Else the speaker's.
    bool waits_to_type = true;

    [[nodiscard]] Cue counting_from(int frames) const { return {speaker, number, at, frames, waits_to_type}; }
    [[nodiscard]] Cue typed_at_once() const { return {speaker, number, at, countdown, false}; }
    // Puts the line on the screen, beside whatever is there.
    void say() const;
};

// Holding the button hurries a line whose countdown is between 30 and `below`.
struct Skip {
    int below = 70;
    int to = 30;
    bool shows_whole_text = true;
};

// How someone speaks in one conversation. The defaults are Vael's.
struct Manner {
    TextTable texts;
    Point at;  // Of the text, for the lines that name no place of their own.
    BubbleSet bubble = BubbleSet::vael;
    std::vector<TailRule> tails{tail_over_vael()};
    std::optional<double> right_limit;  // Of the end piece: 730 for Vael and 750 for the others unless given.
    int countdown = 80;
    Skip skip;
    Point text_offset;
    int bubble_delay = 1;
    int hides_choices_below =
        10;  // The buttons are blank for the end of the countdown. Never for Vael's lines.
    const Type* solid_beside = nullptr;        // While one exists the bubble does not fade in.
    std::function<Point(Point)> forced_place;  // Has the last word on where a line stands.
    Action starts_talking;                     // With every line: usually a change of pose.

    bool is_vael() const { return bubble == BubbleSet::vael; }
};

// A line on the screen, in its bubble. It types itself out, counts down, hands the conversation on when 5
// frames are left, and stays until its group is dismissed.
class SpokenLine : public Member<Manner> {
public:
    static Traits traits();

    int number() const;
    const Line& script() const { return *script_; }
    const Conversation& conversation() const { return *conversation_; }
    std::string_view dialog() const { return record().texts[number()]; }
    bool typing() const;
    const std::optional<Bubble>& bubble() const { return bubble_; }
    int bubble_age() const { return bubble_age_; }

    // Does what the line does for the story at its handover, if it has not come to that yet.
    void do_work();

    int messagetime = 0;  // Frames left.
    int stringpos = 0;    // Characters shown.

    void on_timer(int timer) override;
    void step() override;
    void draw() override;

private:
    friend struct Cue;

    void begin(const Cue& cue);
    void put_up_bubble();
    TailsAbove tails_above() const;
    void count_down();
    void hand_over();

    const Conversation* conversation_ = nullptr;
    const Line* script_ = nullptr;
    std::optional<Bubble> bubble_;
    int bubble_age_ = 0;
    bool text_shown_ = false;
    bool work_done_ = false;
};

// The type of one speaker's lines: it exists while one of them is on the screen.
class Speaker : public Family<SpokenLine> {
public:
    Speaker(std::string_view name, Manner manner) : Family(name, std::move(manner)) {}

    [[nodiscard]] Cue operator()(int number) const { return {this, number}; }
    [[nodiscard]] Cue operator()(int number, Point at) const { return {this, number, at}; }
};

// Every speaker's lines.
extern const Object<SpokenLine> line_parent;

// The bubble of a line whose text starts at `at`, before the bubble slides.
Bubble lay_out_bubble(const Manner& manner, std::string_view text, Point at, std::vector<double> tails,
                      const TailsAbove& tails_above = {});

}  // namespace vael
