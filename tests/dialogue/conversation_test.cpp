#include "dialogue/conversation.h"

#include "conversations/corridors.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "player/heroine.h"
#include "support/conversation_test.h"
#include "support/foresight.h"

namespace vael {
namespace {

// A bubble is laid out from its set's pieces.
class BubbleLayout : public GameTest {
protected:
    void SetUp() override { boot(); }
};

TEST_F(BubbleLayout, SlidesToStayOnTheScreenAndOverItsSpeaker) {
    struct Case {
        double x, text_width;
        std::vector<double> tails;
        double start, marker;
    };
    for (const Case& c : std::vector<Case>{
             {100, 15, {}, 100, 146},      // no middle piece
             {430, 320, {}, 430, 796},     // the end piece exactly at the limit
             {431, 320, {}, 430, 796},     // and one past it
             {100, 320, {256}, 100, 466},  // the tail is under it already
             {100, 64, {400}, 312, 422},   // too short to reach the tail
             {300, 64, {200}, 192, 302},   // starts beyond it
         }) {
        const Bubble bubble{BubbleSet::card, {c.x, 60}, c.text_width, 750, c.tails};
        EXPECT_EQ(bubble.start().x, c.start) << c.x;
        EXPECT_EQ(bubble.marker_place(), (Point{c.marker, 70})) << c.x;
        EXPECT_EQ(bubble.tails(), c.tails);
    }
}

TEST_F(BubbleLayout, StepsAsideForATailComingDownFromABubbleAboveWhereItCan) {
    struct Case {
        double x, text_width;
        std::vector<double> tails, tails_above;
        double start;
    };
    for (const Case& c : std::vector<Case>{
             {300, 64, {380}, {}, 300},          // nothing above
             {300, 64, {380}, {600}, 300},       // a tail that comes down elsewhere
             {300, 64, {380}, {330}, 370},       // steps right as far as it can and keeps its own tail
             {300, 64, {220}, {300}, 156},       // steps left, clear of the head under that tail too
             {152, 256, {394}, {282}, 330},      // Vael beside the guard: clear of his cap
             {320, 64, {380}, {300}, 348},       // clear of the point already, but over the head
             {200, 320, {256}, {470}, 78},       // no further left than the torn edge, less of the head free
             {100, 320, {256}, {300}, 100},      // too long to leave it free and keep its own
             {300, 64, {380}, {300, 420}, 300},  // no place between two
         }) {
        const Bubble bubble{BubbleSet::vael, {c.x, 108}, c.text_width, 730, c.tails, c.tails_above};
        EXPECT_EQ(bubble.start().x, c.start) << c.x << " under " << c.tails_above.size();
        EXPECT_EQ(bubble.tails(), c.tails);
    }
}

// Asked for too near the top of the stage, where the rooms' edges are torn and scorched, it comes down from
// them, its text and its marker with it; lower down it stays on its row.
TEST_F(BubbleLayout, ComesDownFromTheTornTopOfTheStage) {
    for (const BubbleSet set : {BubbleSet::vael, BubbleSet::card, BubbleSet::ribbon, BubbleSet::linen}) {
        const Bubble high{set, {200, 10}, 64, 750, {}};
        EXPECT_GE(high.drawn_paper().top, 28) << static_cast<int>(set);
        EXPECT_LT(high.drawn_paper().top, 30) << static_cast<int>(set);
        EXPECT_EQ(high.start().y, row_on_stage(set, 10));
        EXPECT_EQ(high.marker_place().y, high.start().y + 10);
        EXPECT_EQ(Bubble(set, {200, 100}, 64, 750, {}).start().y, 100);
    }
}

// Where it cannot step aside it comes down, and only as far as the points of the tails over it need.
TEST_F(BubbleLayout, ComesDownUnderATailThatItCannotStepAsideFrom) {
    const Bubble aside{BubbleSet::vael, {300, 108}, 64, 730, {380}, {{330}, 110}};
    EXPECT_EQ(aside.start(), (Point{370, 108}));
    const Bubble clear{BubbleSet::vael, {100, 108}, 320, 730, {256}, {{300}, 90}};
    EXPECT_EQ(clear.start(), (Point{100, 108}));
    const Bubble under{BubbleSet::vael, {100, 108}, 320, 730, {256}, {{300}, 110}};
    EXPECT_EQ(under.start().x, 100);
    EXPECT_GT(under.drawn_paper().top, 112);
    EXPECT_LT(under.drawn_paper().top, 118);
    EXPECT_EQ(under.marker_place().y, under.start().y + 10);
}

// Where two people speak at once, one bubble over the other, every tail shows and points at its speaker.
// The walks see to it (`talk_until`), in every language; these are the talks that stack their bubbles.
class StackedBubbles : public ConversationTest {};

TEST_F(StackedBubbles, LeaveEveryTailFreeInEveryLanguage) {
    const struct {
        std::string_view room, story, opening;
    } talks[]{
        {"Deerroom", "prevroom=16 haspills=1 showpuzzlebox=3",
         "click obj_madboyclick\nuntil exists line_parent"},
        {"Deerroom", "prevroom=16 haspills=1 showpuzzlebox=3 corrnurse=3 insanedoor=2 madboy=-1 insanemode=1",
         "until exists obj_halvek_speak"},
        {"lounge", "", "wait 10\nclick obj_rowertclick\nuntil global.hideall == 1"},
        {"Officeintro", "firstplay=0 superbeat=0", "until exists line_parent"},
    };
    for (const auto& talk : talks) {
        SCOPED_TRACE(talk.room);
        const auto start = [&] {
            enter(talk.room, talk.story);
            wait(20);
            play(talk.opening);
        };
        // In the office she gets up after the first talk, which is all that stacks there.
        const auto over = [&] { return talk.room == "Officeintro" ? heroine.exists() : nobody_speaks(); };
        walk_every_branch(start, over);
    }
}

// A small talk of its own in an empty room, with the consultation's words.
class SmallTalk : public ConversationTest {
protected:
    explicit SmallTalk(Display* shown_on = nullptr) {
        display = shown_on;
        enter("parlour");
    }

