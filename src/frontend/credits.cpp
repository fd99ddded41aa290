// The two screens without play: the credits roll, and "to be continued".

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/fades.h"
#include "core/global.h"
#include "core/language.h"
#include "engine/engine.h"
#include "text/table.h"

namespace vael {
namespace {

// There is one roll for every player, so each line speaks all four languages.
constexpr std::string_view team =
    "《薇尔》制作组  ·  Das Vael-Team  ·  Команда «Ваэль»  ·  El equipo de Vael";

// Each card is a role above the team.
// clang-format off
constexpr std::array<std::string_view, 8> cards{
    "制作  ·  Produktion  ·  Продюсирование  ·  Producción",
    "导演  ·  Regie  ·  Режиссура  ·  Dirección",
    "游戏设计  ·  Spielentwurf  ·  Дизайн игры  ·  Diseño del juego",
    "美术  ·  Grafik  ·  Рисунки  ·  Arte",
    "程序  ·  Programmierung  ·  Программирование  ·  Programación",
    "动画  ·  Animation  ·  Анимация  ·  Animación",
    "音效  ·  Ton  ·  Звук  ·  Sonido",
    "音乐  ·  Musik  ·  Музыка  ·  Música"};
// clang-format on

// The nine empty lines are where the supporters' emblem falls.
constexpr std::string_view resttext = R"(

故事与文字  ·  Geschichte und Texte  ·  История и тексты  ·  Historia y textos
《薇尔》制作组  ·  DAS VAEL-TEAM  ·  КОМАНДА «ВАЭЛЬ»  ·  EL EQUIPO DE VAEL

一家人  ·  Die Familie  ·  Семья  ·  La familia
薇尔·泽特  ·  VAEL ZET  ·  ВАЭЛЬ ЗЕТ
顶针  ·  FINGERHUT  ·  НАПЁРСТОК  ·  DEDAL
妈妈和爸爸  ·  MAMA UND PAPA  ·  МАМА И ПАПА  ·  MAMÁ Y PAPÁ
格蕾丝姨妈  ·  TANTE GRACE  ·  ТЁТЯ ГРЕЙС  ·  TÍA GRACE

奥德里克疗养院  ·  Haus Aldric  ·  Лечебница Олдрика  ·  Casa Aldric
哈维克医生  ·  DOKTOR HALVEK  ·  ДОКТОР ХАЛЬВЕК  ·  DOCTOR HALVEK
护士们  ·  DIE SCHWESTERN  ·  СЁСТРЫ  ·  LAS ENFERMERAS
奥斯蒙德·奥德里克  ·  OSMUND ALDRIC  ·  ОСМУНД ОЛДРИК

孩子们  ·  Die Kinder  ·  Дети  ·  Los niños
菲尔  ·  PHIL  ·  ФИЛ
娜蒂  ·  NATI  ·  НАТИ
安妮  ·  ANNIE  ·  ЭННИ
达米安  ·  DAMIAN  ·  ДАМИАН
伊莎贝尔  ·  ISABELLE  ·  ИЗАБЕЛЬ
维多利亚  ·  VICTORIA  ·  ВИКТОРИЯ

不速之客  ·  Ungebeten  ·  Незваные гости  ·  Sin invitación
戈罗  ·  GORROW  ·  ГОРРОУ
影子  ·  DIE SCHATTEN  ·  ТЕНИ  ·  LAS SOMBRAS

画面与声音  ·  Bild und Ton  ·  Изображение и звук  ·  Imagen y sonido
SDL
SDL_IMAGE
SDL_TTF
OPENAL SOFT
LIBSNDFILE

文件与文本  ·  Dateien und Text  ·  Файлы и текст  ·  Archivos y texto
SIMPLEINI
TOML++
UTFCPP

绘图工具  ·  Gezeichnet mit  ·  Для рисунков  ·  Dibujado con
LIBRSVG
CAIRO
GLIB
PUGIXML
LIBPNG
ZLIB

声音工具  ·  Vertont mit  ·  Для звука  ·  Sonorizado con
ABCMIDI
FLUIDSYNTH
SOX

音色库  ·  Klangbibliothek  ·  Банк звуков  ·  Banco de sonidos
MUSESCORE GENERAL

字体  ·  Schrift  ·  Шрифт  ·  Tipografía
LXGW WENKAI

构建工具  ·  Gebaut mit  ·  Сборка  ·  Compilado con
CMAKE
NINJA
GCC
MOLD
CCACHE
GOOGLETEST
GOOGLE BENCHMARK
XVFB
XDOTOOL
DEBIAN

还有陪薇尔过夜的一切  ·  Und alles, was Vael durch die Nacht half
И всё, что помогло Ваэль дождаться утра
Y todo lo que acompañó a Vael en la noche









针线篮  ·  EIN NÄHKORB  ·  КОРЗИНКА С ШИТЬЁМ  ·  UN COSTURERO
十一根蜡烛  ·  ELF KERZEN  ·  ОДИННАДЦАТЬ СВЕЧЕЙ  ·  ONCE VELAS
手提包  ·  EIN TÄSCHCHEN  ·  СУМОЧКА  ·  UN BOLSO
薄荷糖  ·  EIN PFEFFERMINZ  ·  ЛЕДЕНЕЦ  ·  UN CARAMELO
爸爸的眼镜  ·  PAPAS BRILLE  ·  ПАПИНЫ ОЧКИ  ·  LAS GAFAS DE PAPÁ
小汽车  ·  EIN AUTO  ·  АВТОМОБИЛЬ  ·  UN COCHE
雨伞  ·  EIN SCHIRM  ·  ЗОНТИК  ·  UN PARAGUAS
故事书  ·  EIN BUCH  ·  КНИЖКА  ·  UN LIBRO
一封信  ·  EIN BRIEF  ·  ПИСЬМО  ·  UNA CARTA
怀表  ·  EINE TASCHENUHR  ·  ЧАСЫ  ·  UN RELOJ
药瓶  ·  EIN FLÄSCHCHEN  ·  ПУЗЫРЁК  ·  UN FRASCO
红药丸  ·  ROTE PILLEN  ·  КРАСНЫЕ ПИЛЮЛИ  ·  PÍLDORAS ROJAS
开衫  ·  EINE STRICKJACKE  ·  КОФТА  ·  UNA CHAQUETA
蝴蝶结  ·  EINE SCHLEIFE  ·  БАНТ  ·  UN LAZO
一只袜子  ·  EIN STRUMPF  ·  ОДИН ГОЛЬФ  ·  UN CALCETÍN
另一只  ·  DER ANDERE  ·  ДРУГОЙ  ·  EL OTRO
创可贴  ·  EIN PFLASTER  ·  ПЛАСТЫРЬ  ·  UNA TIRITA
被子  ·  EINE DECKE  ·  ОДЕЯЛО  ·  UNA COLCHA
小丑  ·  EIN CLOWN  ·  КЛОУН  ·  UN PAYASO
八音盒  ·  EINE SPIELUHR  ·  ШКАТУЛКА  ·  UNA CAJA DE MÚSICA
妈妈的歌  ·  MAMAS LIED  ·  МАМИНА ПЕСЕНКА  ·  LA CANCIÓN DE MAMÁ
发夹  ·  EINE HAARSPANGE  ·  ЗАКОЛКА  ·  UNA HORQUILLA
大头针  ·  EINE STECKNADEL  ·  БУЛАВКА  ·  UN ALFILER
钩子  ·  EIN HAKEN  ·  КРЮЧОК  ·  UN GANCHO
手杖  ·  EIN STOCK  ·  ТРОСТЬ  ·  UN BASTÓN
蜡笔  ·  MALKREIDE  ·  МЕЛКИ  ·  UNAS CERAS
小面包  ·  EIN BRÖTCHEN  ·  БУЛОЧКА  ·  UN BOLLO
铁盒  ·  EINE BLECHDOSE  ·  ЖЕСТЯНКА  ·  UNA LATA
飞蛾  ·  DIE MOTTEN  ·  МОТЫЛЬКИ  ·  LAS POLILLAS
钥匙  ·  DIE SCHLÜSSEL  ·  КЛЮЧИ  ·  LAS LLAVES
台灯  ·  DIE LAMPEN  ·  ЛАМПЫ  ·  LAS LÁMPARAS
勺子  ·  DIE LÖFFEL  ·  ЛОЖКИ  ·  LAS CUCHARAS
秋千  ·  EINE SCHAUKEL  ·  КАЧЕЛИ  ·  UN COLUMPIO
鹿  ·  EIN HIRSCH  ·  ОЛЕНЬ  ·  UN CIERVO
潮气  ·  DIE NÄSSE  ·  СЫРОСТЬ  ·  LA HUMEDAD
墙纸  ·  DIE TAPETE  ·  ОБОИ  ·  EL EMPAPELADO
开着的门  ·  OFFENE TÜREN  ·  ОТКРЫТЫЕ ДВЕРИ  ·  PUERTAS ABIERTAS
锁着的门  ·  VERSCHLOSSENE  ·  ЗАПЕРТЫЕ  ·  Y CERRADAS
雨  ·  DER REGEN  ·  ДОЖДЬ  ·  LA LLUVIA
树林  ·  DER WALD  ·  ЛЕС  ·  EL BOSQUE
月亮  ·  DER MOND  ·  ЛУНА  ·  LA LUNA
还有你  ·  UND DU  ·  И ТЫ  ·  Y TÚ

________________________________________

感谢游玩  ·  Danke fürs Spielen  ·  Спасибо за игру  ·  Gracias por jugar

程序库、字体和音色库各自保留其许可。
Bibliotheken, Schrift und Klänge behalten ihre eigenen Lizenzen.
У библиотек, шрифта и банка звуков свои лицензии.
Las bibliotecas, la tipografía y los sonidos conservan sus licencias.
)";

// So wide that the last logo leaves the screen as the roll ends.
constexpr double line_height = 26;

// The roll rises out of the night above the roofs and the cat, never over them, and thins away under the
// moon.
constexpr double skyline = 336;
constexpr double fade_band = 48;

double roll_alpha(double top) {
    const double bottom = top + line_height;
    return std::clamp(std::min((skyline - bottom) / fade_band, (top - 8) / fade_band), 0.0, 1.0);
}

void draw_lines(std::string_view text, Point top_centre, bool rolling) {
    for (double y = top_centre.y; !text.empty() && y < screen.bottom(); y += line_height) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const double alpha = rolling ? roll_alpha(y) : 1;
        if (y > -line_height && alpha > 0) {
            draw_text(text.substr(0, end), {top_centre.x, y}, {.alpha = alpha, .align = Align::centre});
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

void draw_rolling_logo(Sprite logo, Point at, int frame = 0) {
    const double alpha = roll_alpha(at.y);
    if (alpha > 0) draw_sprite(logo, frame, at, {.alpha = alpha});
}

class CreditsRoll : public Instance {
public:
    void created() override {
        move_to(screen.centre() - Point{0, 64});
        set_timer(next_card, 30);
        set_timer(too_soon, 600);
        set_timer(the_end, 177 * frames_per_second);
    }

    void on_timer(int number) override {
        if (number == the_end) leave();
        if (number == next_card) turn_card();
    }

    void press_anywhere() override {
        if (!timer_armed(too_soon)) leave();
    }

    void back_key() override { leave(); }

    // However it ends, it leads to the menu, whose pictures are decoded while the roll plays.
    void step() override { expect_room_ahead("mainmenu"); }

    void draw() override {
        if (cards_shown_ > cards.size()) {
            draw_list();
        } else if (cards_shown_ > 0) {
            draw_lines("\n" + std::string{cards[cards_shown_ - 1]} + "\n" + std::string{team}, position(),
                       false);
        }
    }

private:
    enum Timer { next_card, too_soon, the_end };

    static void leave() {
        stop_all_sounds();
        go_to("mainmenu");
    }

    void turn_card() {
        if (++cards_shown_ <= cards.size()) return set_timer(next_card, 120);
        y = screen.bottom();
        speed_y = -1;
    }

    void draw_list() const {
        constexpr double list_height = line_height * std::ranges::count(resttext, '\n');
        draw_lines(resttext, position(), true);
        draw_rolling_logo("spr_creds_supportlogo"_sprite, {x, y + list_height / 2 + 280});
        draw_rolling_logo("spr_creds_vaellogo"_sprite, {x, y + list_height + 96});
        // The team's name under its emblem is written in the player's language.
        draw_rolling_logo("spr_creds_grglogo"_sprite, {x, y + list_height + 250},
                          language_frame(global.language));
    }

    std::size_t cards_shown_ = 0;
};

class ToBeContinued : public Instance {
public:
    void created() override { set_timer(too_soon, 60); }

    void press_anywhere() override {
        if (!timer_armed(too_soon)) go_to("mainmenu");
    }

    // A press leads only to the menu, whose pictures are decoded while the words show: taken as the menu
    // first showed, its background cost that frame 12 to 15 ms at full HD.
    void step() override { expect_room_ahead("mainmenu"); }

    // In the player's language, as every other word that she reads.
    void draw() override {
        constexpr TextTable words{"to_be_continued"};
        const std::string text = std::string{words[1]} + "\n\n" + std::string{words[2]};
        draw_lines(text, screen.centre(), false);
    }

private:
    enum Timer { too_soon };
};

const Object<CreditsRoll> obj_drawcreditsy{"obj_drawcreditsy"};
const Object<ToBeContinued> obj_nextor{"obj_nextor"};

const Room endcreds{"endcreds", {&obj_drawcreditsy}};
// It comes out of the dark that the forest ends in, as a game room does: its picture is made ready behind the
// black, for the forest's, which the dark had hidden, held it back until the forest ended, and it was taken
// as it first showed, 19 ms at full HD.
const Room nextor{"nextor", {&obj_nextor, &obj_fader}};

}  // namespace
}  // namespace vael
