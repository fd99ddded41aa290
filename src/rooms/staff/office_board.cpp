// The notice board of the doctor's office, close up, and the note with the alarm's code that she takes from
// it. The code itself is written over the note's picture from the game's one constant, so that the note and
// the keypad at the reception can never disagree.

#include <array>

#include "core/effect.h"
#include "core/items.h"
#include "core/language.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/story.h"
#include "core/tints.h"
#include "engine/engine.h"
#include "hud/item_table.h"
#include "rooms/closeup.h"
#include "rooms/staff/office.h"
#include "text/message_line.h"

namespace vael {
namespace {

constexpr double board_fade_in = 0.2;
constexpr int code_note_line = 63;
constexpr int read_code_line = 64;
constexpr int sign_line = 14;

// Where the digits stand on the page, from its centre, left to right.
constexpr std::array<Point, alarm_code.size()> digit_places{{{-66, 4}, {-22, 4}, {22, 4}, {66, 4}}};
static_assert(std::ranges::all_of(alarm_code, [](int digit) { return digit >= 1 && digit <= 9; }));

// Written over the page, so that nothing on the note, sane or not, can cover them.
void write_code(Point page_centre, double scale, double alpha) {
    for (std::size_t place = 0; place < alarm_code.size(); ++place) {
        const Point at = page_centre + Point{digit_places[place].x * scale, digit_places[place].y * scale};
        draw_sprite("spr_codedigit"_sprite, alarm_code[place], at,
                    {.scale_x = scale, .scale_y = scale, .alpha = alpha});
    }
}

Sprite code_page() {
    constexpr std::array<const char*, languages.size()> names{"code_eng", "code_ger", "code_esp", "code_rus"};
    return Sprite::named(names[static_cast<std::size_t>(global.language)]);
}

const Object<> board_parent{"board_parent", {.abstract = true}};
const CloseButton obj_officeclose{"obj_officeclose", {687, 63}};

// The note in flight: held up, then off to the purse.
class TakenNote : public HeldUp {
public:
    void created() override {
        HeldUp::created();
        global.movable = 0;
        global.message = 0;
        show_closeup_thought(code_note_line);
        obj_officeclose.deactivate();
        page_ = code_page();
    }

    void draw() override {
        draw_self();
        draw_sprite(page_, 0, position(), look());
        write_code(position(), 1, alpha);
    }

private:
    Sprite page_;
};

const Family<TakenNote> obj_codepaper{"obj_codepaper",
                                      {.flag = &Global::hascodenote,
                                       .sound = "snd_paperlook"_sound,
                                       .landed = [] { obj_officeclose.activate(); }},
                                      {.sprite = "spr_codepaper"_sprite}};

// The eight other papers, which say nothing of use.
struct Notice {
    int line;
};

class Bill : public Member<Notice> {
public:
    static Traits traits() { return {.parent = &board_parent, .depth = layer::close_up - 2}; }

    void created() override {
        move_to(sprite.home());
        alpha = 0;
    }

    void press() override {
        if (obj_codepaper.exists()) return;
        global.message = 0;
        if (record().line == sign_line) global.redrumtext = 0;
        show_closeup_thought(record().line);
    }

    void step() override {
        rise(alpha, board_fade_in);
        if (!obj_codepaper.exists()) label_close_up(*this);
    }
};

using BoardNotice = Family<Bill>;

const BoardNotice obj_bill1{"obj_bill1", {7}, {.sprite = "spr_bill1"_sprite}};
const BoardNotice obj_bill2{"obj_bill2", {8}, {.sprite = "spr_bill2"_sprite}};
const BoardNotice obj_bill3{"obj_bill3", {9}, {.sprite = "spr_bill3"_sprite}};
const BoardNotice obj_bill4{"obj_bill4", {10}, {.sprite = "spr_bill4"_sprite}};
const BoardNotice obj_bill5{"obj_bill5", {11}, {.sprite = "spr_bill5"_sprite}};
const BoardNotice obj_bill6{"obj_bill6", {12}, {.sprite = "spr_bill6"_sprite}};
const BoardNotice obj_bill7{"obj_bill7", {13}, {.sprite = "spr_bill7"_sprite}};
const BoardNotice obj_bill8{"obj_bill8", {14}, {.sprite = "spr_bill8"_sprite}};

constexpr std::array bills{&obj_bill1, &obj_bill2, &obj_bill3, &obj_bill4,
                           &obj_bill5, &obj_bill6, &obj_bill7, &obj_bill8};

// The code note among them, which stands out: yellow, pinned in red, with a bell drawn on it.
class BoardCode : public Instance {
public:
    static Traits traits() {
        return {.parent = &board_parent, .sprite = "spr_boardcode"_sprite, .depth = layer::close_up - 4};
    }

    void created() override {
        move_to(sprite.home());
        alpha = 0;
    }

    void press() override {
        if (obj_codepaper.exists() || global.hascodenote > 0) return;
        obj_codepaper.create();
    }

    void step() override {
        if (global.hascodenote > 0) return remove();
        rise(alpha, board_fade_in);
        label_close_up(*this);
        // The note that a press holds up, and its page in her language, are decoded while the pointer rests
        // on it.
        if (under_pointer()) {
            obj_codepaper.expect_new();
            expect_sprite(code_page());
        }
    }

    void draw() override {
        draw_self();
        write_code(position() + Point{0, 8}, 0.3, alpha);
    }
};

const Object<BoardCode> obj_boardcode{"obj_boardcode"};

// The note in the purse, large.
class CodeNote : public OpenDocument {
public:
    void created() override {
        OpenDocument::created();
        global.hideinv = 1;
        global.examineswitch = 0;
    }

    void draw() override {
        OpenDocument::draw();
        write_code(position(), 1, alpha);
    }
};

const CloseButton obj_alarmcodeclose{"obj_alarmcodeclose", {545, 94}};
const Family<CodeNote> obj_examinecode{"obj_examinecode",
                                       {.paper = "spr_examinecode"_sprite,
                                        .page = "code",
                                        .thoughts = {read_code_line},
                                        .button = &obj_alarmcodeclose}};

const ItemCloseUp code_note{item_codenote, obj_examinecode};

class Board : public CloseUp {
public:
    void created() override {
        CloseUp::created();
        move_to(sprite.home());
        alpha = 0;
        play_effect("snd_openpaper3"_sound);
        offer(obj_officeclose);
        for (const BoardNotice* bill : bills) bill->create();
        if (global.hascodenote == 0) obj_boardcode.create();
    }

    void step() override {
        CloseUp::step();
        rise(alpha, board_fade_in);
    }

    void close() override {
        board_parent.remove_all();
        CloseUp::close();
    }
};

const Object<Board> obj_bigboard{"obj_bigboard", {.sprite = "spr_bigboard"_sprite}};

}  // namespace

void open_notice_board() { obj_bigboard.create(); }
const Type& notice_board = obj_bigboard;

}  // namespace vael