    Action note(char letter) {
        return [this, letter] { notes += letter; };
    }

    std::string notes;
    const Room parlour{"parlour"};
    const Speaker host{"host", {.texts = TextTable{"scrDia_IntroOffice_Halvek"}, .bubble = BubbleSet::card}};
    const Speaker guest{"guest", {.texts = TextTable{"scrDia_IntroOffice_Vael"}}};
    // What the host's last line leads to.
    const Object<> chart{"chart", {.sprite = Sprite::named("spr_nurseletterbig")}};
    const Conversation talk{
        {.group = Group::reception,
         .a = {"button_a", "scrA_IntroOffice_Vael"},
         .b = {"button_b", "scrB_IntroOffice_Vael"}},
        {
            Line{host(2)}.opens_window().asks(1, 2).then(note('w')),
            choice_a(1, guest(1)),
            choice_b(2, guest(4)).closes_window(),
            Line{guest(1)}.answered_by(host(3)).on_reply_continued(note('g')),
            Line{guest(4)}.on_continue(free_the_screen),
            Line{host(3)}.closes_window().then(note('t')).continues_to(host(4)).on_continue(note('h')),
            Line{host(4)}.on_continue(free_the_screen).opens(chart),
        }};
    const Person nodding{"nodding",
                         {.beats = {beat::forward(2), beat::backward(3, 4), beat::show(0),
                                    beat::again_until(2, 2), beat::become(talking)},
                          .on_reaching = {{5, [this](Figure&) { notes += 'n'; }}}},
                         {.sprite = Sprite::named("spr_doc_blink")}};
    const Person talking{
        "talking", {.beats = {beat::lips(host, 7)}}, {.sprite = Sprite::named("spr_doc_talk")}};
};

TEST_F(SmallTalk, ALineTypesFromItsFifthFrameAndHandsOverOnce) {
    host(2).say();
    const SpokenLine& line = *host.first();
    wait(4);
    EXPECT_TRUE(line.bubble());
    EXPECT_EQ(line.stringpos, 0);
    wait(3);
    EXPECT_EQ(line.stringpos, 3);
    wait(67);
    EXPECT_EQ(notes, "");
    wait(1);
    EXPECT_EQ(notes, "w");
    wait(500);
    EXPECT_EQ(notes, "w");
}

TEST_F(SmallTalk, AHeldButtonHurriesALineFromItsEleventhStep) {
    host(2).say();
    game().world().input.set_button(Button::left, true);
    wait(10);
    EXPECT_EQ(host.first()->messagetime, 70);
    wait(1);
    EXPECT_EQ(host.first()->messagetime, 30);
    EXPECT_FALSE(host.first()->typing());
    wait(25);
    EXPECT_EQ(notes, "w");
}

TEST_F(SmallTalk, ASetTakesOneAnswerAndOnlyWhenItsLineHasRunOut) {
    const Point a{232, 470};
    const Point b{610, 470};
    host(2).say();
    wait(78);
    game().click(a);
    EXPECT_FALSE(guest.exists());
    wait(10);
    EXPECT_EQ(global.dialog, dialog_state::open);
    EXPECT_EQ(obj_dialogwin.first()->y, 390);

    game().click(b);
    game().click(a);
    EXPECT_FALSE(host.exists());
    ASSERT_EQ(guest.all().size(), 1U);
    EXPECT_EQ(guest.first()->number(), 4);
    wait(5);
    EXPECT_EQ(global.dialog, dialog_state::closed);
}

TEST_F(SmallTalk, TheWindowIsNeverLeftStranded) {
    host(2).say();
    wait(100);
    free_the_screen();
    wait(10);
    EXPECT_EQ(obj_dialogwin.first()->y, screen.height);
}

TEST_F(SmallTalk, TheMarkerTakesAPressAnywhereFromItsFiftiethFrame) {
    for (const int frame : {49, 50}) {
        enter("parlour");
        host(4).say();
        wait(frame - 1);  // the marker comes a frame after the line, and a click presses in its second frame
        game().click({5, 5});
        EXPECT_EQ(host.exists(), frame == 49);
    }
}

// Victoria hangs from the ropes of her swing, and her whole box takes clicks: her head is found by the ink
// she shows, so that paper over her face lies over it and paper beside her ropes does not.
TEST_F(SmallTalk, FindsTheHeadOfAFigureThatTakesClicksOnItsWholeBox) {
    for (const auto& [row, over_her_head] : {std::pair{120.0, false}, {184.0, true}}) {
        enter("parlour");
        obj_ale_gung.create({440, 300});
        host(2, {300, row}).say();
        wait(5);
        EXPECT_EQ(covered_head().empty(), !over_her_head) << row;
    }
}

TEST_F(SmallTalk, NothingTakesAPressWhileTheMenuQuestionIsOpen) {
    host(2).say();
    host(4).say();
    wait(100);
    type_named("obj_returnmenu").create();
    game().click({232, 458});
    EXPECT_EQ(host.all().size(), 2U);
}

TEST_F(SmallTalk, OnePressEndsBothLinesLosesNoWorkAndGoesOnByOneLine) {
    guest(1).say();
    play("continue");
    EXPECT_EQ(notes, "gth");
    EXPECT_FALSE(guest.exists());
    ASSERT_EQ(host.all().size(), 1U);
    EXPECT_EQ(host.first()->number(), 4);
}

TEST_F(SmallTalk, ASpeakerALineAndAMarkerMayDepartFromTheUsual) {
    const ContinueKind hasty{"hasty", {.ready_after = 35}};
    const Speaker odd{"odd",
                      {.texts = TextTable{"scrDia_IntroOffice_Halvek"},
                       .tails = {tail_at(250), tail_over(nodding, 0), tail_at(260)},
                       .countdown = 20,
                       .bubble_delay = 2,
                       .forced_place = [](Point asked) {
                           return Point{230, asked.y};
                       }}};
    const Conversation aside{
        {.group = Group::kitchen},
        {Line{odd(3)}.hands_over_at(4).then(note('t')).continues_to(odd(4)).with_marker(hasty),
         Line{odd(4)}.with_tails({})}};

    odd(3, {128, 64}).say();
    wait(1);
    EXPECT_FALSE(odd.first()->bubble());
    wait(14);
    EXPECT_EQ(odd.first()->position(), (Point{230, 64}));
    EXPECT_EQ(odd.first()->bubble()->tails(), (std::vector<double>{250, 260}));
    EXPECT_EQ(notes, "");
    wait(1);
    EXPECT_EQ(notes, "t");

    wait(21);
    play("click 10 10\nwait 2");
    EXPECT_EQ(odd.first()->number(), 4);
    EXPECT_TRUE(odd.first()->bubble()->tails().empty());
    aside.dismiss();
    wait(1);
}

TEST_F(SmallTalk, APosePlaysItsBeatsAndLipsFollowTheTyping) {
    // Six images forward at 2 frames and two back at 3, twice.
    const Figure& figure = nodding.create();
    wait(35);
    EXPECT_TRUE(nodding.exists());
    wait(1);
    EXPECT_TRUE(talking.exists());
    EXPECT_EQ(notes, "nn");

    host(4).say();
    wait(10);
    EXPECT_GT(figure.frame_speed, 0);
    wait(60);
    EXPECT_EQ(figure.frame_speed, 0);
    EXPECT_EQ(figure.frame, 7);
}

// The same, on a display that is told what will soon show.
class ForeseenTalk : public SmallTalk {
protected:
    ForeseenTalk() : SmallTalk(&foresight) {
        game().observer = [] { ++foresight.now; };
    }
    ~ForeseenTalk() override { game().observer = nullptr; }

    static inline Foresight foresight;
};

// A pose that steps forward has each image decoded while the one before it shows, and a line has what
// follows it decoded while it shows.
TEST_F(ForeseenTalk, APoseExpectsItsNextImageAndALineWhatItOpens) {
    foresight = {};
    const Figure& figure = nodding.create();
    const std::vector<SpriteFrame>& images = figure.sprite.data().frames;
    for (int frame = 0; frame < 12; ++frame) {
        const auto image = static_cast<std::size_t>(figure.sprite.frame_at(figure.frame));
        if (image > 0) {
            const long heard = foresight.last_heard(images[image]);
            EXPECT_TRUE(heard >= 0 && heard < foresight.now) << image;
        }
        wait(1);
    }
    EXPECT_EQ(figure.frame, 5);

    const SpriteFrame& page = chart.traits().sprite.data().frames.front();
    host(3).say();
    wait(10);
    EXPECT_EQ(foresight.last_heard(page), -1);
    host.remove_all();
    host(4).say();
    wait(10);
    EXPECT_EQ(foresight.last_heard(page), foresight.now - 1);
}

}  // namespace
}  // namespace vael
