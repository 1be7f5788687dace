#pragma once
// STAND-IN for the archiving task pages that are not built yet (general, storage, cameras,
// recording, advanced): a plain page that shows which page it stands for and carries its members
// of a stored task through unchanged, so that a task saved from the interim editor keeps them.
// Never dirty, never locked. Replaced page by page by the real pages. GUI thread only.

#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include "widget/BorvLockable.h"
#include "widget/BorvRevertable.h"

class ArchivingInterimPage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    // members: the task members the page stands for.
    ArchivingInterimPage(QWidget *parent, const QString &title, const QStringList &members);

    // The members it stands for, taken from task as they are (missing ones stay missing).
    void Import(const Json::Value &task);
    Json::Value Export() const { return m_kept; }
    const QStringList &GetMembers() const { return m_members; }

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() override { return false; }

private:
    QStringList m_members;
    Json::Value m_kept{Json::objectValue};
};
