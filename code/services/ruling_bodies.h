// What the ruling bodies (the disciplinary bodies of the competitions) offer. Installed by the shell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Default: no ruling body exists, so a new season has nothing to start.
class RULING_BODY_SERVICES {
public:
    virtual ~RULING_BODY_SERVICES() = default;
    // Starts the new season of the ruling body at an index of the discipline table (255 never comes here).
    virtual void new_season(std::uint8_t /*ruling_body*/) const {}
};

struct STAFF;
struct FIXTURE;
struct PLAYED_MATCH;

// What the discipline manager asks of the 43 ruling bodies, each named by its index in the discipline
// table. Defaults: no ruling-body module exists, so no body is made, no body keeps a record of anybody
// (no ban is found, registered or keeps anybody out) and no competition names a body.
class RULING_BODY_CALLS {
public:
    virtual ~RULING_BODY_CALLS() = default;
    // Makes the body at `index` with the slot kind, nation and continent of the discipline table, taking its
    // saved block (int32 record count, 14-byte records, int16 item count, 112-byte items) when one is given.
    // False when the module makes no such body: the discipline manager then keeps the block as it was read.
    virtual bool create_body(int /*index*/, const std::uint8_t* /*block*/, std::size_t /*size*/) const { return false; }
    // Appends the body's block; false when the module has no such body.
    virtual bool write_block(int /*index*/, std::vector<std::uint8_t>& /*out*/) const { return false; }
    // Drops every body of the module.
    virtual void destroy_bodies() const {}
    // The ban index held by the body's record of the person (-1 none), without making a record.
    virtual std::int16_t get_ban_index(int /*index*/, std::int32_t /*person*/) const { return -1; }
    // The record (made when needed) holds the ban; a ban it held before is added in and removed.
    virtual void register_ban(int /*index*/, std::int32_t /*person*/, std::int16_t /*ban*/) const {}
    virtual void unregister_ban(int /*index*/, std::int32_t /*person*/) const {}
    // Whether the body keeps him out (global-only: only bans with the global bit count).
    virtual bool is_banned(int /*index*/, const STAFF&, bool /*global_only*/, int /*matches_ahead*/, const FIXTURE*) const
    {
        return false;
    }
    virtual bool check_one_card_from_ban(int /*index*/, std::int32_t /*person*/, std::int32_t /*comp*/) const { return false; }
    // His ban or near-ban at the body as text; 0 and no text when there is nothing to say.
    virtual int get_status_text(int /*index*/, const STAFF&, char* /*text*/, int /*length*/) const { return 0; }
    // The body's dated items due by the date are applied.
    virtual void process_pending(int /*index*/, std::int16_t /*day*/, std::uint16_t /*year*/) const {}
    virtual void remove_pending_items(int /*index*/, std::int32_t /*person*/) const {}
    // The body index of a competition (-1 none).
    virtual int get_comp_body(std::int32_t /*comp*/) const { return -1; }
    // Releases the body's record of the person (its person id becomes -1).
    virtual void release_record(int /*index*/, std::int32_t /*person*/) const {}
    // Makes the body's record of the person when he has none.
    virtual void create_record(int /*index*/, std::int32_t /*person*/) const {}
    // A played match before the body: with `serve` the squads serve their bans; each flagged side's lines are
    // judged.
    virtual void process_match(int /*index*/, const FIXTURE&, const PLAYED_MATCH&, bool /*home*/, bool /*away*/, bool /*serve*/) const {}
    // The body's name (form 4, 5 or 6); empty when unknown.
    virtual void get_name(int /*index*/, char* text, int length, int /*form*/) const
    {
        if (text && length > 0) text[0] = '\0';
    }
};

// The continental seedings' daily update. Default: no seeding object, nothing happens.
class SEEDING_DAY_CALLS {
public:
    virtual ~SEEDING_DAY_CALLS() = default;
    virtual void uefa_seeding_update(int /*flag*/) const {}
};
