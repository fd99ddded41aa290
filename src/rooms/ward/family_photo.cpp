// The photograph from her drawer, which she can take out of the purse in any room.

#include "core/items.h"
#include "core/story.h"
#include "hud/item_table.h"
#include "rooms/closeup.h"
#include "text/message_line.h"

namespace vael {
namespace {

class Photograph : public OpenDocument {
public:
    void created() override {
        OpenDocument::created();
        global.hideinv = 1;
        global.examineswitch = global.stringpos = global.messagetime = 0;
        if (is_sane()) {
            global.clicked = global.marked = global.use = global.useswitch = 0;
            global.combineswitch = global.combinewin = 0;
        }
    }

    void press() override {
        end_nowork_line();
        OpenDocument::press();
    }
};

const CloseButton obj_graceclose{"obj_graceclose", {608, 43}};

// The photograph, despite its name: the letter is obj_gracebigletter.
const Family<Photograph> obj_graceletter{
    "obj_graceletter",
    {.paper = "spr_familyphoto"_sprite, .thoughts = {52, 53, 54, 55, 56}, .button = &obj_graceclose}};

const ItemCloseUp photograph{item_familyphoto, obj_graceletter};

}  // namespace
}  // namespace vael
