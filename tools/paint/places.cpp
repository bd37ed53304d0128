// One painter per place of the island, all at night, lit by lanterns,
// the moon or the sea.

#include <cmath>

#include "elements.h"
#include "scenes.h"

namespace {

const float W = kPlaceW, H = kPlaceH;

void anleger(Canvas& c) {
    night_sky(c, 170, 1);
    clouds(c, 10, 150, rgb(60, 70, 90), 0.5f, 2);
    moon(c, 430, 60, 18);
    sea(c, 170, 3);
    ridge(c, 165, 50, 0.006f, rgb(30, 34, 40), rgb(18, 20, 26), 4, 0, 380);
    lighthouse(c, 90, 140, 90, false);
    house(c, 250, 168, 40, 20, rgb(70, 66, 60), true, 5);
    fog(c, 120, 220, 0.5f, 6);
    Paint plank = vgrad(rgb(96, 72, 48), rgb(40, 28, 18), 230, 340);
    c.fill(polygon({{220, 230}, {330, 230}, {460, H}, {100, H}}), plank);
    for (int i = 0; i < 7; ++i) {
        float y = 236 + i * i * 2.4f + i * 4;
        c.fill(box(150 - i * 8, y, 390 + i * 10, y + 1.5f + i * 0.3f), rgb(30, 20, 14), 0.8f);
    }
    for (float x : {210.f, 340.f, 120.f, 420.f})
        c.fill(box(x, 200 + (x < 200 || x > 400 ? 40 : 0), x + 10, H), rgb(34, 26, 20));
    lantern(c, 345, 190, 0.8f, hue::lamp);
    rain(c, 0.25f, 7);
    c.vignette(0.5f);
}

void hafen(Canvas& c) {
    night_sky(c, 200, 11);
    clouds(c, 0, 120, rgb(60, 66, 84), 0.6f, 12);
    sea(c, 200, 13);
    for (int i = 0; i < 6; ++i)
        house(c, 20 + i * 75, 200, 62, 40 + (i * 13) % 20, rgb(96, 84, 70), true, 14 + i);
    c.fill(box(0, 200, W, 218), vgrad(rgb(80, 76, 70), rgb(40, 38, 36), 200, 218));
    c.texture(box(0, 200, W, 218), 0.4f, 3, 15);
    boat(c, 120, 260, 1.0f, rgb(90, 50, 36));
    boat(c, 330, 282, 1.3f, rgb(60, 70, 80));
    boat(c, 480, 250, 0.7f, rgb(100, 80, 40));
    for (float x : {40.f, 470.f}) {
        c.fill(box(x, 150, x + 3, 200), rgb(50, 40, 30));
        for (int k = 0; k < 8; ++k)
            c.fill(box(x + 4 + k * 8, 160 + (k % 2) * 4, x + 5 + k * 8, 200), rgb(70, 64, 50),
                   0.6f);
    }
    lantern(c, 230, 180, 1.0f, hue::lamp);
    c.fill(ellipse(255, 208, 7, 10), rgb(40, 34, 40));
    c.fill(ellipse(255, 194, 5, 5), rgb(60, 46, 40));
    rain(c, 0.2f, 16);
    c.vignette(0.5f);
}

void strand(Canvas& c) {
    night_sky(c, 150, 21);
    clouds(c, 0, 140, rgb(70, 74, 90), 0.55f, 22);
    moon(c, 120, 50, 16);
    sea(c, 150, 23);
    ridge(c, 150, 120, 0.01f, rgb(40, 40, 46), rgb(16, 16, 20), 24, 380, W);
    ridge(c, 250, 30, 0.012f, rgb(86, 84, 80), rgb(40, 38, 36), 25);
    c.texture(box(0, 220, W, H), 0.5f, 2.5f, 26);
    for (int i = 0; i < 6; ++i) {
        float x = 60 + i * 75, y = 270 + (i % 3) * 18;
        c.fill(polygon({{x, y}, {x + 60, y - 8 - i}, {x + 64, y - 2}, {x + 4, y + 6}}),
               vgrad(rgb(110, 80, 50), rgb(50, 34, 20), y - 10, y + 6));
    }
    barrel(c, 330, 300, 34, 44);
    c.fill(polygon({{140, 320}, {230, 300}, {260, 330}, {150, 338}}), rgb(160, 150, 130), 0.8f);
    c.glow(120, 180, 140, rgb(60, 70, 90), 0.3f);
    c.vignette(0.55f);
}

void marktplatz(Canvas& c) {
    night_sky(c, 180, 31);
    clouds(c, 0, 110, rgb(60, 64, 80), 0.5f, 32);
    c.fill(polygon({{0, 120}, {60, 90}, {120, 120}, {120, 200}, {0, 200}}), rgb(30, 30, 36));
    house(c, 10, 230, 110, 80, rgb(90, 82, 70), true, 33);
    house(c, 400, 230, 150, 90, rgb(104, 88, 70), true, 34);
    c.fill(box(250, 120, 300, 200), rgb(70, 70, 72));
    c.fill(polygon({{240, 120}, {275, 60}, {310, 120}}), rgb(40, 40, 46));
    c.fill(box(0, 230, W, H), vgrad(rgb(70, 66, 62), rgb(30, 28, 26), 230, H));
    for (int y = 236; y < H; y += 10)
        for (int x = (y / 10) % 2 * 10; x < W; x += 20)
            c.fill(box(x + 1, y + 1, x + 18, y + 8, 2), rgb(90, 86, 80), 0.25f + (y - 230) / 300.f);
    c.fill(ellipse(250, 270, 46, 14), rgb(60, 60, 64));
    c.fill(box(206, 246, 294, 270), vgrad(rgb(110, 106, 100), rgb(50, 48, 46), 246, 270));
    c.fill(ellipse(250, 246, 44, 10), rgb(20, 30, 40));
    c.fill(
        polygon({{160, 230}, {164, 120}, {150, 90}, {172, 110}, {190, 80}, {176, 130}, {172, 230}}),
        rgb(20, 18, 16));
    c.glow(470, 200, 160, hue::lamp, 0.45f);
    lantern(c, 390, 170, 0.9f, hue::lamp);
    fog(c, 180, 260, 0.3f, 35);
    c.vignette(0.5f);
}

void ankerkrug(Canvas& c) {
    c.wash(vgrad(rgb(70, 46, 30), rgb(30, 20, 14), 0, H));
    c.texture(box(0, 0, W, H), 0.3f, 8, 41);
    for (int x = 0; x < W; x += 110) c.fill(box(x, 0, x + 14, 60), rgb(40, 26, 16));
    c.fill(box(0, 40, W, 56), rgb(46, 30, 18));
    stone_wall(c, 380, 120, 540, 300, rgb(110, 96, 84), 30, 16, 42);
    c.fill(box(410, 200, 510, 300, 6), rgb(12, 8, 6));
    c.glow(460, 280, 170, rgb(255, 120, 40), 0.9f);
    for (int i = 0; i < 5; ++i)
        c.fill(polygon({{430 + i * 15.f, 300},
                        {440 + i * 15.f, 250 - (i % 2) * 20.f},
                        {450 + i * 15.f, 300}}),
               rgb(255, 170, 60), 0.8f);
    c.fill(box(0, 230, 250, 300), vgrad(rgb(110, 74, 44), rgb(50, 32, 20), 230, 300));
    c.fill(box(0, 224, 260, 234), rgb(130, 90, 54));
    for (int i = 0; i < 4; ++i)
        c.fill(box(30 + i * 50, 200, 50 + i * 50, 224, 4), rgb(170, 140, 90));
    c.fill(ellipse(130, 170, 22, 26), rgb(80, 60, 50));
    c.fill(box(100, 190, 160, 230, 10), rgb(90, 60, 40));
    c.fill(ellipse(420, 300, 30, 40), rgb(40, 30, 30));
    c.fill(ellipse(420, 250, 15, 17), rgb(70, 56, 48));
    c.fill(ellipse(300, 280, 24, 34), rgb(40, 44, 60));
    c.fill(ellipse(300, 238, 13, 15), rgb(90, 70, 56));
    c.fill(box(280, 300, 360, 310), rgb(90, 62, 40));
    lantern(c, 200, 90, 0.9f, hue::lamp);
    lantern(c, 330, 80, 0.8f, hue::lamp);
    c.fill(box(0, 310, W, H), rgb(36, 26, 18));
    c.vignette(0.55f);
}

void weinkeller(Canvas& c) {
    c.wash(solid(rgb(30, 26, 24)));
    stone_wall(c, 0, 0, W, H, rgb(90, 84, 76), 44, 22, 51);
    c.fill(polygon({{0, 0}, {W, 0}, {W, 60}, {W / 2, 10}, {0, 60}}), rgb(20, 18, 16));
    for (int i = 0; i < 6; ++i) barrel(c, 180 + i * 62, 300, 56, 74);
    for (int i = 0; i < 5; ++i) barrel(c, 210 + i * 62, 226, 56, 70);
    crate(c, 40, 320, 60, 52);
    crate(c, 90, 320, 50, 53);
    c.fill(ellipse(60, 180, 44, 70), rgb(6, 6, 8));
    c.glow(60, 190, 80, rgb(60, 90, 110), 0.4f);
    c.fill(box(500, 40, 512, H), rgb(60, 42, 26));
    c.fill(box(540, 40, 552, H), rgb(60, 42, 26));
    for (int y = 60; y < H; y += 34) c.fill(box(500, y, 552, y + 6), rgb(70, 50, 30));
    lantern(c, 300, 70, 0.8f, hue::lamp);
    c.fill(box(0, 320, W, H), rgb(26, 22, 20));
    c.vignette(0.6f);
}

void schmugglergang(Canvas& c) {
    c.wash(solid(rgb(14, 14, 18)));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float dx = (x - W / 2) / (W / 2), dy = (y - H * 0.45f) / (H / 2);
            float t = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            c.blend(x, y, mix(rgb(30, 50, 56), rgb(70, 64, 58), t), 1);
        }
    cave_frame(c, W / 2, H * 0.45f, 120, 100, rgb(72, 66, 60), 61);
    c.fill(polygon({{150, H}, {250, 200}, {310, 200}, {410, H}}), rgb(38, 34, 30));
    for (float x : {200.f, 360.f})
        c.fill(polygon({{x, H},
                        {x + (x < 280 ? 60 : -60), 210},
                        {x + (x < 280 ? 63 : -57), 210},
                        {x + 4, H}}),
               rgb(20, 18, 16));
    lantern(c, 120, 120, 0.7f, hue::lamp);
    lantern(c, 440, 140, 0.5f, hue::lamp);
    c.glow(W / 2, H * 0.45f, 120, rgb(80, 140, 150), 0.4f);
    c.vignette(0.5f);
}

