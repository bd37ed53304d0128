// The checker on the people file: each block's header, pages and end
// marker.

#include <gtest/gtest.h>

#include "check_world.h"

namespace {

using namespace cw;

// Each case gives its name, the edits made to a fresh copy of the world, the expected kind, the
// file, the line and a phrase that the finding's message must hold.
TEST(CheckPeople, EachFaultIsFoundOnceWhereItIs) {
    // Both cases without an end marker expect the same message on the same line, whether the last
    // page ends with its marker or runs on to the end of the file, so the finding is tied to the
    // block and not to where the file stops.
    expect_each_found_once({
        {"block without an end marker",
         {people("*\n<endnpc>*\n", "*\n")},
         E,
         kPeopleFile,
         2,
         "block of \"Anna\" has no end marker"},
        {"block whose last page runs to the end of the file",
         {people("Hallo.\n*\n<endnpc>*\n", "Hallo.\n")},
         E,
         kPeopleFile,
         2,
         "block of \"Anna\" has no end marker"},
        {"end marker after a person's page",
         {people("Hallo.\n*\n",
                 "Hallo.\n*\nTsch\xfc"
                 "ss.\n*\n")},
         W,
         kPeopleFile,
         7,
         "followed directly by the end marker, so it is never shown"},
        {"<endnpc> that is no marker",
         {people("*\n<endnpc>*", "*<endnpc>*")},
         E,
         kPeopleFile,
         7,
         "\"<endnpc>\" is no end marker"},
        {"person header with blanks",
         {append(kPeopleFile, "<Bert >\nBild gfx/anna.bmp\nHm.\n*\nJa.\n*\n<endnpc>*\n")},
         E,
         kPeopleFile,
         9,
         "holds blanks"},
        {"two people with the same name",
         {append(kPeopleFile, "<Anna>\nBild gfx/anna.bmp\nNoch.\n*\nJa.\n*\n<endnpc>*\n")},
         W,
         kPeopleFile,
         9,
         "second block for \"Anna\""},
    });
}

}  // namespace
