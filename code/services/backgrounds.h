// What the background pictures of the screens offer the game shell: their set-up from pics.cfg and the
// switch that turns them on and off. Installed by the shell once the pictures exist.
#pragma once

// Defaults: no background pictures exist, so setting up, switching and stopping do nothing and they are
// never on.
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
};
