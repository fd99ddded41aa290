#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "dialogue/choices.h"
#include "dialogue/continue_marker.h"
#include "dialogue/speaker.h"
#include "player/tracker.h"

// A conversation is a constant that reads from top to bottom as its lines, choices and endings:
//
//     const Conversation talk{{.group = Group::nati, .a = {"obj_natiA", "scrA_Nati"}, .b = {...}}, {
//         Line{nati(1, {240, 130})}.opens_window().asks(1),
//         choice_a(1, vael(2), Pose::talknormal),
//         choice_b(1, vael(3), Pose::angry),
//         Line{vael(2)}.answered_by(nati(2)),
//         Line{vael(3)}.closes_window().on_continue(say_goodbye),
//         ...
//
// A room starts it with `nati(1).say()`, and needs to place nothing for it. One press moves it on by one
// line. Its texts are tables in dialogue/lines/. See conversations/intro_office.cpp for a whole one.

namespace vael {

// Conversations that share a room, or can never run together, leave the screen together.
enum class Group {
    kitchen = 1,
    guard,
    blond_boy,
    lounge_boy,
    intro_office,
    phil,
    old_nurse,
    nati,
    reception
};

// Takes every line of the group off the screen.
void scrCh1CHAT(Group group);

// What most endings begin with: the window is shut and the player has the room back.
void free_the_screen();

// What happens while a line is shown, and after it. A line that is given nothing stays until it is dismissed.
class Line {
public:
    explicit Line(const Cue& line) : cue(line) {}

    // As it appears

    Line& on_start(Action action);
    // In place of the speaker's: for a second person who speaks through the same lines.
    Line& with_tails(std::vector<TailRule> rules);
    // Keeps asking the choice window to sink for as long as it is shown.
    Line& closes_window();

    // At the handover, when its countdown reaches 5

    Line& opens_window();
    // Offers a choice set, or a different one on each button.
    Line& asks(int set) { return asks(set, set); }
    Line& asks(int on_a, int on_b);
    // The reply appears, and this line stays on the screen with it.
    Line& answered_by(const Cue& reply);
    // Dismisses the group, and the next line takes its place.
    Line& gives_way_to(const Cue& next);
    Line& ends_by_itself();
    // After all of the above. If the player continues before the handover, it is done then.
    Line& then(Action action);
    Line& hands_over_at(int frames_left);

    // On the continue marker's press, after the group is dismissed. The first two give the line the marker.

    Line& continues_to(const Cue& next);
    // After `continues_to`, where the line has both.
    Line& on_continue(Action action);
    // For a line that still stands under its reply when the reply's marker is pressed: it acts first.
    Line& on_reply_continued(Action action);
    // After one of the first two.
    Line& with_marker(const ContinueKind& kind);
    // The close-up that what follows it opens: made ready while it is shown.
    Line& opens(const Type& close_up);

    Cue cue;
    Action opening;
    std::optional<std::vector<TailRule>> tails;
    bool closing = false;

    int handover = 5;
    bool raises_window = false;
    int set_a = 0;
    int set_b = 0;
    bool leaves = false;
    std::optional<Cue> follower;
    Action work;

    const ContinueKind* marker = nullptr;
    std::optional<Cue> sequel;
    Action ending;
    const Type* opened = nullptr;
};

// One button's answer to one choice set. A press dismisses the group, says the answer and asks for the pose.
struct Choice {
    Side side;
    int set;
    Cue answer;
    Pose pose = Pose::none;
    bool closing = false;
    Action work;

    // The window sinks while she speaks.
    Choice& closes_window();
    Choice& then(Action action);
};

Choice choice_a(int set, const Cue& answer, Pose pose = Pose::none);
Choice choice_b(int set, const Cue& answer, Pose pose = Pose::none);

class Conversation {
public:
    struct ButtonNames {
        std::string_view type;
        std::string_view table;
    };
    struct Setting {
        Group group;
        ButtonNames a;  // Both are left out where there is nothing to choose.
        ButtonNames b;
        bool choices_always_legible = false;  // The buttons keep their texts while they take no press.
    };

    Conversation(const Setting& setting, std::initializer_list<std::variant<Line, Choice>> script);
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;
    ~Conversation();

    static const std::vector<const Conversation*>& all();
    // A speaker belongs to one conversation. This and `line` throw for what no script holds.
    static const Conversation& of(const Speaker& speaker);

    const Setting& setting() const { return setting_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Choice>& choices() const { return choices_; }
    const Line& line(const Cue& cue) const;
    const Choice* choice(Side side, int set) const;
    TextTable choice_texts(Side side) const;
    Point place_of(const Cue& cue) const;

    // Arms the buttons, which stay hidden until `show_choices`. Lines do both; a room seldom has to.
    void offer(int set_a, int set_b) const;
    void dismiss() const { scrCh1CHAT(setting_.group); }
    // What the continue marker does.
    void go_on() const;

private:
    Setting setting_;
    std::vector<Line> lines_;
    std::vector<Choice> choices_;
    std::optional<Family<ChoiceButton>> button_a_;
    std::optional<Family<ChoiceButton>> button_b_;
};

}  // namespace vael
