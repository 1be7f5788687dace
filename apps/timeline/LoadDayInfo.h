#pragma once
// The owner guard of one day request of the timeline: the content map the request was built from
// (so the reply is read with the channel mapping it was asked for) and why the day is loaded.

#include "apps/timeline/TlContentToken.h"
#include "webapi/Destructible.h"

// Why a day is loaded.
enum CGI_CALLBACK_FLAG : int
{
    CCF_SELECT_DATE = 0,    // a date was chosen
    CCF_CHANGE_LAYOUT = 1,  // a layout was set
    CCF_REFRESH_DAY = 2,    // the day shown is read again (day timer, pushed change)
};

class LoadDayInfo : public Destructible
{
public:
    LoadDayInfo(const TlContentMap &content, CGI_CALLBACK_FLAG flag) : m_content(content), m_flag(flag) {}

    const TlContentMap &GetContentMap() const { return m_content; }
    CGI_CALLBACK_FLAG GetFlag() const { return m_flag; }

private:
    TlContentMap m_content;
    CGI_CALLBACK_FLAG m_flag;
};
