/*
 * Bakes small SVG drawings written into a scratch folder and compares the outcome with numbers
 * worked out by hand. `bake` goes the whole way to disk and reads the manifest back, while
 * `painted` stops at sprites in memory, where bounds and pixels can be examined. Rectangles in a
 * manifest are left, top, width and height, whereas a Rect holds left, top, right and bottom, with
 * the last two exclusive. Ink is switched off unless a test asks for it, so that edges fall
 * exactly where the drawing puts them.
 */
#include "art/floor.h"
#include "art/manifest.h"
#include "art/paint.h"
#include "art/table.h"
#include "art/words.h"
#include "scratch.h"

namespace vael::bake {

// GoogleTest calls this to show a Rect in a failed expectation.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << r.left << ',' << r.top << " to " << r.right << ',' << r.bottom;
}

namespace {

using View = toml::node_view<const toml::node>;
using Numbers = std::vector<int>;

// A missing array gives an empty list and a value that is no integer gives -1, so a wrong manifest
// fails a comparison instead of stopping the test.
Numbers ints(View array) {
    Numbers values;
    if (!array.is_array()) return values;
    for (const toml::node& value : *array.as_array()) values.push_back(value.value_or(-1));
    return values;
}

class Art : public ScratchTest {
protected:
    Art() { fs::copy_file(VAEL_STYLE, folder / "style.svg"); }

    // Passing an empty `root` leaves out data-ink='no' and so turns the ink on. The body begins on
    // the first line of the file, and a table is written beside the drawing even when it is empty.
    fs::path source(const std::string& name, const std::string& body, const std::string& table = "",
                    const std::string& root = "data-ink='no'") {
        const fs::path file = folder / name;
        write_file(file, "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 854 480' " + root + '>' +
                             body + "</svg>");
        write_file(table_beside(file), table);
        return file;
    }

    toml::table bake(const fs::path& file) {
        write_baked(Drawing(file), data);
        return read_table(data / manifest_of(file));
    }

    // The plan is kept in the fixture because sprites refer back to it. A second call replaces it,
    // so finish with the earlier sprites first.
    std::vector<Sprite> painted(const fs::path& file) { return paint(plan = plan_of(Drawing(file))); }

    // Width, height and channels, from the header.
    Numbers picture_shape(const std::string& set, View frame) {
        const std::string picture = read_file(data / set / frame["file"].value_or(""));
        const auto byte = [&](int at) { return static_cast<unsigned char>(picture[at]); };
        // The header stores sizes with the high byte first, and the lower two of four bytes are
        // enough here: 854 is 3 and 86, as 3 * 256 + 86. The cast in `byte` keeps values above 127
        // from turning negative.
        return {byte(6) << 8 | byte(7), byte(10) << 8 | byte(11), byte(12)};
    }

