/*
 * Checks the player type's starting values, naming and setters through its getters. Each test
 * builds a player and compares all seven getters at once through expect_player, so a row lists
 * name, level, gold, hp, hpmax, ap and vp. A player made without a name is called "Spieler", and
 * every new player starts at level 1 with 2000 gold, 100 of 100 hp and zero ap and vp.
 */
#include <gtest/gtest.h>

#include "creatures.h"

namespace {

// One row of expected getter results, in the order expect_player compares them.
struct Expected {
    const char* name;
    int lvl, gold, hp, hpmax, ap, vp;
};

void expect_player(player& p, const Expected& e) {
    EXPECT_EQ(p.getname(), e.name);
    EXPECT_EQ(p.getlvl(), e.lvl);
    EXPECT_EQ(p.getgold(), e.gold);
    EXPECT_EQ(p.gethp(), e.hp);
    EXPECT_EQ(p.gethpmax(), e.hpmax);
    EXPECT_EQ(p.getap(), e.ap);
    EXPECT_EQ(p.getvp(), e.vp);
}

TEST(Player, StartsWithTheGivenNameAndTheStartingValues) {
    player named(std::string("Gerda"));
    expect_player(named, {"Gerda", 1, 2000, 100, 100, 0, 0});
}

TEST(Player, WithoutANameIsCalledSpieler) {
    player unnamed;
    expect_player(unnamed, {"Spieler", 1, 2000, 100, 100, 0, 0});
}

TEST(Player, AnEmptyNameStaysEmpty) {
    player empty{std::string()};
    expect_player(empty, {"", 1, 2000, 100, 100, 0, 0});
}

// Name bytes above 127 must come back unchanged, with no conversion of the text.
TEST(Player, KeepsLatin1BytesOfTheName) {
    player p(std::string("J\xfcrgen \xdf"));
    EXPECT_EQ(p.getname(), "J\xfcrgen \xdf");
}

// Hp 150 above hpmax 7, and negative gold, level and vp, all come back as set, so no setter clamps
// or rejects a value.
TEST(Player, SettersStoreAnyValueUnchecked) {
    player p;
    p.sethp(150);
    p.setgold(-5);
    p.setlvl(-3);
    p.sethpmax(7);
    p.setap(42);
    p.setvp(-42);
    p.setname("Neu");
    expect_player(p, {"Neu", -3, -5, 150, 7, 42, -42});
}

TEST(Player, ChangingTheReturnedNameLeavesTheNameAlone) {
    player p(std::string("Otto"));
    std::string copy = p.getname();
    copy[0] = 'X';
    EXPECT_EQ(p.getname(), "Otto");
}

}  // namespace
