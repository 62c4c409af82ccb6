// Faults of a network peer seen by the hosting PC (a damaged or forged message, a frame too long, a PC that
// reads nothing). Each goes to the debug text and to standard error as "[Network] text", and is shown as a
// notice that waits for nobody, so that one misbehaving PC never holds up the game for the others. The
// caller drops the peer.
#pragma once

void report_network_fault(const char* format, ...) __attribute__((format(printf, 1, 2)));

// How a fault is shown: the display installs its notice line with the message box; tests record them.
using NETWORK_NOTICE = void (*)(const char* text);
void set_network_notice(NETWORK_NOTICE notice);
NETWORK_NOTICE get_network_notice();