    static constexpr int rgb = 3, rgba = 4;
    const fs::path data = folder / "data";
    Plan plan;
};

TEST_F(Art, ARoomBecomesSpritesThingsAndPaths) {
    const toml::table manifest = bake(source("rooms/Ward.svg", R"(
        <rect id="obj_bed.2" x="101" y="50" width="30" height="20" data-depth="-3" data-mask="box"/>
        <rect id="spr_sheet" x="110" y="40" width="8" height="8" data-origin="obj_bed.2" data-size="64 32"/>
        <circle id="obj_one" data-type="one" cx="7" cy="9" r="4"/>
        <polygon id="path_round" points="1,2 3,4 5,6"/>)"));
    const View things = manifest["rooms"]["Ward"]["things"];
    // The sheet and the path are not things; they appear under "sprites" and "paths".
    ASSERT_EQ(things.as_array()->size(), 2U);
    EXPECT_EQ(things[0]["type"], "obj_bed");
    // The picture of an object is named after its room, while a `spr_` id is used as it stands.
    EXPECT_EQ(things[0]["sprite"], "Ward/obj_bed.2");
    EXPECT_EQ(things[0]["depth"], -3);
    EXPECT_EQ(things[1]["type"], "one");
    EXPECT_EQ(ints(things[1]["at"]), (Numbers{7, 9}));
    EXPECT_FALSE(things[1]["sprite"]);

    const View bed = manifest["sprites"]["Ward/obj_bed.2"], sheet = manifest["sprites"]["spr_sheet"];
    EXPECT_EQ(ints(things[0]["at"]), (Numbers{101, 50}));
    EXPECT_EQ(ints(bed["box"]), (Numbers{0, 0, 30, 20}));
    EXPECT_FALSE(bed["mask"]);
    // The picture is widened to multiples of 4 on the page: 101 to 131 becomes 100 to 132, and 50
    // to 70 becomes 48 to 72. Seen from the home at (101, 50) that starts at (-1, -2).
    EXPECT_EQ(ints(bed["frames"][0]["rect"]), (Numbers{-1, -2, 32, 24}));
    EXPECT_EQ(picture_shape("1x", bed["frames"][0]), (Numbers{32, 24, rgba}));
    // The large set is 9/4 the size, so 32 by 24 becomes 72 by 54, whole numbers thanks to the
    // multiples of 4.
    EXPECT_EQ(picture_shape("hd", bed["frames"][0]), (Numbers{72, 54, rgba}));
    // data-origin gives the sheet the bed's home, though it is drawn elsewhere.
    EXPECT_EQ(ints(sheet["home"]), ints(bed["home"]));
    // data-size decides the bounds, not the 8 by 8 that is drawn.
    EXPECT_EQ(ints(sheet["bounds"]), (Numbers{0, 0, 64, 32}));
    EXPECT_EQ(ints(manifest["paths"]["round"]["points"][2]), (Numbers{5, 6}));
    EXPECT_EQ(manifest["paths"]["round"]["closed"], true);
}

// The empty root turns the ink on, whose wavering edge could otherwise let transparency in along
// the border of the screen. Three channels show that no alpha is stored.
TEST_F(Art, WhatFillsTheScreenStaysOpaqueThoughThePenTrembles) {
    const toml::table manifest = bake(source("rooms/Ward.svg", R"(
        <rect id="spr_exact" width="100%" height="100%" fill="#987"/>
        <rect id="spr_bleeding" x="-21" y="-21" width="900" height="530" fill="#987"/>)",
                                             "", ""));
    for (const char* name : {"Ward/background", "spr_exact"}) {
        const View frame = manifest["sprites"][name]["frames"][0];
        EXPECT_EQ(ints(frame["rect"]), (Numbers{0, 0, 854, 480})) << name;
        EXPECT_EQ(picture_shape("1x", frame), (Numbers{854, 480, rgb})) << name;
        EXPECT_EQ(frame["opaque"], true) << name;
    }
    // This one reaches from -21 to 879 across and from -21 to 509 down, past the screen on every
    // side.
    EXPECT_EQ(manifest["sprites"]["spr_bleeding"]["frames"][0]["opaque"], true);
}

// The same door is drawn as part of the wall, as a piece of its own and as a piece without light.
// Sprite 0 is the room's background, so these are 1, 2 and 3.
TEST_F(Art, ACutPieceIsInkedAndLitLikeThePlaceItCameFrom) {
    const auto sprites = painted(source("rooms/Ward.svg", R"svg(
        <defs><g id="door"><path d="M300 200h60v90h-60z" fill="#c96"/><path d="M310 210h9v70h-9z"/></g></defs>
        <g id="spr_wall"><rect x="13" y="7" width="500" height="400" fill="#789"/><use href="#door"/></g>
        <use id="spr_door" href="#door"/>
        <use id="spr_unlit" href="#door" data-lit="no"/>
        <circle id="light" cx="330" cy="240" r="200" fill="url(#lamp)"/>)svg",
                                        "", ""));
    const auto pixels = [&](int sprite) {
        // The window lies a few units inside the door, which spans 300 to 360 and 200 to 290,
        // because at its edge the wall shows through in one sprite and nothing does in the other.
        return encode_png(sprites[sprite].frames[0]->hd.reframed(to_hd({304, 204, 356, 284})));
    };
    EXPECT_TRUE(pixels(1) == pixels(2));
    EXPECT_FALSE(pixels(2) == pixels(3));
    // The door is 60 wide; the light, 400 across, must not widen it.
    EXPECT_LT(sprites[2].bounds.width(), 66) << "light falls only on what is drawn";
}

