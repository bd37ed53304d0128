#ifndef ABENTEUER_MENU_H
#define ABENTEUER_MENU_H

void showsplash();
void menu();

#endif
