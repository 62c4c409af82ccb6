/*
 * Holds the one shared set of service pointers, null at first and again after a reset, and
 * compares a person's full name with a text.
 */
#include "code/database/play_services.h"

#include <cstring>

#include "code/database/person_names.h"
#include "code/database/records.h"

PLAY_SERVICES& play_services()
{
    static PLAY_SERVICES services;
    return services;
}

void reset_play_services() { play_services() = PLAY_SERVICES{}; }

int person_has_name(const STAFF* person, const char* name)
{
    if (!person || !name) return 0;
    char buffer[128];
    if (!get_staff_name(person, buffer, static_cast<std::int16_t>(sizeof buffer), 1)) return 0;
    return std::strcmp(buffer, name) == 0 ? 1 : 0;
}