// A drawing in `ui` has no background sprite, so the indices start with the first piece.
TEST_F(Art, NothingIsCutOffAPiece) {
    const auto sprites = painted(source("ui/bits.svg", R"svg(
        <defs><clipPath id="half"><rect width="8" height="16"/></clipPath></defs>
        <g id="spr_a" opacity=".5" transform="translate(-400 900) scale(2)"><rect width="16" height="16"/></g>
        <g id="spr_b" transform="translate(400 40)" clip-path="url(#half)"><rect width="16" height="16"/></g>
        <path id="spr_c" d="M100 100h40" stroke="#000" stroke-width="16"/>
        <rect id="spr_d" x="600" y="300" width="40" height="40" filter="url(#soft)"/>
        <g id="spr_e" transform="translate(40 40)" data-grade="insane"><rect width="16" height="16"/></g>)svg"));
    // 16 units doubled make 32, and lying wholly off the page costs nothing.
    EXPECT_EQ(sprites[0].bounds, (Rect{-400, 900, -368, 932}));
    // The clip path halves the width to 8.
    EXPECT_EQ(sprites[1].bounds, (Rect{400, 40, 408, 56}));
    // A stroke 16 wide reaches 8 to either side of y = 100.
    EXPECT_EQ(sprites[2].bounds, (Rect{100, 92, 140, 108}));
    // A blur spreads beyond its shape, here by more than 6 units from the edge at 600.
    EXPECT_LT(sprites[3].bounds.left, 594);
    EXPECT_EQ(sprites[4].bounds, (Rect{40, 40, 56, 56}));
}

TEST_F(Art, MasksAndFrames) {
    const toml::table manifest = bake(source("ui/bits.svg", R"(
        <g id="spr_stool" data-origin="0 0">
            <rect class="cast" y="16" width="90" height="30"/><rect width="20" height="20"/>
        </g>
        <g id="spr_spot" data-origin="0 0"><rect class="mask" x="40" width="12" height="8" fill="none"/></g>
        <g id="spr_hop">
            <rect class="frame" width="8" height="8"/><g class="frame"/>
            <rect class="frame" x="40" width="8" height="8"/>
        </g>)"));
    const View stool = manifest["sprites"]["spr_stool"], spot = manifest["sprites"]["spr_spot"];
    // The 20 by 20 seat gains 3 on each side, and the `cast` rectangle does not count.
    EXPECT_EQ(ints(stool["box"]), (Numbers{-3, -3, 26, 26})) << "grown for a finger, without the shadow";
    // A mask drawn by hand is taken as it is, without growing. With no fill there is nothing to
    // see, hence no file.
    EXPECT_EQ(ints(spot["box"]), (Numbers{40, 0, 12, 8}));
    EXPECT_FALSE(spot["frames"][0]["file"]);

    const View hop = manifest["sprites"]["spr_hop"];
    EXPECT_FALSE(hop["frames"][1]["file"]);
    // Frames that look the same share one file, wherever they stand. The two fallbacks differ so
    // that two missing names do not pass as equal.
    EXPECT_EQ(hop["frames"][0]["file"].value_or(std::string("a")),
              hop["frames"][2]["file"].value_or(std::string()));
    EXPECT_EQ(ints(hop["frames"][2]["rect"]), (Numbers{40, 0, 8, 8}));
    // The frames span 0 to 48, which grown by 3 on each side is 54 wide. Each is 8 + 6 = 14 high,
    // and three of them stacked make 42.
    const std::string pbm = read_file(data / hop["mask"].value_or("")), header = "P4\n54 42\n";
    ASSERT_TRUE(pbm.starts_with(header));
    // PBM packs eight pixels to a byte and pads each row, so 54 pixels take 7 bytes. This picks
    // the middle row of a frame.
    const auto row = [&](std::size_t frame) { return pbm.substr(header.size() + (frame * 14 + 7) * 7, 7); };
    // 14 pixels are set, the grown width of 8, from the left edge in frame 0 and from pixel 40 in
    // frame 2. The explicit length is needed because the text holds zero bytes.
    EXPECT_EQ(row(0), std::string("\xff\xfc\0\0\0\0\0", 7));
    EXPECT_EQ(row(2), std::string("\0\0\0\0\0\xff\xfc", 7));
}

// The larger rectangle frees cells 1 to 5 across and 2 to 4 down, less the obstacle at (3, 3): 15
// - 1 = 14. The single cell in the corner stays blocked, cut off from the rest.
TEST_F(Art, BlockersCoverAllButTheFloorAndPushTowardsIt) {
    plan = plan_of(Drawing(source("rooms/Ward.svg", R"(<g id="floor" fill="none">
        <rect class="obstacle" x="48" y="48" width="16" height="16"/>
        <rect x="20" y="32" width="70" height="48"/><rect width="16" height="16"/></g>)")));
    // A dot is a cell that no block covers.
    Raster<char> map(plan.free_cells.area(), '.');
    const std::vector<Thing> blocks = blockers(plan.free_cells);
    for (const Thing& block : blocks) {
        for (int y = block.at.y; y < block.at.y + block.size->y; y += cell_size) {
            for (int x = block.at.x; x < block.at.x + block.size->x; x += cell_size) {
                char& cell = map.at(x / cell_size, y / cell_size);
                // An exclamation mark shows two blocks on one cell. Otherwise the letter is read
                // from the block's type by position, so renaming those types breaks this picture.
                cell = cell != '.' ? '!' : block.type.ends_with("low") ? '_' : block.type[13];
            }
        }
    }
    const std::vector<char> corner = map.reframed({0, 0, 8, 6}).cells();
    EXPECT_EQ(std::string(corner.begin(), corner.end()),
              "hhhhhhhh"
              "hhhhhhhh"
              "l.....rr"
              "l..h..rr"
              "l.....rr"
              "________");
    EXPECT_EQ(std::ranges::count(map.cells(), '.'), 14);
    // One block each for the top, the left, the right, the bottom and the obstacle, so
    // neighbouring cells have been merged.
    EXPECT_EQ(blocks.size(), 5U);
}

// The German is long on purpose, to force wrapping and shrinking, while the others fit easily.
constexpr const char* greeting = R"([hello]
    ENG = "你好"
    GER = "Guten Tag, liebes Kind, wie geht es dir heute an diesem grauen Morgen?"
    RUS = "Привет"
    ESP = "Hola")";

// The first frame names no language and shows words, so it becomes four; the second belongs to ESP
// alone and stays one.
TEST_F(Art, WordsMakeAFrameForEachLanguageAndFitTheirBox) {
    const auto sprites = painted(source("ui/signs.svg", R"(<style>.big { font-size: 30px }</style>
        <defs><text id="words" class="big" y="30" data-text="hello" data-width="400" data-height="100"/></defs>
        <g id="spr_sign"><use href="#words"/><g class="frame"/><g class="frame" data-language="ESP"/></g>)",
                                        greeting));
    std::string order;
    for (const FramePlan& frame : plan.sprites[0].frames) order += frame.language + ' ';
    EXPECT_EQ(order, "ENG GER RUS ESP ESP ");
    EXPECT_GT(sprites[0].frames[0]->bounds.width(), 50) << "a short text keeps its size";
    const Rect german = sprites[0].frames[1]->bounds;
    EXPECT_LE(german.right, 401);
    EXPECT_GE(german.top, 0) << "a shrunk text keeps to the top of its place";
    // Integer division makes this 107.
    EXPECT_LE(german.bottom, 100 + 30 / 4) << "and to its bottom, but for the descenders";
    // Shrinking must stop as soon as the text fits, so most of the 100 units stay in use.
    EXPECT_GT(german.height(), 80);

    const toml::table pages = bake(source(
        "pages/note.svg", "<text y='20' data-text='hello' data-width='300' data-height='60'/>", greeting));
    // A page becomes one sprite per language, each with the language added to its name.
    EXPECT_EQ(pages["sprites"].as_table()->size(), 4U);
    // The origin of a page is its centre, half of 854 by 480.
    EXPECT_EQ(ints(pages["sprites"]["note_rus"]["bounds"]), (Numbers{-427, -240, 854, 480}));
}

TEST(Wrap, BreaksWhereEachScriptAllows) {
    const auto lines = [](const std::string& text) {
        // Counts characters rather than bytes, by skipping the continuation bytes of UTF-8, and so
        // allows five characters a line.
        return wrap(text, 5, [](const std::string& line) {
            return std::ranges::count_if(line, [](char byte) { return (byte & 0xC0) != 0x80; });
        });
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(lines("да и нет"), (Lines{"да и", "нет"}));
    EXPECT_EQ(lines("a\n\nb"), (Lines{"a", "", "b"}));
    // Five characters would fit, but a full stop may not begin a line, so the character before it
    // moves down too.
    EXPECT_EQ(lines("一二三四五。六"), (Lines{"一二三四", "五。六"}));
}

// At rest the arm lies from x = 0 to 40 at the height of its pivot, and the hand adds 4 as a fist
// or 20 when open. The fist comes first and is what shows by default.
constexpr const char* puppet = R"(<g id="body"><g id="arm" data-pivot="0 -40">
    <rect y="-44" width="40" height="8"/>
    <g id="hand"><rect data-variant="fist" x="40" y="-44" width="4" height="8"/>
                 <rect data-variant="open" x="40" y="-44" width="20" height="8"/></g></g></g>)";

TEST_F(Art, APuppetTurnsEasesAndLoops) {
    const auto sprites = painted(source("figures/doll.svg", puppet, R"(
        [poses]
        aside = { body = { x = 128 } }
        down = { from = "aside", arm = 90, hand = "open" }
        [animations]
        spr_point = { mirror = true, keys = [{ at = 0, pose = "down" }] }
        spr_ease = { frames = 5, keys = [{ at = 0 }, { at = 4, pose = "aside", hand = "none" }] }
        spr_loop = { frames = 8, loop = true, ease = "linear", keys = [{ at = 1 }, { at = 5, pose = "aside" }] }
        spr_placed = { feet = [100, 50], keys = [{ at = 0 }] })"));
    // Takes a pointer to a member, so that one helper can follow either edge through the frames.
    const auto edges = [&](int sprite, int Rect::*edge) {
        Numbers values;
        for (const auto& frame : sprites[sprite].frames) values.push_back(frame->bounds.*edge);
        return values;
    };
    // Turned by 90 degrees about (0, -40), the 60 units of arm and open hand hang down to y = 20.
    // Moved by 128 they cover 124 to 132, which mirroring turns into -132 to -124.
    EXPECT_EQ(sprites[0].box, (Rect{-132, -40, -124, 20}));
    // The body moves 0, 20, 64, 108 and 128, slow at both ends. The fist adds 44 until the last
    // key takes the hand away, leaving 128 + 40 = 168; a variant changes at its key and is not
    // blended.
    EXPECT_EQ(edges(1, &Rect::right), (Numbers{44, 64, 108, 152, 168}));
    // Linear steps of 32 run from key 1 to key 5, and then back over the end of the loop, so frame
    // 0 is already three quarters of the way home.
    EXPECT_EQ(edges(2, &Rect::left), (Numbers{32, 0, 32, 64, 96, 128, 96, 64}));
    const auto placed =
        std::ranges::find(sprites, "spr_placed", [](const Sprite& one) { return one.plan->name; });
    ASSERT_NE(placed, sprites.end());
    const Rect& drawn = placed->bounds;
    const Point from = placed->origin;
    // At rest the doll covers 0 to 44 and -44 to -36; adding (100, 50) gives these edges.
    EXPECT_EQ((Rect{drawn.left - from.x, drawn.top - from.y, drawn.right - from.x, drawn.bottom - from.y}),
              (Rect{100, 6, 144, 14}))
        << "its feet stand at (100, 50) from the sprite's origin";
}

// Both files have an id "body". The bounds must be those of the doll's arm and fist, not of the
// film's square of 400.
TEST_F(Art, ADrawingUsesAnotherWithoutConfusingTheirIds) {
    const fs::path doll = source("figures/doll.svg", std::string(puppet) + "<use id='whole' href='#body'/>");
    const fs::path film = source("films/dream.svg", R"(<defs><rect id="body" width="400" height="400"/></defs>
        <use id="spr_doll" href="../figures/doll.svg#whole"/>)");
    EXPECT_EQ(painted(film)[0].bounds, (Rect{0, -44, 44, -36}));
    // The doll counts as an input of the film, and once only, under its canonical path.
    EXPECT_EQ(std::ranges::count(inputs_of(Drawing(film)), fs::canonical(doll)), 1);
}

TEST_F(Art, AMistakeIsNamed) {
    struct Case {
        std::string file, body, table, message;
    };
    const std::string room = "rooms/Ward.svg", doll = "figures/doll.svg";
    // The German greeting cannot fit into 40 by 12 at all, while at 300 by 60 it would fit only by
    // shrinking too far from 30, and each has its own message.
    const std::vector<Case> cases{
        {room, "\n<g>", "", "bad XML on line 2"},
        {room, "<g id='a'/><g id='a'/>", "", "duplicate id a"},
        {room, "<filter><feTurbulence/></filter>", "", "noise"},
        {room, "<use href='#gone'/>", "", "#gone"},
        {room, "<use href='../ui/gone.svg#a'/>", "", "gone.svg"},
        {room, "<rect fill='url(#gone)'/>", "", "#gone"},
        {room, "<g id='obj_a' data-origin='obj_a'/>", "", "leads to no origin"},
        {room, "<g id='obj_a' data-size='4 px'/>", "", "data-size"},
        {room, "<g id='floor'/>", "", "no cell free"},
        {room, "<text id='spr_a' data-text='bye'/>", greeting, "no text [bye]"},
        {room, "<text id='spr_a' data-text='hello' data-width='40' data-height='12'/>", greeting,
         "fit in GER"},
        {room, "<text id='spr_a' data-text='hello' data-width='400'/>", greeting, "has no place"},
        {room, "<text id='spr_a' data-text='hello' font-size='30' data-width='300' data-height='60'/>",
         greeting, "squeezed in GER"},
        {doll, puppet, "[poses", "doll.toml, line 1"},
        {doll, puppet, "poses.a.leg = 1", "unknown part leg"},
        {doll, puppet, "poses.a.hand = 'claw'", "no variant claw"},
        {doll, puppet, "poses.a.from = 'a'", "comes from itself"},
        {doll, puppet, "animations.a.keys = [{ pose = 'b' }]", "unknown pose b"},
        {doll, puppet, "animations.a = { frames = 2, keys = [{ at = 1 }, { at = 0 }] }", "out of order"},
        {doll, puppet, "animations.a = { feet = [1], keys = [{ at = 0 }] }", "feet is two whole numbers"},
    };
    for (const Case& mistake : cases) {
        // Caught by hand so that the text can be checked as well as the type; an exception of
        // another type fails the test.
        try {
            bake(source(mistake.file, mistake.body, mistake.table));
            ADD_FAILURE() << "baked in spite of: " << mistake.message;
        } catch (const Mistake& error) {
            EXPECT_NE(std::string(error.what()).find(mistake.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(Art, TwoSourcesCannotNameTheSameSprite) {
    // Either drawing bakes well alone. The clash shows only when the index brings the two
    // manifests together.
    for (const char* name : {"ui/a.svg", "ui/b.svg"}) bake(source(name, "<g id='spr_twin'/>"));
    EXPECT_THROW(write_index(data, {"ui/a.toml", "ui/b.toml"}), Mistake);
}

}  // namespace
}  // namespace vael::bake
