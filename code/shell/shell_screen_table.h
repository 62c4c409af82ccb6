// The table of screen openers that the shell installs (code/services/shell_screens.h), with the entries of
// the shell's own screens filled in: Manager Status, adding a manager, the game settings, the hall of fame,
// "Disk Full" and "No Memory". The entries of other subsystems' screens stay empty until they exist.
#pragma once

struct SHELL_SCREEN_OPENERS;

const SHELL_SCREEN_OPENERS& shell_screen_table();
