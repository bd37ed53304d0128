/*
 * Constructors and accessors for the creature classes. fighter's constructor gives hp, hpmax, ap,
 * vp and lvl no value, so a fighter needs its setters run before its getters; player's constructor
 * sets them all.
 */
#include "creatures.h"

#include <utility>

wesen::wesen() : picture(nullptr) {}
wesen::~wesen() {}
std::string wesen::getname() { return name; }
void wesen::setname(std::string newname) { name = std::move(newname); }

// The derived class gives the fighting values their start (player does).
fighter::fighter() {}
int fighter::getlvl() { return lvl; }
void fighter::setlvl(int value) { lvl = value; }
int fighter::getvp() { return vp; }
void fighter::setvp(int value) { vp = value; }
int fighter::getap() { return ap; }
void fighter::setap(int value) { ap = value; }
int fighter::gethp() { return hp; }
void fighter::sethp(int value) { hp = value; }
int fighter::gethpmax() { return hpmax; }
void fighter::sethpmax(int value) { hpmax = value; }

// hp is set from hpmax, so a new player starts at 100 of 100, with 2000 gold at level 1.
player::player(std::string playername) {
    name = std::move(playername);
    gold = 2000;
    hpmax = 100;
    hp = hpmax;
    ap = 0;
    vp = 0;
    lvl = 1;
}

// Delegates, so a player made without a name is "Spieler" with the same starting values.
player::player() : player("Spieler") {}

int player::getgold() { return gold; }
void player::setgold(int value) { gold = value; }
