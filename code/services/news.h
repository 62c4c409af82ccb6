// What the news subsystem offers the others: news items for the human managers. Installed by the shell.
#pragma once

struct STAFF;

// Default: no news is sent.
class NEWS_SERVICES {
public:
    virtual ~NEWS_SERVICES() = default;
    // When the person has playing data and a club with a human manager: the news that he is unhappy with his
    // training (type 3021).
    virtual void send_training_complaint_news(const STAFF&) const {}
};

// The notes' daily call and the news of the change of transfer system. Defaults: no notes object, no news.
class NEWS_DAY_CALLS {
public:
    virtual ~NEWS_DAY_CALLS() = default;
    virtual void notes_daily_update() const {}
    // 0: the advance notice, 1: the change has taken effect.
    virtual void create_transfer_system_change_news(int /*flag*/) const {}
};
