// The words of a human manager's three answers to a press story, by the story's subtype.
#include <cstdio>

#include "base/langlib.h"
#include "code/media/media.h"

namespace {

// Both ends of the range belong to the row. The support words serve answer 1 and the against words
// answer 2.
struct ANSWER_WORDS {
    int first, last;  // the subtypes of the row
    const char* support;
    const char* against;
};

// The first matching row is used. No ranges overlap at present, so their order is free; an
// overlapping row would have to stand before the one it overrides. Subtypes in the gaps, such as
// 53, get the general words about the player.
constexpr ANSWER_WORDS answer_rows[] = {
    {3, 3, "He will feature in my plans", "He is surplus to requirements"},
    {10, 10, "Deny rift", "Admit rift"},
    {33, 34, "Deny rift", "Admit rift"},
    {19, 19, "This is a temporary change", "He's a good player and will adjust to his new position in time"},
    {31, 31, "Deny rumour", "Confirm rumour"},
    {37, 37, "I have no plans to sign new players at this time", "I am looking to strengthen the squad"},
    {40, 52, "Build up praise", "Play down praise"},
    {60, 61, "Defend Team", "Criticise Team"},
    {63, 63, "We will survive", "We live in hope"},
    {64, 65, "We are challengers", "We were never challengers"},
    {66, 66, "We will be challenging", "We have no expectation anyway"},
    {67, 67, "We are building for the future", "We need to improve"},
    {68, 68, "We will be in the final reckoning", "We have no expectation anyway"},
    {82, 82, "Blame team", "Blame player"},
    {90, 90, "We are are challengers", "We have no expectation"},
    {91, 91, "We will be challengers", "We need time to gel"},
    {92, 92, "We can conquer", "We are not yet good enough"},
    {93, 93, "We are challengers", "Play down talk of winning it"},
    {98, 98, "We are challengers", "Play down talk of winning it"},
    {95, 95, "We are challengers", "Play down talk of going up"},
    {96, 96, "We will stay up", "We are still in trouble"},
    {97, 97, "We are challengers", "Deny ambition for title"},
    {99, 99, "We are challengers", "Deny ambition for title"},
    {130, 130, "His aggression is an essential part of his game", "I will be speaking to the player about his behaviour shortly"},
};

}  // namespace

// Starts from "No Comment", which stays for any answer but 1 and 2. Those two take the general
// player words unless a row covers the subtype: 64 with answer 2 gives "We were never
// challengers", 5 with answer 2 gives "Criticise Player".
void MEDIA::get_response_text(int subtype, int answer, char* buffer, int length)
{
    // A missing buffer or a length under 15 returns without writing, so the caller's buffer keeps
    // its old content.
    if (!buffer || length < 15) return;
    const char* words = "No Comment";
    if (answer == 1 || answer == 2) {
        words = answer == 1 ? "Defend Player" : "Criticise Player";
        for (const ANSWER_WORDS& row : answer_rows)
            if (subtype >= row.first && subtype <= row.last) {
                words = answer == 1 ? row.support : row.against;
                break;
            }
    }
    format_message(buffer, static_cast<std::size_t>(length), words);
}
