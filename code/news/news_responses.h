// The decisions that news items ask of their managers: whether a response is still open and which screen
// answers it (NEWS_ITEM::get_response, declared with the item), the automatic decision for a manager who
// cannot answer (NEWS_ITEM::auto_respond), and the object through which the news store asks both.
#pragma once

#include "code/services/news_responses.h"

// The news store's view of the responses; the shell installs one as NEWS_RESPONSE_SERVICES.
class NEWS_RESPONSES : public NEWS_RESPONSE_SERVICES {
public:
    int get_response(const NEWS_ITEM& item, const STAFF& manager) const override;
    void auto_respond(NEWS_ITEM& item, const STAFF& manager, const CLUB* club) const override;
};

// The response captions fit this many bytes with their terminator.
inline constexpr int news_caption_size = 51;
