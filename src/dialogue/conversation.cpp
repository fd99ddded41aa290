/*
 * Holds the script of a talk and carries it from one line to the next. The chained calls on Line
 * and Choice only store what is to happen; the Conversation constructor sorts the script into
 * lines and choices and enters itself in a shared roll, which of() searches. During the talk
 * offer() puts up the answers, and go_on() clears the lines on the screen and then does what they
 * ask.
 */
#include "dialogue/conversation.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/story.h"

namespace vael {
namespace {

// A local static is built at its first use, so conversations with static storage can enter
// themselves from any file, in whatever order these start up. It is complete before the first of
// their constructors ends, so it is destroyed after them and still there for their destructors.
std::vector<const Conversation*>& roll() {
    static std::vector<const Conversation*> conversations;
    return conversations;
}

std::vector<SpokenLine*> lines_on_screen(Group group) {
    std::vector<SpokenLine*> lines;
    line_parent.each([&](SpokenLine& line) {
        if (line.conversation().setting().group == group) lines.push_back(&line);
    });
    return lines;
}

}  // namespace

void scrCh1CHAT(Group group) {
    for (SpokenLine* line : lines_on_screen(group)) line->remove();
}

void free_the_screen() {
    global.dialog = dialog_state::closed;
    global.hideall = 0;
}

Line& Line::on_start(Action action) {
    opening = std::move(action);
    return *this;
}

Line& Line::with_tails(std::vector<TailRule> rules) {
    tails = std::move(rules);
    return *this;
}

Line& Line::closes_window() {
    closing = true;
    return *this;
}

Line& Line::opens_window() {
    raises_window = true;
    return *this;
}

Line& Line::asks(int on_a, int on_b) {
    set_a = on_a;
    set_b = on_b;
    return *this;
}

Line& Line::answered_by(const Cue& reply) {
    follower = reply;
    return *this;
}

Line& Line::gives_way_to(const Cue& next) { return ends_by_itself().answered_by(next); }

Line& Line::ends_by_itself() {
    leaves = true;
    return *this;
}

Line& Line::then(Action action) {
    work = std::move(action);
    return *this;
}

Line& Line::hands_over_at(int frames_left) {
    handover = frames_left;
    return *this;
}

// This sets the usual marker, so one of another kind has to be given afterwards: the last call
// wins.
Line& Line::continues_to(const Cue& next) {
    sequel = next;
    return with_marker(obj_quitdialog);
}

Line& Line::on_continue(Action action) {
    return on_reply_continued(std::move(action)).with_marker(obj_quitdialog);
}

// Sets no marker of its own. go_on() runs the endings of the group's lines that are up, so the
// press may come on another line's marker.
Line& Line::on_reply_continued(Action action) {
    ending = std::move(action);
    return *this;
}

Line& Line::with_marker(const ContinueKind& kind) {
    marker = &kind;
    return *this;
}

Line& Line::opens(const Type& close_up) {
    opened = &close_up;
    return *this;
}

Choice& Choice::closes_window() {
    closing = true;
    return *this;
}

Choice& Choice::then(Action action) {
    work = std::move(action);
    return *this;
}

Choice choice_a(int set, const Cue& answer, Pose pose) { return {Side::a, set, answer, pose}; }
Choice choice_b(int set, const Cue& answer, Pose pose) { return {Side::b, set, answer, pose}; }

Conversation::Conversation(const Setting& setting, std::initializer_list<std::variant<Line, Choice>> script)
    : setting_(setting) {
    for (const auto& entry : script) {
        if (const Line* line = std::get_if<Line>(&entry)) lines_.push_back(*line);
        if (const Choice* choice = std::get_if<Choice>(&entry)) choices_.push_back(*choice);
    }
    if (!choices_.empty()) {
        button_a_.emplace(setting.a.type, ButtonRole{this, Side::a});
        button_b_.emplace(setting.b.type, ButtonRole{this, Side::b});
    }
    // The roll and the buttons keep this address, so a conversation has to stay where it was
    // built.
    roll().push_back(this);
}

Conversation::~Conversation() { std::erase(roll(), this); }

const std::vector<const Conversation*>& Conversation::all() { return roll(); }

const Conversation& Conversation::of(const Speaker& speaker) {
    const auto is_theirs = [&](const Line& line) { return line.cue.speaker == &speaker; };
    for (const Conversation* conversation : roll()) {
        if (std::ranges::any_of(conversation->lines_, is_theirs)) return *conversation;
    }
    throw std::logic_error(std::string{speaker.name()} + " is in no conversation");
}

const Line& Conversation::line(const Cue& cue) const {
    for (const Line& line : lines_) {
        if (line.cue.speaker == cue.speaker && line.cue.number == cue.number) return line;
    }
    throw std::logic_error(std::string{cue.speaker->name()} + " has no line " + std::to_string(cue.number));
}

const Choice* Conversation::choice(Side side, int set) const {
    for (const Choice& choice : choices_) {
        if (choice.side == side && choice.set == set) return &choice;
    }
    return nullptr;
}

TextTable Conversation::choice_texts(Side side) const {
    return TextTable{side == Side::a ? setting_.a.table : setting_.b.table};
}

Point Conversation::place_of(const Cue& cue) const {
    const Manner& manner = cue.speaker->record();
    // The cue's own place comes first, then the one in the script, then the speaker's. line() is
    // called even when the cue brings a place, so a cue missing from the script throws in either
    // case.
    const Point place = cue.at.value_or(line(cue).cue.at.value_or(manner.at));
    return manner.forced_place ? manner.forced_place(place) : place;
}

void Conversation::offer(int set_a, int set_b) const {
    // The window comes before the buttons, for a new button reads its position in created().
    obj_dialogwin.ensure();
    // When this conversation's pair is already up, only its sets change.
    if (!button_a_->exists()) {
        button_parent.remove_all();
        button_a_->create();
        button_b_->create();
    }
    button_a_->set(&ChoiceButton::switch1, set_a);
    button_b_->set(&ChoiceButton::switch1, set_b);
    await_answer();
}

void Conversation::go_on() const {
    // Listed before anything is dismissed or said, so that the loop handles just the lines that
    // were up at the press, and not a sequel spoken in it.
    const std::vector<SpokenLine*> lines = lines_on_screen(setting_.group);
    dismiss();
    for (SpokenLine* line : lines) {
        // A quick reader continues before the handover, and the story must not miss what was due then.
        line->do_work();
        if (line->script().sequel) line->script().sequel->say();
        if (line->script().ending) line->script().ending();
    }
}

}  // namespace vael
