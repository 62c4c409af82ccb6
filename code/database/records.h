// Every database record.
#pragma once

#include "code/database/club_record.h"
#include "code/database/competition_records.h"
#include "code/database/people_records.h"
#include "code/database/place_records.h"
