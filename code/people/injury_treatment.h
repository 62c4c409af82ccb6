// Medical treatment of a recurring injury or two weeks' leave, as the profile screen's dialog offers it.
#pragma once

#include <cstdint>

struct STAFF;

// The charge of a treatment in base money (faith healer 7,500, physiotherapy 22,500, surgery 75,000; the
// radiotherapy and the holiday cost nothing).
int treatment_charge(int type);
// The treatment offered for the person: 81 with `leave`, else by his recurring injury type (the faith
// healer when he has none).
int choose_treatment(const STAFF* person, bool leave);
// The confirmed treatment: the club pays (not for the holiday) and the treatment replaces a current injury,
// carrying its remaining days; the slot, or -1 without a person or club.
std::int32_t give_treatment(const STAFF* person, int type);
