// The rules a running job market keeps, for the unattended run's checker: one line for each broken one.
#pragma once

#include <string>
#include <vector>

class MANAGER_MANAGER;

// Every managed side's board confidence and target lie within 0..10000 and its two further values within
// 1..10000; every managed club of a played league has a target position; no club's departure is queued
// twice; a vacancy of a club that has a manager is gone once its appointment date has passed; and on a
// month's last day every club of a played league (a B club of a parent aside) has a manager or exactly one
// open vacancy.
void check_job_market(const MANAGER_MANAGER& boards, std::vector<std::string>& found);
