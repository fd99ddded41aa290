// The buttons that open a page in the browser, and the banner of a test build.

#include "frontend/links.h"

#include "core/fades.h"
#include "core/global.h"
#include "core/music.h"
#include "core/save.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "frontend/addresses.h"

namespace vael {
namespace {

void open_page(const std::string& url) {
    if (!url.empty()) platform().system.open_link(url);
}

// The postcards and the screen's heading are written in the player's language.
class Postcard : public Instance {
public:
    static Real opening_frame() { return language_frame(global.language); }
    void created() override { frame = opening_frame(); }
};

class StoreLink : public Postcard {
public:
    void release() override { open_store_page(); }
};

// It also sees to the music and the back key of its screen.
class SocialPageLink : public Postcard {
public:
    void created() override {
        Postcard::created();
        global.musicvol = music_volume();
        stop_all_sounds();
        start_music("m_tombs"_sound, 0);
    }

    void release() override { open_page(address::social_page); }
    void back_key() override { leave_for("mainmenu"); }
};

class SocialAccountLink : public Postcard {
public:
    void release() override { open_page(address::social_account); }
};

const Object<StoreLink> objGetNxtch{"objGetNxtch"};
const Object<SocialPageLink> objFace{"objFace"};
const Object<SocialAccountLink> objTwit{"objTwit"};
const Object<Postcard> obj_linkstitle{"obj_linkstitle"};

const Room links{"links"};

// No room shows it, and nothing acts on the keys that its message lists.
class BetaBanner : public Instance {
public:
    bool clicked = false;

    void created() override { x = room_size().x / 2; }

    void space_key() override {
        clicked = true;
        platform().display.show_message(
            "1：第一章\n2：第二章（上）\n3：第二章（下）\n4：第三章\n5：第四章（上）\n6：第四章（下）\n"
            "7：第五章\nE：英语版\nG：德语版\nS：西班牙语版\nR：俄语版\nEsc：返回主菜单");
    }

    void draw() override {
        const TextStyle style{.align = Align::centre};
        draw_text("这是你的个人 BETA 测试版。按空格键可开启作弊与控制选项。", position(), style);
        draw_text("请不要告诉别人，也不要在视频或截图中透露。", {x, y + text_height()}, style);
    }
};

const Object<BetaBanner> obj_beta{"obj_beta"};

}  // namespace

void open_store_page() {
    const System::Kind kind = platform().system.kind();
    if (kind == System::Kind::windows || kind == System::Kind::android) open_page(address::store_page);
}

void reset_beta_banner() { obj_beta.set(&BetaBanner::clicked, false); }

}  // namespace vael
