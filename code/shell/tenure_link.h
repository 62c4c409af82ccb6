// The job market's link to the running game's contracts, team sheets and finances.
#pragma once

// Installs (or removes) the answers of MANAGER_TENURE_CALLS.
void wire_tenure_link(bool on);
