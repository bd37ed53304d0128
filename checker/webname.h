#ifndef ABENTEUER_CHECK_WEBNAME_H
#define ABENTEUER_CHECK_WEBNAME_H

// A picture's name on the world's website: the page asks for it by an
// address that carries every byte of the name, escaped where needed, and
// the release tool stores it under that name. A control character is the
// one thing no address and no server carries faithfully.

#include <string>

// Why the name cannot travel in a web address, with the fix; empty when it
// can.
std::string web_name_problem(const std::string& name);

#endif
