/*
 * Bare baselines for the game's screens and lookups, written directly on Allegro and the standard
 * streams: fades, the title menu, the location screen, level-file lookups and conversations. Every
 * lookup goes through bare_find_line, which scans the open stream from its top each time, and
 * bare_move and bare_conversation build on it. Loaded resources come in load and release pairs.
 * bare_release_menu must follow the menu's frames, because those frames leave the pointer drawn on
 * the menu's buffer. Screens are composed on off-screen bitmaps and copied to screen with blit.
 */
#include "bare.h"

namespace {

// Computed on each call, since makecol's value depends on the colour depth in use.
int white() { return makecol(255, 255, 255); }
int green() { return makecol(0, 255, 0); }
int red() { return makecol(255, 0, 0); }

// Each line of the text under the one before, the font's height plus 2 apart.
void lines_out(BITMAP* bmp, FONT* f, const std::string& text, int x, int y, int colour) {
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type feed = text.find('\n', start);
        // When no newline is left, feed is npos and the count npos - start takes the rest of the
        // string. For "a\nb", "a" is drawn at y and "b" at y plus the font height plus 2.
        textout_ex(bmp, f, text.substr(start, feed - start).c_str(), x, y, colour, -1);
        if (feed == std::string::npos) return;
        y += text_height(f) + 2;
        start = feed + 1;
    }
}