void grotte(Canvas& c) {
    c.wash(vgrad(rgb(20, 60, 66), rgb(8, 20, 24), 0, H));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < W; ++x) {
            float n = std::sin(x / 17.f + 3 * fbm(x / 60.f, y / 30.f, 3, 71));
            c.blend(x, y, hue::sea_light, 0.12f * std::max(0.f, n) * (1 - y / 200.f));
        }
    water_surface(c, 230, H, rgb(6, 30, 34), rgb(60, 160, 150), 72);
    cave_frame(c, 300, 170, 300, 200, rgb(60, 70, 70), 73);
    c.fill(polygon({{20, 300}, {180, 250}, {300, 260}, {260, 320}, {0, 340}}), rgb(40, 44, 44));
    boat(c, 170, 268, 0.8f, rgb(80, 56, 36));
    for (int i = 0; i < 3; ++i) crate(c, 300 + i * 44, 280 - i * 6, 40, 74 + i);
    lantern(c, 420, 230, 0.8f, hue::lamp_red);
    c.glow(40, 150, 200, hue::sea_light, 0.35f);
    c.vignette(0.45f);
}

void flutkammer(Canvas& c) {
    c.wash(vgrad(rgb(26, 40, 44), rgb(10, 16, 18), 0, H));
    cave_frame(c, 280, 150, 260, 160, rgb(56, 60, 60), 81);
    c.fill(box(0, 110, W, 120), rgb(200, 190, 170), 0.15f);
    Rng r(82);
    for (int i = 0; i < 90; ++i)
        c.fill(ellipse(r.range(0, W), r.range(100, 124), 3, 2), rgb(180, 176, 160), 0.6f);
    water_surface(c, 250, H, rgb(8, 26, 30), rgb(70, 140, 140), 83);
    c.fill(polygon({{340, 250}, {380, 200}, {520, 196}, {540, 250}}),
           vgrad(rgb(70, 70, 66), rgb(30, 30, 30), 196, 250));
    c.fill(ellipse(440, 190, 36, 22), rgb(70, 62, 40));
    c.fill(ellipse(420, 172, 13, 14), rgb(150, 110, 90));
    c.fill(ellipse(420, 164, 14, 8), rgb(200, 200, 196));
    c.glow(300, 60, 160, rgb(80, 150, 150), 0.35f);
    c.vignette(0.55f);
}

