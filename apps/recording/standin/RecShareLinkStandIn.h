#pragma once
// PLACEHOLDER: the share-link window of one shared recording, until the share-link window is
// built. A titled dialog window ("Share file link") with a Close button that deletes itself when
// closed and keeps the reply data it was made with. Replaced by the share-link window: the
// recording list makes its share window through RecListWidget::SetShareWindowFactory, and the
// app registry installs the share-link window's factory there. GUI thread only.

#include <json/json.h>

#include "widget/BorvWindow.h"

class RecShareLinkStandIn : public BorvWindow
{
    Q_OBJECT
public:
    explicit RecShareLinkStandIn(const Json::Value &data);

    const Json::Value &GetData() const { return m_data; }

private:
    Json::Value m_data;
};
