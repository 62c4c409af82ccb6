/*
 * Ties the press store and the list of media outlets to the lifetime of table members, and lets
 * the press read and move the boards' confidence. Constructing a member installs the services or
 * the hook that the rest of the game calls, and destroying it takes them out again. Both
 * destructors first check that their own object is still the running one, so a late teardown
 * leaves a replacement and its services alone.
 */
#include "code/shell/media_member.h"

#include <algorithm>

#include "code/manager/manager_manager.h"
#include "code/database/names/name_files.h"
#include "code/database/records/database_tables.h"
#include "base/langlib.h"
#include "code/media/media.h"
#include "code/media/media_pundits.h"
#include "code/media/media_services.h"
#include "code/services/press_board.h"
#include "code/services/service_slot.h"
#include "code/shell/game_members.h"
#include "code/shell/game_session.h"

namespace {

// The boards' confidence records as the press moves them, from the running manager manager.
class PRESS_BOARD : public PRESS_BOARD_CALLS {
public:
    // On false, values and aims are left as they were, so the caller has to test the result before
    // using them.
    bool get_confidence(const CLUB& club, std::int16_t (&values)[3], std::uint16_t& aims) const override
    {
        const MANAGER_CONFIDENCE* record = find(club);
        if (!record) return false;
        for (int i = 0; i < 3; ++i) values[i] = record->confidence[i];
        aims = record->aims;
        return true;
    }
    void set_confidence(const CLUB& club, int which, int value) const override
    {
        // An index outside 0 to 2 is dropped silently. The value is held to 1 to 10000, so 0 is
        // stored as 1 and 12000 as 10000, and the cast to 16 bits cannot lose anything.
        if (which < 0 || which > 2) return;
        if (MANAGER_CONFIDENCE* record = find(club)) record->confidence[which] = static_cast<std::int16_t>(std::clamp(value, 1, 10000));
    }
    void set_aims(const CLUB& club, std::uint16_t aims) const override
    {
        if (MANAGER_CONFIDENCE* record = find(club)) record->aims = aims;
    }

private:
    // Asks for the manager manager on every call, because press_board outlives single games and a
    // kept pointer would go stale. Null means that there is no manager manager or no record for
    // the club.
    static MANAGER_CONFIDENCE* find(const CLUB& club)
    {
        MANAGER_MANAGER* boards = running_manager_manager();
        return boards ? boards->get_confidence(&club) : nullptr;
    }
};
const PRESS_BOARD press_board;

// Destroys the store it was made for, unless a newer one has replaced it.
class MEDIA_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit MEDIA_MEMBER(const MEDIA* media) : media_(media)
    {
        install_media_services();
        install_service<PRESS_BOARD_CALLS>(&press_board);
    }
    ~MEDIA_MEMBER() override
    {
        // Returning here also leaves the services installed, since the newer store needs the same
        // ones.
        if (get_media() != media_) return;
        destroy_media();
        uninstall_media_services();
        install_service<PRESS_BOARD_CALLS>(nullptr);
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override
    {
        const MEDIA* media = get_media();
        return media ? media->save_to_disk(archive) : 1;
    }

private:
    const MEDIA* media_;
};

// The outlets of the game's language: built with the game and at a load (nothing of them is saved), and
// rebuilt whenever the database's names change language.
class PUNDIT_MEMBER : public SAVED_GAME_OBJECT {
public:
    PUNDIT_MEMBER()
    {
        // The language of the database's names comes first; the game's own language is used only
        // while that one is negative.
        std::int32_t language = get_database_language();
        if (language < 0) language = get_language();
        list_ = create_media_pundit_list(language);
        set_pundit_list_rebuild_hook(rebuild_media_pundit_list);
    }
    ~PUNDIT_MEMBER() override
    {
        if (get_media_pundit_list() != list_) return;
        // The hook goes before the list, so that no rebuild can be asked for once the list is
        // destroyed.
        set_pundit_list_rebuild_hook(nullptr);
        destroy_media_pundit_list();
    }
    int save_to_disk(ZIP_ARCHIVE&, int, int) const override { return 1; }

private:
    const MEDIA_PUNDIT_LIST* list_;
};

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_pundit_member() { return std::make_unique<PUNDIT_MEMBER>(); }

std::unique_ptr<SAVED_GAME_OBJECT> load_pundit_member(ZIP_ARCHIVE&) { return std::make_unique<PUNDIT_MEMBER>(); }

std::unique_ptr<SAVED_GAME_OBJECT> create_media_member()
{
    const MEDIA* media = create_media(nullptr, 0);
    // Without a store no member is built, so the press services are not installed either.
    return media ? std::make_unique<MEDIA_MEMBER>(media) : nullptr;
}

std::unique_ptr<SAVED_GAME_OBJECT> load_media_member(ZIP_ARCHIVE& archive)
{
    const MEDIA* media = create_media(&archive, game_session().save_game_version);
    return media ? std::make_unique<MEDIA_MEMBER>(media) : nullptr;
}