void kapelle(Canvas& c) {
    c.wash(solid(rgb(40, 38, 40)));
    stone_wall(c, 0, 0, W, H, rgb(112, 106, 98), 38, 20, 91);
    c.fill(polygon({{230, 260}, {230, 90}, {280, 40}, {330, 90}, {330, 260}}), rgb(20, 24, 40));
    c.fill(polygon({{240, 250}, {240, 95}, {280, 52}, {320, 95}, {320, 250}}),
           vgrad(rgb(70, 90, 150), rgb(40, 40, 90), 50, 250));
    c.fill(box(278, 52, 282, 250), rgb(30, 30, 40));
    c.fill(box(240, 150, 320, 154), rgb(30, 30, 40));
    c.glow(280, 150, 160, rgb(90, 110, 180), 0.35f);
    c.fill(box(180, 250, 380, 300), vgrad(rgb(140, 130, 110), rgb(70, 64, 56), 250, 300));
    c.fill(box(170, 244, 390, 252), rgb(200, 190, 170));
    for (int i = 0; i < 7; ++i) {
        float x = 60 + i * 16;
        c.fill(box(x, 220 - i % 3 * 6, x + 5, 250), rgb(230, 220, 190));
        c.glow(x + 2.5f, 214 - i % 3 * 6, 30, hue::lamp, 0.7f);
    }
    c.fill(box(420, 130, 520, 230, 4), rgb(60, 50, 40));
    for (int i = 0; i < 6; ++i)
        c.fill(box(432, 144 + i * 14, 508 - (i * 7) % 30, 148 + i * 14), rgb(180, 160, 120), 0.7f);
    c.fill(box(279, 0, 281, 30), rgb(40, 30, 20));
    boat(c, 280, 46, 0.35f, rgb(110, 70, 40));
    c.fill(box(0, 300, W, H), vgrad(rgb(60, 56, 52), rgb(30, 28, 26), 300, H));
    c.vignette(0.5f);
}

