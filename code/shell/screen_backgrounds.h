// The background pictures of the screens as the game offers them (BACKGROUND_SERVICES): the table of
// pics.cfg, read at start-up, and the choice of the current screen's picture by the database object it is
// about, its related objects, or chance.
#pragma once

#include "base/display/background_table.h"
#include "code/services/backgrounds.h"

class DATABASE_TABLES;

class SCREEN_BACKGROUNDS : public BACKGROUND_SERVICES {
public:
    void setup_background_system() const override;
    void enable_background_pictures(int on) const override;
    bool background_pictures_enabled() const override { return on_; }
    void stop_background_system() const override;

    int set_nation_background(const NATION* nation, int braced, int exact_only) const override;
    int set_club_background(const CLUB* club, int braced, int exact_only) const override;
    int set_comp_background(const CLUB_COMP* comp, int braced, int exact_only) const override;
    int set_award_background(const STAFF_COMP* award, int braced, int exact_only) const override;
    int set_stadium_background(const STADIUM* stadium, int braced, int exact_only) const override;
    int set_staff_background(const STAFF* person, int braced, int exact_only) const override;
    int set_section_background(int section, int exact_only) const override;
    void set_background_picture(const char* path) const override;
    void set_default_background() const override;

    // The pickers: a picture path relative to the pictures folder, or null. With an object, its entry;
    // without, a random entry of the kind.
    const char* pick_nation_picture(const NATION* nation, int braced) const;
    const char* pick_club_picture(const CLUB* club, int braced) const;
    const char* pick_comp_picture(const CLUB_COMP* comp, int braced) const;
    const char* pick_award_picture(const STAFF_COMP* award, int braced) const;
    const char* pick_stadium_picture(const STADIUM* stadium, int braced) const;
    const char* pick_staff_picture(const STAFF* person, int braced) const;

    // Checks the entry names of the object sections against the loaded database ("-verifypics"); each
    // name that matches nothing is reported.
    void verify_background_config() const;

    BACKGROUND_TABLE& table() const { return table_; }

private:
    struct RELATED {
        BACKGROUND_KIND kind;
        const void* object;
    };
    const char* pick(BACKGROUND_KIND kind, const void* object, int braced) const;
    int set_object_background(BACKGROUND_KIND kind, const void* object, int braced, int exact_only,
                              const RELATED* related, int related_count) const;
    void set_picture(const char* picture) const;

    mutable BACKGROUND_TABLE table_;
    mutable bool on_ = true;
};

// The shell's one object, installed with the game's services.
SCREEN_BACKGROUNDS& screen_backgrounds();
