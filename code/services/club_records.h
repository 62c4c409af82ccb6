// What the records and history keep of a league's season: staff records (titles, promotions, relegations,
// final positions), the club records' league entries and the clubs' season history. Installed by the shell
// once those records exist. Default: no records are kept, so every call does nothing and an offer changes
// nothing.
#pragma once

class COMP;
struct CLUB;
struct CLUB_COMP;
struct STAFF;

class CLUB_RECORD_CALLS {
public:
    virtual ~CLUB_RECORD_CALLS() = default;
    // Makes the person the holder of the club's most league appearances and goals where he beats them.
    virtual void offer_player_club_totals(const STAFF&, const CLUB&, int /*appearances*/, int /*goals*/) const {}
    virtual void add_league_champions(const CLUB& /*club*/, const CLUB_COMP* /*league*/) const {}
    virtual void add_promotion(const CLUB& /*club*/, const CLUB_COMP* /*league*/, int /*percent*/) const {}
    virtual void add_relegation(const CLUB& /*club*/, const CLUB_COMP* /*league*/) const {}
    virtual void record_final_league_positions(COMP& /*league*/) const {}
    // The club records' entry of a league: flag 1 at the season's close, 0 every day.
    virtual void update_league_records(COMP& /*league*/, int /*season_end*/) const {}
    virtual void add_season_history(COMP& /*league*/) const {}
    // A club that qualified for a later stage or round: the stage's caption code, the round code reached and
    // the record's value.
    virtual void add_qualification(const CLUB& /*club*/, const CLUB_COMP* /*comp*/, int /*caption_code*/,
                                   int /*round_code*/, int /*value*/) const {}
    // A club knocked out of a competition in the round of the fixture's caption and round codes.
    virtual void add_knocked_out(const CLUB& /*club*/, const CLUB_COMP* /*comp*/, int /*caption_code*/,
                                 int /*round_code*/) const {}
};
