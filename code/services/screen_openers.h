// The screens of other subsystems that the game shell opens for a human manager's turn. Each subsystem's
// screens install their opener when they exist. Defaults: the screen does not exist, so nothing opens.
#pragma once

struct STAFF;

class TURN_SCREEN_OPENERS {
public:
    virtual ~TURN_SCREEN_OPENERS() = default;
    // The manager's news screen (flag 0 all news, 1 the news that stopped the game).
    virtual void open_news_screen(STAFF& /*manager*/, int /*flag*/) const {}
    // The manager's own club screen.
    virtual void open_manager_club_screen(STAFF& /*manager*/) const {}
    // The "Job Information" screen for the current player slot.
    virtual void open_job_information_screen() const {}
    // The Manager Status screen.
    virtual void create_manager_status_screen() const {}
};
