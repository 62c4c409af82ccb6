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

// The physio flag: bit 0 of the byte at offset 13 of the person's runtime record (`value`), set by a physio
// report that finds a recurring injury and cleared when a treatment is confirmed or the record is reset.
// While it is set the profile offers "Send for Rehabilitation".
inline constexpr std::uint8_t physio_flag_bit = 0x01;
bool has_physio_flag(std::int32_t person);
void set_physio_flag(std::int32_t person, bool on);
