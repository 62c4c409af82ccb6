// The screens the game shell itself opens for a human turn (the Manager Status screen), installed as the
// turn's screen openers.
#pragma once

#include "code/services/screen_openers.h"

class SHELL_TURN_SCREENS : public TURN_SCREEN_OPENERS {
public:
    // Opens Manager Status for the current player slot, only when a person can answer it.
    void create_manager_status_screen() const override;
    // Opens the manager's news screen (flag 1: the news that stopped the game), only when a person can read it.
    void open_news_screen(STAFF& manager, int flag) const override;
    // Opens the manager's club screen, only when a person can read it.
    void open_manager_club_screen(STAFF& manager) const override;
    // Opens Job Information for the current player slot, only when a person can read it.
    void open_job_information_screen() const override;
};

// Whether a screen that waits for a person can be answered: a game was started (not a bare test of the
// day road), and either this PC is attended (the run is not unattended (-days) and input can still arrive: a
// scripted headless run whose script is used up has nobody left at the screen) or the screen is for a
// joined PC (the manager's player slot, or the current one without a manager, belongs to another PC), where
// somebody answers it even while this hosting PC runs unattended.
bool turn_has_a_person(const STAFF* manager = nullptr);

// The main loop's control check: while managers are left not playing, every PC with managers (or this PC
// when none has any) gets Manager Status and the screens run. Only while a person can answer.
void run_control_check();
