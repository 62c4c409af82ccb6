// The national squads' rules as the unattended runs' checker weighs them.
#pragma once

#include <string>
#include <vector>

#include "code/comp/national/national_fielded.h"

class NATIONAL_TEAMS;

// Each squad member linked to his side with one squad bit and a playing national job, eligible for it, in no
// other side's squad, each squad within its most players; every international fielded players of the sides'
// squads (since `seen`, which is brought up to date).
void check_national_squads(const NATIONAL_TEAMS& teams, NATIONAL_FIELDED& seen, std::vector<std::string>& found);
