#ifndef ABENTEUER_INTROTEXT_H
#define ABENTEUER_INTROTEXT_H

// The intro's text: fifty lines, five to a page on ten pages, and the
// question for the player's name. The file is read with the library's
// configuration reader, keys "in1" to "in50" and "nameask" without a
// section; a missing key is an empty line. No screen is needed for this.

#include <string>

const int kIntroPages = 10;
const int kIntroLinesPerPage = 5;

// Makes the Latin-1 intro file the library's configuration, read without a
// section; its bytes come back unchanged. A file that is missing or cannot
// be read reads as an empty one.
void load_intro_file(const char* path);
// The same from the file's bytes.
void load_intro_text(const std::string& bytes);

// Line k (1 to 5) of page p (1 to 10) of the loaded intro file.
std::string intro_line(int page, int k);
// The question above the name prompt.
std::string intro_name_question();

#endif
