#ifndef ABENTEUER_GAME_H
#define ABENTEUER_GAME_H

// Sets up the library, the 800x600 32-bit screen and the devices, or ends
// the program with status -1.
void init();
void deinit();
// Ends the program with a message and status -1 when memory runs out.
[[noreturn]] void fail_out_of_memory();
// Runs one game from the intro until Escape is held between two commands.
void game();
void options();

#endif
