// The Croatian divisions: the first division above two parallel second divisions of equal rank, each of 16
// clubs meeting twice from July to May. The three share their settings, calendar and the deciders that clubs
// level on points at the season's end play (a two-legged tie per pair, the winner placed above); the first
// division runs the season change of all three, with the exchange with the third level and the second
// divisions' re-split by the map.
#pragma once

// The clubs of both second divisions (database order, at most 32) by the first map coordinate of their
// ground's city, smallest first (those without a ground or city last): the first 16 to cro_a2a, the others to
// cro_a2b. A club that changes division and has a human manager is told (news 19).
void split_croatian_second_divisions();
