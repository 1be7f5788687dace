#pragma once
// The last page of the add-camera wizard: what the server stored for the new camera, in two
// tables ("Basic Information" and "Video"), filled once by SetData from the first camera record
// of the add reply (CAM_WIZARD_MODE 0: an element of the quick add's "cameras"; 1: the full
// add's "camera" with "detailInfo" and "stm_info"). A cloud camera (Netatmo) shows its client id
// and a masked client secret in place of address and port. When the camera went to the signed-in
// server and that server is an analytics model, a footnote links to the video analytics app.
// Next is Finish (NextId -1). Every value is read with a typed default, so a hostile record
// shows empty texts. GUI thread only.

#include <QStringList>

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class BorvFootnoteLabel;
class TablePanelList;

enum CAM_WIZARD_MODE : int
{
    CAM_WIZARD_MODE_QUICK = 0,
    CAM_WIZARD_MODE_FULL = 1,
};

class CompletePage : public BorvWizardPage
{
    Q_OBJECT
public:
    enum TITLE_TYPE : int
    {
        TITLE_NORMAL = 0,
        TITLE_CLOUD = 1,
    };

    // What the client secret shows as, whatever its length.
    static constexpr const char *kSecretMask = "********";

    CompletePage();

    int NextId() override { return -1; }
    void SetData(CAM_WIZARD_MODE mode, int serverId, const Json::Value &camera);

    // The rows SetData builds, for a table test and the fuzz program.
    struct Rows
    {
        QStringList basicTitles;
        QStringList basicValues;
        QStringList videoTitles;
        QStringList videoValues;
        bool cloud = false;
    };
    static Rows BuildRows(CAM_WIZARD_MODE mode, const Json::Value &camera);
    // The cloud vendor (Netatmo) as the add wizard knows it: compared without regard to case, so
    // that its client secret, which travels as part of the address, is never shown or logged.
    static bool IsCloudVendor(const QString &vendor);

    static void FillTitle(QStringList &basic, QStringList &video, TITLE_TYPE type);
    static QString GetStreamingStr(CAM_WIZARD_MODE mode, int index, const Json::Value &camera);
    static void ParseCompleteAddResoFps(const Json::Value &camera, int index, QString &resolution, int &fps);
    static void PatchSameWithCamera(int fps, QString &resolution, QString &fpsText);

    TablePanelList *GetTableList() const { return m_tables; }
    BorvFootnoteLabel *GetFootnote() const { return m_footnote; }
    bool GetAnalyticsHint() const { return m_analyticsHint; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void SlotLinkActivated(const QString &link);
    void AdjustTables();

private:
    TablePanelList *m_tables = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
    bool m_analyticsHint = true;
};
