// The constructors of the national cup classes, one per source stem, for the class-stem table: each builds
// the cup for the season year and its competition record (restored from its state file when there is one).
#pragma once

#include <cstdint>
#include <memory>

class COMP;
struct CLUB_COMP;

// The group-stage cups.
std::unique_ptr<COMP> construct_wel_lge_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_wel_prm_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_nir_lge_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_ita_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_ita_c_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_ire_lge_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_ire_super_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_hol_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_bra_champ_cup(std::int16_t year, CLUB_COMP* record);

// The cups of the second share of nations.
std::unique_ptr<COMP> construct_kor_league_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_gre_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_usa_mls_all_stars(std::int16_t year, CLUB_COMP* record);

struct CLUB;
// The third-level group leagues' call at the end of their regular seasons: the champion takes the first empty
// place of the third-level super cup. 1 when entered (or already in), 0 when there is no cup or no free place.
int enter_c1_super_champion(const CLUB* champion);
