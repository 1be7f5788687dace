#pragma once
// STAND-IN: the base of the action-rule wizard and editor until they are built. A titled dialog
// window (the title the wizard or the editor will carry) saying that rules cannot be added or
// edited in this client yet, with a Close button; it deletes itself when closed. It keeps the
// rule array it was opened with, as the real windows do. GUI thread only.

#include <json/json.h>

#include "widget/BorvWindow.h"

class QLabel;

class ActRuleStandInWindow : public BorvWindow
{
    Q_OBJECT
public:
    ActRuleStandInWindow(const QString &title, const Json::Value &listData);

    const Json::Value &GetListData() const { return m_listData; }
    QLabel *GetNote() const { return m_note; }

signals:
    void SigSaveSuccess();

public slots:
    // The list was reloaded: the rules to check a new or edited rule against.
    void SlotUpdateUi(const Json::Value &listData) { m_listData = listData; }

private:
    Json::Value m_listData;
    QLabel *m_note = nullptr;
};
