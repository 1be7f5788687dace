#pragma once
// What the port pages of one camera share, the digital inputs (DIEdit) and outputs (DOEdit), and
// the I/O module's port pages after them: the camera (its id on the signed-in server, its owner
// server and its id there; plain setters, any order, no side effects), the page itself (InitUI
// builds, once, a scrolling column of field sets with a footnote under it and two hidden field
// sets; more are made when a camera has more ports, never removed, and only those up to the
// camera's port count take part in loading, dirty test, revert and save), the loading mask the
// page puts over its window from its first show until its data is loaded (taken off by the reply,
// or when the page is hidden, so a hidden page never leaves its window masked), the hint "Click
// Save to obtain the new status." while the page holds a change, Save's two refusals, the checks
// of the page's port field sets (CamIoPortFieldSet): whether a name is not allowed, whether a
// port of the camera holds a change, and putting them back (the spare sets beyond the camera's
// ports count for the names only), Reset (every set expanded, what it reads from the camera
// unknown, nothing loaded), and the one enumerate-or-save request in flight (a new one aborts it;
// destruction too).
// Progress and results go out through SigSetStatusWidget (state 0 loading, 1 success, 2 warning,
// 3 clear; mask 1 mask, 2 unmask). Requests, field sets, titles and routing are each page's own.
// GUI thread only.

#include <QSharedPointer>
#include <QWidget>

#include <functional>

#include <json/forwards.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvFootnoteLabel;
class BorvScrollArea;
class BorvWebApiCallback;
class Destructible;
class CamIoPortFieldSet;
class QVBoxLayout;

class CamIoPortEdit : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kStatusMs = 5000;
    // More ports than any device has: a capability beyond it is cut there.
    static constexpr int kMaxPorts = 64;

    // helpTopic: the page's help topic of the camera app.
    CamIoPortEdit(QWidget *parent, const QString &helpTopic);
    ~CamIoPortEdit() override;

    // Builds the page's widgets once (a page shown before builds them then).
    virtual void InitUI() = 0;
    // Every field set's name, shown or spare; true before the page is built.
    bool IsPortNameLegal() const;
    // The camera's ports (the field sets up to its port count); false before the page is built.
    bool IsDirty() override;
    void Revert() override;
    void Reset() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    QString GetHelpIndex() override;
    bool IsUIInited() const { return m_uiInited; }
    void SetCamId(int camId) { m_camId = camId; }
    void SetOwnerCrvId(int crvId) { m_ownerCrvId = crvId; }
    void SetCamIdOnRecServer(int camId) { m_camIdOnRec = camId; }
    int GetCamId() const { return m_camId; }
    int GetOwnerCrvId() const { return m_ownerCrvId; }
    int GetCamIdOnRecServer() const { return m_camIdOnRec; }
    BorvFootnoteLabel *GetFootnote() const { return m_footnote; }
    bool IsDataLoaded() const { return m_dataLoaded; }
    bool IsEnumOrSavePending() const { return m_enumSaveReq > 0; }

signals:
    void SigSetStatusWidget(int type, QString text, int mask, int interval);
    void SigUIInited();

public slots:
    void SlotUpdateHint();

protected:
    // InitUI's page: the column, the footnote (hidden, with its text) and field sets 0 and 1,
    // hidden; then the page is marked built and says so.
    void BuildPage(const QString &footnote);
    // The field set of index, made by the page (its kind, title and own connections) and taken
    // into its list; AdoptFieldSet then puts it in the column, at its index.
    virtual CamIoPortFieldSet *NewFieldSet(int index) = 0;
    void AdoptFieldSet(int index, CamIoPortFieldSet *set, const QString &title);
    // The page's field sets in order, and how many of them stand for the camera's ports.
    virtual int FieldSetCount() const = 0;
    virtual CamIoPortFieldSet *PortFieldSet(int index) const = 0;
    virtual int PortCount() const = 0;
    // Builds the page and makes the hidden field sets the port count lacks; checkLine (taking the
    // two numbers) is logged when there are any to make.
    void EnsureFieldSets(const char *checkLine);
    void HideFieldSets();
    // Field sets 0 to the port count - 1 shown, the others hidden.
    void ShowPortFieldSets();
    // The indexes of the ports that hold a change, in order.
    QList<int> DirtyPorts() const;
    // Each element of an enumerate reply's list for a port the page shows (null elements passed
    // over), with its index.
    void ForEachListedPort(const Json::Value &list,
                           const std::function<void(int, const Json::Value &)> &apply);
    // title, with " (suffix)" when the port is the one of specialId (counted from 1; 0 or less: none).
    static QString PortTitle(const QString &title, int index, int specialId, const QString &suffix);
    // count within 0 to kMaxPorts, a cut one logged with kind ("Input", "Output").
    static int CutPortCount(int count, const char *kind);
    // Aborts the enumerate or save request in flight, if any.
    void AbortEnumOrSave();
    // Sends method of api (version) to serverId as the enumerate or save request, the one in
    // flight aborted first.
    void SendEnumOrSave(const QString &api, const QString &method, int version, int serverId,
                        const Json::Value &params, BorvWebApiCallback *callback,
                        QSharedPointer<Destructible> owner = {});
    // An enumerate reply of kind ("DI", "Do") arrived, logged: the slot is free, the page loaded.
    void EnumAnswered(const char *kind, bool success, const Json::Value &data);
    // A save reply arrived, logged: the slot is free.
    void SaveAnswered(bool success, const Json::Value &data);
    // A set's keep box and normal state update the hint.
    void WatchFieldSet(CamIoPortFieldSet *set);
    // Save's refusals, said: nothing changed, or a port name not allowed. True when refused.
    bool RefuseSave();
    void ShowLoading();
    void ClearLoading(bool always);
    // Called at the end of each show and hide.
    virtual void PageShown() {}
    virtual void PageHidden() {}

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    int m_camId = 0;
    int m_ownerCrvId = 0;
    int m_camIdOnRec = 0;
    bool m_uiInited = false;
    bool m_dataLoaded = false;
    // The page masked its window while loading: the reply (or a hide) unmasks it, shown or not.
    bool m_loadingMask = false;
    // The enumerate or save request in flight (one slot for both), 0 when none.
    int m_enumSaveReq = 0;

private:
    void InitFrame(const QString &footnote);

    const QString m_helpTopic;
    QVBoxLayout *m_outer = nullptr;
    BorvScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
