// Squad numbers (1-50, one per player and club, kept in his contract; negative while a computer club holds
// them) and the three yearly phases of the continental squad registration. squad_manager.dat keeps the year
// of the last first phase.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class ZIP_ARCHIVE;

class COMP;
class COMP_TEXT;
struct CLUB;
struct CLUB_COMP;
struct NEWS_ITEM;
struct STAFF;

inline constexpr int squad_number_limit = 50;
// The registration byte of a person: 1 proposed, 2 registered, 4 marked for replacement; 0x08 and 0x10 keep
// him out of the registration.
inline constexpr std::uint8_t registration_proposed = 1;
inline constexpr std::uint8_t registration_made = 2;
inline constexpr std::uint8_t registration_replaced = 4;
inline constexpr std::uint8_t registration_barred = 0x08;
inline constexpr std::uint8_t registration_blocked = 0x10;

class SQUAD_MANAGER {
public:
    // registration_year 0; with an archive, squad_manager.dat is read from it.
    explicit SQUAD_MANAGER(ZIP_ARCHIVE* archive = nullptr);

    int load_from_disk(ZIP_ARCHIVE& archive);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    std::vector<std::uint8_t> to_bytes() const;
    int from_bytes(std::span<const std::uint8_t> bytes);

    void assign_initial_squad_numbers();
    void assign_comp_squad_numbers(COMP& comp, int force, int all_clubs);
    void assign_club_squad_numbers(CLUB* club, int force);
    static std::int8_t assign_squad_number(CLUB* club, STAFF* person);
    static std::int8_t get_squad_number(const STAFF* person, const CLUB* club);
    static void set_squad_number(const STAFF* person, const CLUB* club, std::int8_t number);
    // Whether the person can hold a number at the club: a real person playing under his contract with it (or
    // its B team or parent), or on loan to it.
    static bool can_hold_squad_number(const STAFF* person, const CLUB* club);

    void start_registration_phase(int phase);

    std::int32_t registration_year = 0;
};

int uses_squad_numbers(const CLUB* club, const CLUB_COMP* comp);
void send_squad_numbers_news(const CLUB* club);
int write_squad_numbers_news_text(const NEWS_ITEM& item, int body, COMP_TEXT& text);

// Registers the club's players for the phase (1-3); the registered count.
std::int8_t register_european_squad(CLUB* club, int phase, int proposal);
void send_registration_news(const CLUB* club, std::int32_t comp, int phase);
int write_registration_news_text(const NEWS_ITEM& item, int body, COMP_TEXT& text);

extern SQUAD_MANAGER* squad_manager;
SQUAD_MANAGER* create_squad_manager(ZIP_ARCHIVE* archive = nullptr);
void destroy_squad_manager();

// The side effect of news 24 and 25 as they are stored for a human manager: the club's numbers are given
// (field 1 becomes 1), or its squad registered for the item's phase (field 3 becomes 1, field 6 -1).
void run_squad_news_side_effect(NEWS_ITEM& item);
