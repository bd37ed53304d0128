#ifndef ABENTEUER_PEOPLEFILE_H
#define ABENTEUER_PEOPLEFILE_H

// Reading the people file, apart from the conversation screen that shows it.
//
// A person's block: the header line "<name>", a word that is skipped, the
// portrait path, then the pages, each ended by "*": the person's page, the
// player's page, the person's next page, and so on, until a page that is
// exactly "\n<endnpc>".

#include <istream>
#include <string>

#include "headerindex.h"

// The line that starts a person's block.
std::string person_header(const std::string& name);

// Reads from the top of the file, whatever the last read left behind, up to
// and including the first line that is the person's header. False when the
// file has no such line.
// With an index of the file, the header is found through it.
bool find_person(std::istream& in, const std::string& name, HeaderIndex* index = nullptr);

// The portrait path after the header (the word before it is skipped). The
// white space after the path stays in the stream: it starts the first page.
// Empty when the file ends first.
std::string read_portrait_path(std::istream& in);

// Whether a page is the end of a conversation.
bool is_end_marker(const std::string& page);

enum class PageRead { pair, end };

// Reads the person's page and the player's page of the next pair. end when
// either of them is the end marker, and also when the file ends before the
// person's page is over: a file without its marker must not show pages for
// ever. A player's page cut off by the end of the file is still a page; the
// next read then ends the conversation.
PageRead read_page_pair(std::istream& in, std::string& npctext, std::string& playertext);

#endif
