#ifndef ABENTEUER_CHECK_MAP_H
#define ABENTEUER_CHECK_MAP_H

#include <string>

// The world of dir as a Graphviz graph: a node per location with the people
// found there, the start drawn with a double border, an edge per exit labelled
// n, o, s, w, hoch or runter, and exits to a name without a record in red.
// Ways a story line opens, closes or turns elsewhere are dashed and carry
// their condition; a place that ends the story is drawn green with "Ende".
// The names stay Latin-1, as the graph declares.
std::string world_map(const std::string& dir);

#endif
