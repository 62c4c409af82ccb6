// The texts a human manager reads when a transfer check refuses: the reason codes' messages on the four
// screens, and the breach of a match's squad rule.
#pragma once

#include <cstdint>
#include <string>

struct CLUB;
struct STAFF;
struct SQUAD_RULE;

// The screen a refusal is shown on.
enum REFUSAL_SCREEN { refusal_buy, refusal_sign, refusal_loan, refusal_trial };

// The message for a reason code about the person (and the club asking, or null); empty for a code whose
// text the nation rules write themselves.
std::string describe_refusal(int code, const STAFF& person, const CLUB* club, REFUSAL_SCREEN screen);
std::string describe_selection_breach(const SQUAD_RULE& rule);
std::string person_name(const STAFF& person);
