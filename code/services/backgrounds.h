// What the background pictures of the screens offer the game: their set-up from pics.cfg, the switch that
// turns them on and off, and the choice of the current screen's background by the object it is about.
// Installed by the shell.
#pragma once

struct NATION;
struct CLUB;
struct CLUB_COMP;
struct STAFF_COMP;
struct STADIUM;
struct STAFF;

// Defaults: no background pictures exist, so setting up, switching and stopping do nothing, they are never
// on, and no setter decides a background (each answers 0).
class BACKGROUND_SERVICES {
public:
    virtual ~BACKGROUND_SERVICES() = default;
    // Reads pics.cfg and prepares the pictures' tables.
    virtual void setup_background_system() const {}
    // 1 shows the background pictures, 0 hides them.
    virtual void enable_background_pictures(int /*on*/) const {}
    virtual bool background_pictures_enabled() const { return false; }
    // Frees the pictures' tables.
    virtual void stop_background_system() const {}

    // The current screen's background, chosen by its object (null: any of the kind). Each answers 1 when
    // the background was decided, 0 when it was left alone: a screen that already has one keeps it, and
    // with exact only set nothing but the object's own picture is taken. With the pictures off every
    // setter that acts chooses ":", a plain background.
    virtual int set_nation_background(const NATION* /*nation*/, int /*braced*/, int /*exact_only*/) const { return 0; }
    virtual int set_club_background(const CLUB* /*club*/, int /*braced*/, int /*exact_only*/) const { return 0; }
    virtual int set_comp_background(const CLUB_COMP* /*comp*/, int /*braced*/, int /*exact_only*/) const { return 0; }
    virtual int set_award_background(const STAFF_COMP* /*award*/, int /*braced*/, int /*exact_only*/) const { return 0; }
    virtual int set_stadium_background(const STADIUM* /*stadium*/, int /*braced*/, int /*exact_only*/) const { return 0; }
    virtual int set_staff_background(const STAFF* /*person*/, int /*braced*/, int /*exact_only*/) const { return 0; }
    // A random picture of one of the general sections (6 training ... 10 kq) or of any other section.
    virtual int set_section_background(int /*section*/, int /*exact_only*/) const { return 0; }
    // A given picture path (null: none, the page under a pop-up shows through).
    virtual void set_background_picture(const char* /*path*/) const {}
    // A random picture of the nations, clubs, competitions, awards or people, else ":".
    virtual void set_default_background() const {}
};
