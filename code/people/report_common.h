// What the physios' and the coaches' reports share: who is famous, the age limit of a natural position, the
// contact class and the writing of paragraphs with their grammar slots.
#pragma once

#include <cstddef>
#include <initializer_list>

struct PLAYER;
struct STAFF;

namespace reports {

// Current ability above 160, or potential above 160 with ability above 100: known to every physio and coach.
bool is_famous(const PLAYER& player);
// 33 a natural goalkeeper, 31 a natural defender or defensive midfielder, 29 a natural midfielder or attacking
// midfielder, otherwise 28.
int natural_age_limit(const PLAYER& player);
// 1 at the club over 1000 days and settled (byte 89 of 11 or more); 2 while his days at the club are below
// 195 - 5 x adaptability; otherwise 4.
int contact_class(const STAFF& player);

struct PARAGRAPH {
    char text[1024] = {};
};
// Writes the format: the grammar attributes in the order of its slots ('{' and '['; missing ones unknown),
// then the strings.
void write(PARAGRAPH& out, const char* format, std::initializer_list<int> grammar, const char* a = "",
           const char* b = "", const char* c = "", const char* d = "");
// The same with the grammar attributes of the slots in an array of `count`.
void write_slots(PARAGRAPH& out, const char* format, const int* grammar, int count, const char* a = "",
                 const char* b = "", const char* c = "", const char* d = "", const char* e = "");
// The non-empty paragraphs joined by blank lines.
void join(char* out, std::size_t size, std::initializer_list<const char*> paragraphs);

}  // namespace reports
