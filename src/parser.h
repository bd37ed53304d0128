#ifndef ABENTEUER_PARSER_H
#define ABENTEUER_PARSER_H

class location;

// Reads one command at the prompt and carries it out. Always returns 0.
int GetInput(location* loc);

#endif