void glockenturm(Canvas& c) {
    night_sky(c, 210, 101);
    moon(c, 380, 70, 14);
    clouds(c, 0, 130, rgb(60, 66, 84), 0.45f, 102);
    sea(c, 210, 103);
    ridge(c, 220, 60, 0.01f, rgb(40, 46, 38), rgb(20, 24, 20), 104, 0, 300);
    lighthouse(c, 110, 180, 70, false);
    for (int i = 0; i < 5; ++i) house(c, 300 + i * 45, 250, 36, 20, rgb(80, 74, 64), true, 105 + i);
    fog(c, 150, 260, 0.4f, 110);
    stone_wall(c, 0, 0, 40, H, rgb(110, 104, 96), 40, 20, 111);
    stone_wall(c, 520, 0, W, H, rgb(110, 104, 96), 40, 20, 112);
    stone_wall(c, 0, 290, W, H, rgb(110, 104, 96), 40, 20, 113);
    c.fill(polygon({{40, 0}, {W - 40, 0}, {W - 40, 40}, {W / 2, 20}, {40, 40}}), rgb(30, 28, 26));
    c.fill(polygon({{230, 0}, {330, 0}, {350, 70}, {210, 70}}),
           vgrad(hue::brass, rgb(70, 50, 20), 0, 70));
    c.vignette(0.45f);
}

