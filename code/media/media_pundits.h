// The media outlets of the game's language: newspapers, radio stations, magazines and web sites read from the
// pundit file of the data folder, national ones by nation and local ones by city. Stories pick an outlet of a
// kind for a club and keep its id; their texts turn the id back into its name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

struct CLUB;

// The kind of an outlet: 0 website, 1 national daily, 2 local daily, 3 radio, 4 local radio, 5 magazine,
// 6 sports paper (no keyword, so never an outlet of the file), 7 national Sunday, 255 any other keyword.
using MEDIA_TYPE = std::int8_t;
inline constexpr int media_website = 0;
inline constexpr int media_national_daily = 1;
inline constexpr int media_local_daily = 2;
inline constexpr int media_radio = 3;
inline constexpr int media_local_radio = 4;
inline constexpr int media_magazine = 5;
inline constexpr int media_sports_paper = 6;
inline constexpr int media_national_sunday = 7;
inline constexpr int media_unknown = 255;

#pragma pack(push, 1)
struct MEDIA_PUNDIT {
    std::int16_t id;          // running number in the order read, shared by both lists
    char name[200];           // NUL-terminated, at most 98 characters used
    std::int8_t media_type;   // MEDIA_TYPE
    std::int32_t city;        // CITY of a local outlet, -1 for a national one
    std::int32_t nation;      // NATION of the outlet
    std::int8_t gender;       // grammatical gender of the name
};
#pragma pack(pop)
static_assert(sizeof(MEDIA_PUNDIT) == 212);

class MEDIA_PUNDIT_LIST {
public:
    // The longest field kept, and the line buffer (a line holds at most 999 characters).
    static constexpr int field_length = 98;
    static constexpr int line_size = 1000;

    // Reads the pundit file of the language (pundit.cfg in its place for English when it is missing) and,
    // with "-media" on the command line, writes both lists to media.out.
    explicit MEDIA_PUNDIT_LIST(int language);

    // Reads the next line of the file into the buffer (line_size bytes) and adds its outlet unless it cannot
    // be placed; false at the end of the file or when the first field is no number.
    bool read_pundit_line(std::FILE* reader, char* line);
    // Reads the next double-quoted field from the position into field (at least 100 bytes); a missing field
    // reads as empty. Returns where the next field is read from; never past the line's end.
    static const char* read_quoted_field(const char* at, char* field);
    // The kind a keyword names, 255 when none (exact, case-sensitive).
    static int get_media_type(const char* keyword);
    // A random outlet of the kind for the club (local kinds: any outlet of the club's city; others: of the
    // nation unless it is -1); a national daily is a Sunday paper on Sundays. -1 when none fits.
    std::int16_t pick_pundit(const CLUB* club, int media_type, std::int32_t nation) const;
    // The outlet's name and gender, or the kind's generic words and gender 0 (id -1 or unknown). The name
    // buffer holds 100 characters; a null name only clears the gender.
    void get_pundit_name(int media_type, int id, char* name, std::int8_t* gender) const;
    // The generic words of a kind.
    static const char* generic_words(int media_type);

    // Writes "Start of media pundit list", a line per local then national outlet and the end mark.
    void write_dump(std::FILE* out) const;

    std::span<const MEDIA_PUNDIT> local_outlets() const { return local_; }
    std::span<const MEDIA_PUNDIT> national_outlets() const { return national_; }
    // The file chosen for a language.
    static const char* file_name(int language);

private:
    bool read_file(const char* path);

    std::vector<MEDIA_PUNDIT> national_;
    std::vector<MEDIA_PUNDIT> local_;
    std::int16_t count_ = 0;
};

// The list of the running game, null when there is none.
MEDIA_PUNDIT_LIST* get_media_pundit_list();
// Builds the game's list for the language (replacing any), and destroys it.
MEDIA_PUNDIT_LIST* create_media_pundit_list(int language);
void destroy_media_pundit_list();
// Replaces the list for the new language, only when one exists (the database's language switch).
void rebuild_media_pundit_list(int language);
