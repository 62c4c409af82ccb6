// The cups that start their next season themselves (their seasons run across the nation's season change).
#pragma once

#include <cstdint>

class COMP;
struct DATE;

// Whether the cup is to start its next season today: on the second daily call, once it is complete, on or
// after the day of the year (day of the month, month 0-11) and only in a later year than its season year, so
// a final moved past the day still rolls the cup, and the cup rolls once a year.
bool restart_due(COMP& cup, const DATE& today, int evening, int day_of_month, int month);
