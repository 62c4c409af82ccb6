// The rules a running market keeps, for the unattended run's checker: one line for each broken one.
#pragma once

#include <string>
#include <vector>

class TRANSFER_MANAGER;

// The counts equal the used slots; counter-proposals and their offers point at each other; the groups are
// shared by their members; each person's offer and part-exchange counts agree with the offers; every offer
// due within the ring stands in the list of its day and part of the day; both pair arrays hold the same pairs.
void check_transfer_market(const TRANSFER_MANAGER& market, std::vector<std::string>& found);
