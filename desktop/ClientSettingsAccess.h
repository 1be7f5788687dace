#pragma once
// The desktop layer's access to the local client settings for the widget kit's client debug
// tool (ClientSettingsIf). Stored passwords of the login history never leave it: the history is
// handed out with every "Password" member masked, and a masked member coming back is replaced by
// the password stored for the same host, port and user (dropped when there is none). Histories
// that are not JSON arrays are refused. GUI thread.

#include "widget/interface/ClientSettingsIf.h"

class ClientSettingsAccess : public ClientSettingsIf
{
public:
    ClientSettingsRegistry LoadRegistry() override;
    bool SaveRegistry(const ClientSettingsRegistry &values) override;
    void SaveDebugSetting(JournalConfigurer *configurer) override;
    void ClearClientSettings() override;
    QString MapLogCategToString(LOG_CATEG category) override;

    // The history text with its passwords masked; empty when it is no JSON array.
    static QString MaskHistory(const QString &history);
    // The edited text with masked passwords put back from stored; ok false when the edited
    // text is no JSON array (or an element no object).
    static QString UnmaskHistory(const QString &edited, const QString &stored, bool *ok);
};
