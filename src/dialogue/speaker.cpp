/*
 * Puts a spoken line on the screen and runs it until it is dismissed. `Cue::say` creates the line
 * and `begin` looks up its script, place and countdown; one timer releases the text and another
 * puts up the bubble. Each step then counts down and, at the handover frame, dismisses, offers
 * choices or says the reply as the script asks. A single shared object draws the tails of all the
 * bubbles, so it needs every line's bubble and age.
 */
#include "dialogue/speaker.h"

#include "core/layers.h"
#include "core/story.h"
#include "dialogue/choices.h"
#include "dialogue/conversation.h"
#include "engine/engine.h"
#include "text/message_line.h"

namespace vael {
namespace {

enum Timer { text_timer, bubble_timer };

constexpr int text_delay = 5;
constexpr int skip_floor = 30;
constexpr int faded_in = 7;  // frames
constexpr Point text_inset{10, 0};

}  // namespace

const Object<SpokenLine> line_parent{"line_parent", {.abstract = true}};

namespace {

// Every bubble's tails, laid after all of the bubbles and their texts.
class Tails : public Instance {
public:
    void step() override {
        if (!line_parent.exists()) remove();
    }

    void draw() override {
        line_parent.each([](SpokenLine& line) {
            if (!line.bubble()) return;
            std::vector<Rect> papers_below;
            // Gathers the papers of bubbles that start further down the screen, since y grows
            // downwards. Lines whose bubble timer has not run yet have none and are passed over.
            line_parent.each([&](SpokenLine& other) {
                if (other.bubble() && other.bubble()->start().y > line.bubble()->start().y)
                    papers_below.push_back(other.bubble()->drawn_paper());
            });
            line.bubble()->draw_tails(line.bubble_age(), papers_below);
        });
    }
};

const Object<Tails> bubble_tails{"bubble_tails", {.depth = layer::speech - 1}};

}  // namespace

Bubble lay_out_bubble(const Manner& manner, std::string_view text, Point at, std::vector<double> tails,
                      const TailsAbove& tails_above) {
    const double limit = manner.right_limit.value_or(manner.is_vael() ? 730 : 750);
    return {manner.bubble, at - text_inset, text_width(text), limit, std::move(tails), tails_above};
}

void Cue::say() const {
    give_way_to_speech();
    obj_dialogwin.ensure();
    speaker->create().begin(*this);
}

Traits SpokenLine::traits() { return {.parent = &line_parent, .depth = layer::speech}; }

int SpokenLine::number() const { return script_->cue.number; }

// Already true while the text waits for its timer, because nothing has been typed by then. An
// empty text is never being typed.
bool SpokenLine::typing() const { return stringpos < text_length(dialog()); }

void SpokenLine::begin(const Cue& cue) {
    const Manner& manner = record();
    conversation_ = &Conversation::of(*cue.speaker);
    script_ = &conversation_->line(cue);
    move_to(conversation_->place_of(cue));
    // The cue's own countdown wins, then the script's, then the speaker's. It has to start above
    // the handover frame, as the first step takes one off before comparing.
    messagetime = cue.countdown.value_or(script_->cue.countdown.value_or(manner.countdown));
    text_shown_ = !cue.waits_to_type;
    set_timer(text_timer, text_delay);
    set_timer(bubble_timer, manner.bubble_delay);
    if (manner.starts_talking) manner.starts_talking();
    if (script_->opening) script_->opening();
}

void SpokenLine::on_timer(int timer) {
    if (timer == text_timer) text_shown_ = true;
    if (timer == bubble_timer) put_up_bubble();
}

void SpokenLine::put_up_bubble() {
    std::vector<double> tails;
    for (const TailRule& rule : script_->tails.value_or(record().tails)) {
        if (const std::optional<double> tail = rule()) tails.push_back(*tail);
    }
    bubble_ = lay_out_bubble(record(), dialog(), position(), std::move(tails), tails_above());
    bubble_tails.ensure();
    // The layout may have slid the bubble, so the text moves with it. This undoes the inset that
    // `lay_out_bubble` took off.
    move_to(bubble_->start() + text_inset);
    if (script_->marker) script_->marker->create(bubble_->marker_place()).conversation = conversation_;
}

// The tails that come down past this line's row: those of the bubbles over it, and that of the reply that
// will be put up over it, where its speaker stands now.
TailsAbove SpokenLine::tails_above() const {
    TailsAbove tails;
    const double row = row_on_stage(record().bubble, position().y);
    const auto add = [&](BubbleSet set, double their_row, double x) {
        tails.at.push_back(x);
        tails.reach = std::max(tails.reach, tail_tip(set, their_row));
    };
    line_parent.each([&](SpokenLine& other) {
        if (&other == this || !other.bubble_ || other.bubble_->start().y >= row) return;
        for (const double x : other.bubble_->tails()) add(other.record().bubble, other.bubble_->start().y, x);
    });
    // The reply has no bubble yet, so its row and tails are worked out from its script. Leaving
    // room now spares this bubble from being laid out again when the reply appears.
    if (const std::optional<Cue>& reply = script_->follower) {
        const Conversation& theirs = Conversation::of(*reply->speaker);
        const BubbleSet their_set = reply->speaker->record().bubble;
        const double their_row = row_on_stage(their_set, theirs.place_of(*reply).y);
        if (their_row >= row) return tails;
        for (const TailRule& rule : theirs.line(*reply).tails.value_or(reply->speaker->record().tails)) {
            if (const std::optional<double> tail = rule()) add(their_set, their_row, *tail);
        }
    }
    return tails;
}

void SpokenLine::step() {
    count_down();
    if (script_->opened) script_->opened->expect_new();
    if (script_->closing) global.dialog = dialog_state::closing;
    // An exact match, so that the handover comes on one step: a countdown of 80 reaches 5 on the
    // 75th. A skip must therefore not land below the handover frame.
    if (messagetime == script_->handover) hand_over();
}

void SpokenLine::count_down() {
    const Manner& manner = record();
    // Noted before the decrement, so the choices come back on the step after the countdown reaches
    // 0, not on the one that reaches it.
    const bool run_out = messagetime == 0;
    if (!run_out) --messagetime;
    // With the default skip, a countdown from 31 to 69 drops to 30. At 30 or less, holding the
    // button changes nothing.
    if (input().held(Button::left) && messagetime > skip_floor && messagetime < manner.skip.below) {
        messagetime = manner.skip.to;
        if (manner.skip.shows_whole_text) stringpos = text_length(dialog());
    }

    if (manner.is_vael()) return;
    if (run_out) show_choices(true);
    if (messagetime > 0 && messagetime < manner.hides_choices_below) show_choices(false);
}

void SpokenLine::hand_over() {
    // Comes before the reply is said; the other way round, a reply from the same group would be
    // dismissed as well.
    if (script_->leaves) conversation_->dismiss();
    if (script_->raises_window) global.dialog = dialog_state::opening;
    if (script_->set_a) conversation_->offer(script_->set_a, script_->set_b);
    if (script_->follower) script_->follower->say();
    do_work();
}

void SpokenLine::do_work() {
    // The flag is set before the work runs, so work that leads back here is not done twice.
    if (!std::exchange(work_done_, true) && script_->work) script_->work();
}

void SpokenLine::draw() {
    const Manner& manner = record();
    // Set again on each draw, which keeps the bubble past its fade for as long as the other object
    // exists.
    if (manner.solid_beside && manner.solid_beside->exists()) bubble_age_ = faded_in;
    if (bubble_) bubble_->draw_paper(++bubble_age_);
    if (!text_shown_) return;

    // The shadow is drawn first, and so trails the typing by a character.
    const Point at = position() + manner.text_offset;
    draw_text(text_prefix(dialog(), stringpos), at + Point{1, 1}, {.colour = black, .alpha = 0.2});
    if (typing()) ++stringpos;
    draw_text(text_prefix(dialog(), stringpos), at, {.colour = speech_colour});
}

}  // namespace vael
