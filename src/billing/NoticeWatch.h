#pragma once

namespace billing {

// What the discharge windows do to the main window's discharge-notice announcements while they
// are open: its announcing character and its two notice timers. The main window hands one over
// before it shows them; without one (a window shown on its own) there is nothing to quiet.
class NoticeWatch
{
public:
    virtual ~NoticeWatch() = default;
    // Hides the announcing character, first dropping what it was still doing when asked.
    virtual void hideAnnouncer(bool stopFirst) = 0;
    // The 60-second notice poll.
    virtual void enableNoticeTimer(bool on) = 0;
    // The timer the poll keeps running while there are notices.
    virtual void enableAnnouncerTimer(bool on) = 0;
};

} // namespace billing
