/*
 * Ties the news store and the managers' notes to the saved-game objects: a creator makes an empty
 * store, a loader reads one from the archive, and both return a member whose destruction ends it.
 * The members keep their pointer only to recognise their own store, while saving goes to whichever
 * store is running. Creating or loading the news also refills the text registry, which the end of
 * the news member empties.
 */
#include "code/shell/news_member.h"

#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/notes.h"
#include "code/shell/game_session.h"
#include "code/shell/news_texts.h"

NEWS_MEMBER::~NEWS_MEMBER()
{
    if (get_news() == store_) destroy_news();
    news_text_registry().reset();
}

int NEWS_MEMBER::save_to_disk(ZIP_ARCHIVE& archive, int, int) const
{
    const NEWS* news = get_news();
    // With no store running, nothing is written and the answer is 1.
    return news ? news->save_to_disk(archive) : 1;
}

std::unique_ptr<SAVED_GAME_OBJECT> create_news_member()
{
    const NEWS* store = create_news(nullptr);
    news_text_registry().reset();
    register_news_text_functions(news_text_registry());
    return store ? std::make_unique<NEWS_MEMBER>(store) : nullptr;
}

std::unique_ptr<SAVED_GAME_OBJECT> load_news_member(ZIP_ARCHIVE& archive)
{
    const NEWS* store = create_news(&archive);
    news_text_registry().reset();
    register_news_text_functions(news_text_registry());
    return store ? std::make_unique<NEWS_MEMBER>(store) : nullptr;
}

namespace {

// Destroys the notes it was made for, unless newer ones have replaced them.
class NOTES_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit NOTES_MEMBER(const NOTES* notes) : notes_(notes) {}
    ~NOTES_MEMBER() override
    {
        if (get_notes() == notes_) destroy_notes();
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override
    {
        const NOTES* notes = get_notes();
        return notes ? notes->save_to_disk(archive) : 1;
    }

private:
    const NOTES* notes_;
};

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_notes_member()
{
    const NOTES* notes = create_notes(nullptr, 0);
    return notes ? std::make_unique<NOTES_MEMBER>(notes) : nullptr;
}

std::unique_ptr<SAVED_GAME_OBJECT> load_notes_member(ZIP_ARCHIVE& archive)
{
    // The session's save_game_version must be set before this runs, since create_notes is given it
    // along with the archive.
    const NOTES* notes = create_notes(&archive, game_session().save_game_version);
    return notes ? std::make_unique<NOTES_MEMBER>(notes) : nullptr;
}
