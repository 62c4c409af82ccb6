// What the news responses offer the news store: whether an item still waits for its manager's answer, and
// the automatic decision taken for a manager who cannot answer. Installed by the shell.
#pragma once

struct NEWS_ITEM;
struct STAFF;
struct CLUB;

// Response results.
inline constexpr int news_response_none = 0;
inline constexpr int news_response_optional = 1;
inline constexpr int news_response_required = 2;  // required and still open

// Defaults: no item offers a response, and no decision is taken for anybody.
class NEWS_RESPONSE_SERVICES {
public:
    virtual ~NEWS_RESPONSE_SERVICES() = default;
    // 0 none, 1 optional, 2 required and still open, for the item as the manager sees it.
    virtual int get_response(const NEWS_ITEM&, const STAFF& /*manager*/) const { return news_response_none; }
    // Takes the open decision of a stored item for the manager, for his club or national side (or none).
    virtual void auto_respond(NEWS_ITEM&, const STAFF& /*manager*/, const CLUB* /*club*/) const {}
};
