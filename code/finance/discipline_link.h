// What the ruling bodies ask of the game's discipline manager (DISCIPLINE_CALLS): the persons' slots, the
// bans, their news and the world bans. Installed by the shell beside the discipline manager.
#pragma once

#include "code/services/discipline_calls.h"

class DISCIPLINE_LINK final : public DISCIPLINE_CALLS {
public:
    std::int32_t get_slot_value(std::int32_t person, int slot, std::uint8_t body) const override;
    void set_slot_value(std::int32_t person, int slot, std::uint8_t body, std::int32_t value) const override;
    bool suspended_entry_names(std::int32_t person, int slot, std::uint8_t body) const override;
    void set_suspended_value(std::int32_t person, int slot, std::int32_t value) const override;
    std::int16_t add_ban(std::int32_t person, const BODY_BAN_RECORD& ban) const override;
    void remove_ban(std::int16_t ban) const override;
    BODY_BAN_RECORD* get_ban(std::int16_t ban) const override;
    void serve_ban(std::int32_t person, std::uint8_t body, bool match) const override;
    void add_ban_news(std::int32_t person, const BODY_BAN_RECORD& ban, const FIXTURE* fixture) const override;
    int check_gravest_offence(const std::uint8_t* line, const FIXTURE& fixture, std::uint8_t body) const override;
    std::string get_reason_text(const BODY_BAN_RECORD& ban, std::size_t length) const override;
    void serve_national_team_bans(std::int32_t side) const override;
    RULING_BODY* get_ruling_body(int index) const override;
    bool ban_for_referee_assault(const PLAYED_MATCH_LINE& line, const FIXTURE& fixture) const override;
};
