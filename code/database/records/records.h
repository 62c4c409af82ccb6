// Every database record.
#pragma once

#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/people_records.h"
#include "code/database/records/place_records.h"