// Raises alpha from 0 by step, blending picture over black into a cleared frame each time. With
// step 30 the frames use 0, 30, ... 240, nine in all, so the final blit shows the picture at full
// strength. Each copy waits for a retrace.
void bare_fade_in(BITMAP* picture, int step) {
    BITMAP* frame = create_bitmap(SCREEN_W, SCREEN_H);
    for (int alpha = 0; alpha <= 255; alpha += step) {
        clear_bitmap(frame);
        set_trans_blender(0, 0, 0, alpha);
        draw_trans_sprite(frame, picture, 0, 0);
        vsync();
        blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }
    destroy_bitmap(frame);
    blit(picture, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

// Snapshots the screen, then lowers alpha from 255 - step while it stays above zero. With step 30
// that is 225, 195, ... 15, eight frames. The rectfill then leaves the screen black.
void bare_fade_out(int step) {
    BITMAP* snapshot = create_bitmap(SCREEN_W, SCREEN_H);
    BITMAP* frame = create_bitmap(SCREEN_W, SCREEN_H);
    blit(screen, snapshot, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    for (int alpha = 255 - step; alpha > 0; alpha -= step) {
        clear_bitmap(frame);
        set_trans_blender(0, 0, 0, alpha);
        draw_trans_sprite(frame, snapshot, 0, 0);
        vsync();
        blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }
    destroy_bitmap(frame);
    destroy_bitmap(snapshot);
    rectfill(screen, 0, 0, SCREEN_W, SCREEN_H, makecol(0, 0, 0));
}

}  // namespace

// The same blend as the fades' loops, but with no vsync, so only the drawing is timed. frame must
// be screen-sized; its contents are overwritten.
void bare_fade_frame(BITMAP* frame, BITMAP* picture, int alpha) {
    clear_bitmap(frame);
    set_trans_blender(0, 0, 0, alpha);
    draw_trans_sprite(frame, picture, 0, 0);
    blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

namespace {

// Indexed by button from the top. kLookNames follows the second index of BareMenu::looks, so
// looks[b][1] is the "off" picture that look_of tests for hits.
const char* const kButtonNames[] = {"stbtn", "optbtn", "endbtn"};
const char* const kLookNames[] = {"on", "off", "click"};
// Each button's top edge. Its left edge is x = 100 in both look_of and bare_menu_frame.
const int kButtonY[] = {400, 450, 500};
const char* const kHints[] = {"<-- Klicken Sie hier um das Spiel zu starten!",
                              "<-- Klicken Sie hier um Einstellungen zu veraendern!",
                              "<-- Klicken Sie hier um das Spiel zu Beenden!"};

// The look a button shows: the pointer over a visible pixel of its normal
// picture, with the left button down or up, or elsewhere.
BITMAP* look_of(BITMAP* const (&looks)[3], int y) {
    BITMAP* normal = looks[1];
    // The comparisons are strict, so pixels exactly at x = 100 or at y count as outside.
    const bool in_rectangle =
        100 < mouse_x && mouse_x < 100 + normal->w && y < mouse_y && mouse_y < y + normal->h;
    // A hit also needs a pixel that is not magenta, the library's mask colour, so transparent
    // corners of a button do not light it up.
    if (!in_rectangle || getpixel(normal, mouse_x - 100, mouse_y - y) == makecol(255, 0, 255))
        return normal;
    // Bit 0 of mouse_b is the left button: the pressed look while it is held, the hover look
    // otherwise.
    return mouse_b & 1 ? looks[2] : looks[0];
}

}  // namespace

BareMenu bare_load_menu() {
    BareMenu menu;
    menu.buffer = create_bitmap(SCREEN_W, SCREEN_H);
    menu.title = load_bitmap("./gfx/splash/title.bmp", nullptr);
    for (int b = 0; b < 3; ++b)
        for (int l = 0; l < 3; ++l) {
            const std::string path =
                std::string("./gfx/menue/") + kButtonNames[b] + "_" + kLookNames[l] + ".bmp";
            // Paths are built like ./gfx/menue/stbtn_on.bmp, for each of nine button and look
            // pairs.
            menu.looks[b][l] = load_bitmap(path.c_str(), nullptr);
        }
    return menu;
}

void bare_release_menu(BareMenu& menu) {
    // bare_menu_frame leaves the pointer drawn on menu.buffer. It is switched off here before that
    // buffer is destroyed.
    show_mouse(nullptr);
    for (auto& button : menu.looks)
        for (BITMAP* look : button) destroy_bitmap(look);
    destroy_bitmap(menu.title);
    destroy_bitmap(menu.buffer);
}

void bare_menu_frame(const BareMenu& menu) {
    BITMAP* shown[3];
    // The looks are chosen before any drawing, from the mouse position at that moment.
    for (int b = 0; b < 3; ++b) shown[b] = look_of(menu.looks[b], kButtonY[b]);
    BITMAP* buffer = menu.buffer;
    blit(menu.title, buffer, 0, 0, 0, 0, menu.title->w, menu.title->h);
    // The title is washed with a white rectangle drawn at alpha 128. solid_mode then makes the
    // sprites and text that follow draw opaque.
    set_trans_blender(0, 0, 0, 128);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(buffer, 0, 0, 800, 600, makecol(255, 255, 255));
    solid_mode();
    for (int b = 0; b < 3; ++b) {
        acquire_screen();
        draw_sprite(buffer, shown[b], 100, kButtonY[b]);
        release_screen();
    }
    // The pointer goes onto the buffer rather than the screen, so it reaches the screen with the
    // final blit.
    show_mouse(buffer);
    for (int b = 0; b < 3; ++b)
        textout_ex(buffer, font, kHints[b], 250, kButtonY[b] + 20, makecol(0, 0, 0), -1);
    blit(buffer, screen, 0, 0, 0, 0, screen->w, screen->h);
}

bool bare_find_line(std::ifstream& in, const std::string& wanted) {
    // clear() drops the end-of-file flag left by the last scan, which would otherwise make seekg
    // and every later getline fail. Each search therefore restarts at the top and costs the bytes
    // up to its match.
    in.clear();
    in.seekg(0);
    std::string line;
    // Compares whole lines exactly. The first match wins, and a miss reads to the end.
    while (std::getline(in, line))
        if (line == wanted) return true;
    return false;
}

bool bare_lookup(std::ifstream& in, const std::string& name, BareRecord& record) {
    // If the header is missing, it returns false and leaves record untouched.
    if (!bare_find_line(in, "<" + name + ">")) return false;
    record.name = name;
    // The description is everything after the header line up to the next '*', newlines included.
    std::getline(in, record.description, '*');
    std::string label;
    in >> label >> record.picture;
    // Ten label and value pairs follow in a fixed order: picture, six exits, three people. Labels
    // are discarded, so only their order matters, and each value is one word without whitespace.
    for (std::string& exit : record.exits) in >> label >> exit;
    for (std::string& person : record.people) in >> label >> person;
    return true;
}

BareScreen bare_load_screen() {
    BareScreen loaded;
    loaded.font = load_font("./font/chiller.pcx", nullptr, nullptr);
    loaded.buffer = create_bitmap(SCREEN_W, SCREEN_H);
    loaded.bg = load_bitmap("./gfx/ingame/guibg.bmp", nullptr);
    return loaded;
}

void bare_release_screen(BareScreen& loaded) {
    destroy_bitmap(loaded.bg);
    destroy_bitmap(loaded.buffer);
    destroy_font(loaded.font);
}

void bare_compose_screen(const BareScreen& loaded, const BareRecord& record, BITMAP* picture,
                         const std::string& player_name) {
    BITMAP* b = loaded.buffer;
    BITMAP* bg = loaded.bg;
    blit(bg, b, 0, 0, 0, 0, bg->w, bg->h);
    // blit clips to the picture's own size, so bg's size only caps it. Without a picture, a notice
    // takes its place.
    if (picture)
        blit(picture, b, 0, 0, 24, 25, bg->w, bg->h);
    else
        textout_ex(b, loaded.font, "Noch keine Grafik Vorhanden!", 110, 180, white(), -1);
    textout_ex(b, font, "Aktueller Ort:", 610, 190, green(), -1);
    textout_ex(b, font, record.name.c_str(), 630, 205, white(), -1);
    lines_out(b, font, record.description, 24, 375, makecol(0, 0, 0));
    textout_ex(b, font, "Status des Spielers:", 610, 235, green(), -1);
    textprintf_ex(b, font, 630, 250, white(), -1, "Name: %s", player_name.c_str());
    // Fixed numbers, not read from any state.
    textprintf_ex(b, font, 630, 265, white(), -1, "Level: %i", 1);
    textprintf_ex(b, font, 630, 280, white(), -1, "Gold: %i", 2000);
    textprintf_ex(b, font, 630, 295, white(), -1, "HP: %i/%i", 100, 100);
    // The heading appears only when at least one slot holds something other than "None". Filled
    // slots keep their own rows 15 pixels apart, so slot 2 alone lands at y 380.
    if (record.people[0] != "None" || record.people[1] != "None" || record.people[2] != "None")
        textout_ex(b, font, "Verf\xfcgbare Personen:", 610, 335, green(), -1);
    for (int slot = 0; slot < 3; ++slot)
        if (record.people[slot] != "None")
            textprintf_ex(b, font, 630, 350 + 15 * slot, white(), -1, "%s",
                          record.people[slot].c_str());
    // Labels follow the order of record.exits. Red marks "None" and green an open way.
    const char* const labels[] = {"N", "O", "S", "W", "Hoch", "Runter"};
    const int xs[] = {691, 744, 691, 637, 677, 670};
    const int ys[] = {43, 96, 151, 96, 60, 128};
    for (int i = 0; i < 6; ++i)
        textout_ex(b, font, labels[i], xs[i], ys[i], record.exits[i] == "None" ? red() : green(),
                   -1);
    blit(b, screen, 0, 0, 0, 0, bg->w, bg->h);
}

void bare_redraw(const BareRecord& record, BITMAP* picture, const std::string& player_name) {
    // Loads and releases on every call, so each redraw pays for the font and background load as
    // well as the drawing.
    BareScreen loaded = bare_load_screen();
    bare_compose_screen(loaded, record, picture, player_name);
    bare_release_screen(loaded);
}

void bare_move(std::ifstream& in, const std::string& target, BareRecord& record, BITMAP*& picture,
               const std::string& player_name) {
    // After a failed lookup nothing changes: record, picture and screen stay as they were.
    if (!bare_lookup(in, target, record)) return;
    // The new picture is loaded before the old one is destroyed. "None" leaves picture null, which
    // bare_compose_screen shows as a notice.
    BITMAP* next =
        record.picture == "None" ? nullptr : load_bitmap(record.picture.c_str(), nullptr);
    if (picture) destroy_bitmap(picture);
    picture = next;
    bare_redraw(record, picture, player_name);
}

void bare_conversation(std::ifstream& in, const std::string& person) {
    // Created on the first call and reused by every later one.
    static BITMAP* buffer = create_bitmap(SCREEN_W, SCREEN_H);
    FONT* textfont = load_font("font/chiller.pcx", nullptr, nullptr);
    BITMAP* bg = load_bitmap("gfx/ingame/convbg.bmp", nullptr);
    BITMAP* arrow = load_bitmap("gfx/ingame/susparr.bmp", nullptr);
    BITMAP* own = load_bitmap("gfx/wesen/npc/player.bmp", nullptr);
    BITMAP* portrait = nullptr;
    // An unknown person only loads and frees the assets, with nothing drawn.
    if (bare_find_line(in, "<" + person + ">")) {
        std::string skipped, path;
        in >> skipped >> path;
        portrait = load_bitmap(path.c_str(), nullptr);
        blit(bg, buffer, 0, 0, 0, 0, bg->w, bg->h);
        blit(portrait, buffer, 0, 0, 35, 35, portrait->w, portrait->h);
        bare_fade_in(buffer, 30);
        std::string pages[2];
        // Pages come in pairs separated by '*', the person's first and the player's second. The
        // loop ends when a read fails or either page of a pair is exactly "\n<endnpc>", the marker
        // on its own line after a '*'.
        while (std::getline(in, pages[0], '*') && std::getline(in, pages[1], '*') &&
               pages[0] != "\n<endnpc>" && pages[1] != "\n<endnpc>") {
            for (int page = 0; page < 2; ++page) {
                BITMAP* speaker = page == 0 ? portrait : own;
                blit(bg, buffer, 0, 0, 0, 0, bg->w, bg->h);
                blit(speaker, buffer, 0, 0, 35, 35, speaker->w, speaker->h);
                lines_out(buffer, textfont, pages[page], 40, 335, white());
                blit(arrow, buffer, 0, 0, 720, 520, arrow->w, arrow->h);
                blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
                // Waits for one key per page, so each pair takes two keys.
                readkey();
                clear_bitmap(buffer);
            }
        }
        // The fade-out starts from the last page still on screen.
        bare_fade_out(30);
    }
    destroy_bitmap(arrow);
    destroy_bitmap(own);
    if (portrait) destroy_bitmap(portrait);
    destroy_bitmap(bg);
    destroy_font(textfont);
}
