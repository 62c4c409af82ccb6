// What the player code of the database asks of tactics, training, the transfer market, the match engine,
// injuries, player statistics and the season calendar. Each of those subsystems installs its object when it
// starts; an object not installed counts as absent, and every caller here copes with that. Tests install
// stand-ins.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;

class TACTICS_SERVICES {
public:
    virtual ~TACTICS_SERVICES() = default;
    // The person's slot 0 to 19 on the club's team sheet (selector 0: the first team), 0xFF when absent.
    virtual std::uint8_t get_team_sheet_slot(const CLUB& club, const STAFF& person, int selector) const = 0;
    // The 16-bit position code of a slot 0 to 10 of the formation the club plays (flag 0: the general
    // position).
    virtual std::uint16_t get_formation_position(const CLUB& club, int selector, int slot, int flag) const = 0;
};

class TRAINING_SERVICES {
public:
    virtual ~TRAINING_SERVICES() = default;
    // Flag 0 takes the player's training effects off his attribute bytes and remembers them; flag 1 puts
    // the remembered effects back.
    virtual void swap_training_effects(STAFF& person, int flag) const = 0;
};

class TRANSFER_SERVICES {
public:
    virtual ~TRANSFER_SERVICES() = default;
    // Whether one of the player's transfer offers has been agreed and waits for the move date.
    virtual bool is_transfer_arranged(const STAFF& person) const = 0;
};

class MATCH_SERVICES {
public:
    virtual ~MATCH_SERVICES() = default;
    // The person's rating at a position code (position and side bits).
    virtual int get_player_position_rating(const STAFF& person, std::uint16_t position, int flags, int a, int b,
                                           int c) const = 0;
};
inline constexpr int rating_ignores_condition = 0x800;

class INJURY_SERVICES {
public:
    virtual ~INJURY_SERVICES() = default;
    virtual int get_jadedness(const STAFF& person) const = 0;
    // 2 while the person is injured.
    virtual int get_injury_status(const STAFF& person) const = 0;
};

class SEASON_SERVICES {
public:
    virtual ~SEASON_SERVICES() = default;
    // The average match rating over every player the statistics keep (6.8 when they keep none).
    virtual double average_player_rating() const = 0;
    // Asks for the season dates of the club's nation; 1.
    virtual int get_club_season_dates(const CLUB& club) const = 0;
};

struct PLAY_SERVICES {
    const TACTICS_SERVICES* tactics = nullptr;
    const TRAINING_SERVICES* training = nullptr;
    const TRANSFER_SERVICES* transfers = nullptr;
    const MATCH_SERVICES* match = nullptr;
    const INJURY_SERVICES* injuries = nullptr;
    const SEASON_SERVICES* seasons = nullptr;
};

PLAY_SERVICES& play_services();
void reset_play_services();

// 1 when the person's full name (name format 1) equals the text character for character; 0 for a null
// person or text.
int person_has_name(const STAFF* person, const char* name);
