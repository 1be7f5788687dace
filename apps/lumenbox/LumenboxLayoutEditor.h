#pragma once
// The "Edit Live View" window of the decoder-device list: the layout editor (BaseLayoutEditor)
// over the live-view layouts stored for one decoder device. The device's layouts and sort
// setting come from "BORV.Vantory.Lumenbox.Layout" "Enum" ("lmxId"), and are saved ("Save") and
// deleted ("Delete", the ids as one text joined by ",") there, on the server of the app window;
// the layout form offers only the layout types of the device's model
// (LmxAppUtils::GetLmxSupportedLayoutTypeList).
//
// A failed layout list is said in a message box with the server's reason that offers to ask
// again (No closes the editor); meanwhile the editor holds still, Save and the layout list
// disabled, so that nothing is saved over a list that is none of the device's. A failed sort
// request keeps the sort setting. Save and delete failures are the base editor's. The editor
// follows the source list's e-map changes while shown. It goes with its owner; GUI thread only.

#include "apps/liveview/layouteditor/BaseLayoutEditor.h"

#include <QPointer>
#include <QString>

class BorvMsgWidget;

class LumenboxLayoutEditor : public BaseLayoutEditor
{
    Q_OBJECT
public:
    // owner: the list's window, whose destruction takes the editor along; crvId: the server the
    // app window works on.
    LumenboxLayoutEditor(QObject *owner, int crvId);

    // Sets the editor up for the device of a list row (LMX_ITEM_ROLE roles) and loads.
    void InitData(const QModelIndex &index);
    void SetupSupportedLayoutBtnList(const QString &platform);
    void LoadSortInfo();

    void LoadLayout(bool takeSnapshot) override;
    void DoSaveLayout(QSharedPointer<BorvWebApiCallback> callback) override;
    void DoDeleteLayout(const std::list<int> &ids, QSharedPointer<BorvWebApiCallback> callback) override;
    void ParseLayoutList(const Json::Value &reply) override;
    // The layouts of a list reply ("data", or the list itself), at most kMaxLayouts, each with
    // at most kMaxChannels channels and cells; an element that is no object is skipped.
    static QList<LayoutInfo> ReadLayoutList(const Json::Value &reply);
    static constexpr Json::ArrayIndex kMaxLayouts = 1000;
    static constexpr Json::ArrayIndex kMaxChannels = 64;

    // The replies as the callbacks take them (public for the tests).
    void TakeLayoutListReply(bool ok, const Json::Value &data);
    void TakeSortInfoReply(bool ok, const Json::Value &data);

    int GetLmxId() const { return m_lmxId; }
    QString GetPlatform() const { return m_platform; }
    // The "Delete" parameter of these ids: decimal numbers joined by ",".
    static QString JoinIds(const std::list<int> &ids);
    // The message box of the last failed layout list.
    BorvMsgWidget *GetFailureMessage() const;
    // Whether the last layout list failed (the editor then holds still).
    bool IsListFailed() const { return m_listFailed; }

public slots:
    // Asks for the device's layouts again (the failure's Yes).
    void SlotRetryLoad();

private:
    void SetListFailed(bool failed);
    void LayoutListCallback(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void SortInfoCallback(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

    int m_crvId = 0;
    int m_lmxId = 0;
    QString m_platform;
    QPointer<BorvMsgWidget> m_failure;
    bool m_listFailed = false;
};
