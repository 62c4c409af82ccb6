// What the records and history keep of a league's season: staff records (titles, promotions, relegations,
// final positions), the club records' league entries and the clubs' season history. Installed by the shell
// once those records exist. Default: no records are kept, so every call does nothing and an offer changes
// nothing.
#pragma once

#include <cstdint>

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
    // The transfer market's fees. Whether the fee would be a record purchase for the buyer (strict: also
    // beside the buyer's standing); default no record.
    virtual bool is_record_fee(const CLUB& /*buyer*/, std::int32_t /*fee*/, int /*strict*/) const { return false; }
    // A completed transfer of the player (before his contract moves: his current club sells) to the buyer.
    virtual void add_transfer_fee(const STAFF& /*player*/, const CLUB& /*buyer*/, std::int32_t /*fee*/,
                                  int /*part_exchange*/) const {}
    // Every fee or instalment paid between two clubs, for their season totals.
    virtual void add_transfer_totals(std::int32_t /*fee*/, const CLUB* /*paying*/, const CLUB* /*receiving*/) const {}
};

class COMP_TEXT;

// The club records as the club screens show them: the scope and kind names, a record's value text and the
// table of every season. Default: no records are kept, so every name and text is refused (0, "-" in the
// text) and the table is empty.
class CLUB_RECORD_TEXT_SERVICES {
public:
    virtual ~CLUB_RECORD_TEXT_SERVICES() = default;
    // Scope 1 "Modern Day", 2 "This Season".
    virtual int get_scope_name(int /*scope*/, char* out, int length) const
    {
        if (out && length > 0) out[0] = '\0';
        return 0;
    }
    // Kinds 1 to 32.
    virtual int get_record_name(int /*kind*/, char* out, int length) const
    {
        if (out && length > 0) out[0] = '\0';
        return 0;
    }
    virtual int get_club_record_text(const CLUB&, int /*scope*/, int /*kind*/, COMP_TEXT&) const { return 0; }
    // The club's seasons, newest first after the modern day and this season: at most `most` season years
    // (0 the modern day) with each season's text of the kind; the count written.
    virtual int get_record_table_texts(const CLUB&, int /*kind*/, int /*most*/, std::int16_t* /*seasons*/,
                                       COMP_TEXT* /*texts*/) const
    {
        return 0;
    }
};