void krypta(Canvas& c) {
    c.wash(solid(rgb(24, 22, 24)));
    stone_wall(c, 0, 0, W, H, rgb(80, 78, 76), 50, 26, 121);
    for (float x : {60.f, 500.f})
        c.fill(box(x - 20, 0, x + 20, H), vgrad(rgb(96, 92, 88), rgb(40, 38, 36), 0, H));
    c.fill(polygon({{80, 0}, {280, 80}, {480, 0}}), rgb(14, 12, 14));
    c.fill(box(150, 220, 420, 300, 4), vgrad(rgb(140, 134, 124), rgb(70, 66, 60), 220, 300));
    c.fill(polygon({{140, 220}, {430, 220}, {400, 190}, {170, 190}}), rgb(160, 152, 140));
    for (int i = 0; i < 4; ++i)
        c.fill(box(200, 232 + i * 14, 370 - i * 20, 236 + i * 14), rgb(50, 46, 42), 0.8f);
    c.fill(box(278, 196, 282, 214), rgb(60, 56, 50));
    c.fill(box(270, 202, 290, 206), rgb(60, 56, 50));
    lantern(c, 460, 160, 0.6f, hue::lamp);
    c.fill(box(0, 300, W, H), rgb(30, 28, 28));
    c.vignette(0.65f);
}

void klippenpfad(Canvas& c) {
    night_sky(c, 170, 131);
    clouds(c, 0, 140, rgb(66, 70, 88), 0.55f, 132);
    moon(c, 470, 50, 15);
    sea(c, 170, 133);
    ridge(c, 140, 90, 0.008f, rgb(44, 52, 40), rgb(22, 26, 20), 134, 0, 260);
    lighthouse(c, 150, 110, 110, false);
    ridge(c, 230, 50, 0.01f, rgb(64, 74, 50), rgb(28, 32, 24), 135);
    c.texture(box(0, 200, W, H), 0.35f, 3, 136);
    c.fill(
        polygon({{280, H}, {330, 250}, {300, 220}, {250, 200}, {270, 220}, {300, 250}, {230, H}}),
        rgb(110, 100, 80), 0.7f);
    Rng r(137);
    for (int i = 0; i < 7; ++i) {
        float x = r.range(330, 540), y = r.range(250, 320);
        c.fill(ellipse(x, y, 14, 9), rgb(190, 186, 170));
        c.fill(ellipse(x + 13, y - 4, 5, 4), rgb(40, 36, 34));
    }
    c.fill(ellipse(420, 240, 10, 24), rgb(60, 50, 40));
    c.fill(ellipse(420, 210, 8, 8), rgb(160, 120, 96));
    c.fill(box(432, 190, 434, 262), rgb(50, 40, 30));
    c.vignette(0.5f);
}

void leuchtturm(Canvas& c) {
    c.wash(vgrad(rgb(60, 58, 56), rgb(24, 22, 22), 0, H));
    stone_wall(c, 0, 0, W, H, rgb(150, 146, 136), 48, 24, 141);
    c.fill(box(0, 0, W, H), vgrad(rgb(0, 0, 0), rgb(0, 0, 0), 0, H), 0.35f);
    for (int i = 0; i < 9; ++i) {
        float y = 40 + i * 26, x = 300 + 160 * std::sin(i * 0.8f);
        c.fill(polygon({{300, y + 30}, {x, y}, {x + 20, y + 8}, {300, y + 40}}),
               vgrad(rgb(100, 80, 60), rgb(50, 40, 30), y, y + 40));
    }
    c.fill(box(294, 0, 306, 300), rgb(60, 56, 52));
    c.fill(box(40, 60, 150, 300, 6), rgb(20, 16, 14));
    c.fill(box(40, 60, 150, 300, 6), vgrad(rgb(60, 70, 90), rgb(20, 24, 30), 60, 300), 0.5f);
    c.fill(box(0, 290, W, H), vgrad(rgb(80, 70, 60), rgb(40, 34, 30), 290, H));
    for (int i = 0; i < 4; ++i) barrel(c, 380 + i * 30.f, 330 - (i % 2) * 6.f, 24, 30);
    c.fill(polygon({{180, 320}, {270, 310}, {280, 336}, {170, 338}}), rgb(20, 16, 12));
    c.glow(225, 322, 60, rgb(255, 150, 60), 0.3f);
    c.vignette(0.55f);
}

void laterne(Canvas& c) {
    night_sky(c, 220, 151);
    clouds(c, 30, 180, rgb(60, 66, 84), 0.5f, 152);
    sea(c, 220, 153);
    c.glow(420, 212, 20, rgb(255, 210, 140), 0.9f);
    for (float x : {0.f, 180.f, 370.f, 550.f}) c.fill(box(x, 0, x + 12, H), rgb(30, 30, 34));
    c.fill(box(0, 0, W, 24), rgb(30, 30, 34));
    c.fill(box(0, 250, W, 262), rgb(30, 30, 34));
    c.fill(ellipse(280, 180, 90, 110), vgrad(rgb(190, 210, 220), rgb(90, 110, 120), 70, 290), 0.5f);
    for (int i = -3; i <= 3; ++i)
        c.fill(box(190, 180 + i * 28.f - 2, 370, 180 + i * 28.f + 2), rgb(220, 236, 240), 0.35f);
    c.fill(box(250, 250, 310, 330), vgrad(hue::brass, rgb(60, 44, 20), 250, 330));
    c.fill(box(0, 262, W, H), vgrad(rgb(60, 54, 48), rgb(30, 26, 24), 262, H));
    barrel(c, 80, 330, 26, 36);
    c.fill(polygon({{120, 330}, {150, 316}, {170, 330}}), rgb(70, 60, 50));
    c.vignette(0.4f);
}

void felsentreppe(Canvas& c) {
    c.wash(vgrad(rgb(40, 38, 40), rgb(12, 12, 14), 0, H));
    cave_frame(c, 280, 170, 220, 200, rgb(66, 62, 60), 161);
    for (int i = 0; i < 9; ++i) {
        float y = 60 + i * 30, w = 60 + i * 16;
        c.fill(box(280 - w, y, 280 + w, y + 30),
               vgrad(rgb(110, 104, 96), rgb(46, 42, 40), y, y + 30));
        c.fill(box(280 - w, y, 280 + w, y + 4), rgb(140, 134, 124));
    }
    c.texture(box(100, 60, 460, H), 0.3f, 4, 162);
    c.fill(ellipse(318, 212, 7, 5), rgb(170, 140, 70));
    c.fill(ellipse(318, 212, 5, 3), rgb(140, 170, 180));
    c.fill(ellipse(336, 213, 7, 5), rgb(170, 140, 70));
    c.fill(ellipse(336, 213, 5, 3), rgb(60, 70, 80));
    c.glow(280, 20, 200, rgb(255, 180, 100), 0.3f);
    c.glow(280, 340, 160, hue::sea_light, 0.3f);
    c.vignette(0.5f);
}

}  // namespace

const std::vector<std::pair<std::string, Painter>>& place_painters() {
    static const std::vector<std::pair<std::string, Painter>> all = {
        {"anleger", anleger},
        {"hafen", hafen},
        {"strand", strand},
        {"marktplatz", marktplatz},
        {"ankerkrug", ankerkrug},
        {"weinkeller", weinkeller},
        {"schmugglergang", schmugglergang},
        {"grotte", grotte},
        {"flutkammer", flutkammer},
        {"kapelle", kapelle},
        {"glockenturm", glockenturm},
        {"krypta", krypta},
        {"klippenpfad", klippenpfad},
        {"leuchtturm", leuchtturm},
        {"laterne", laterne},
        {"felsentreppe", felsentreppe}};
    return all;
}
