#pragma once
// The window "Create Folder": one name field; OK checks the name against the file manager's
// rules (not empty, at most 242 characters, none of the reserved patterns) and asks the server
// to create the folder inside the add path. A refused name shows why and the dialog stays; the
// server's answer, success or failure, is passed on by signal and closes the dialog. OK stays
// disabled while the request runs, so one press creates one folder. GUI thread only.

#include <QList>
#include <QRegExp>

#include "widget/folder/DirData.h"
#include "widget/window/BorvWindow.h"

class BorvDirAdder;
class BorvElideLabel;
class BorvLineEdit;

class BorvNewDirDialog : public BorvWindow
{
    Q_OBJECT
public:
    explicit BorvNewDirDialog(int serverId);

    void SetAddPath(QString path);
    QString GetAddPath() const { return m_addPath; }
    BorvLineEdit *GetNameField() const { return m_nameField; }
    BorvDirAdder *GetDirAdder();

    static QList<QRegExp> GetInvalidFolderPatterns();
    // The error text for a name the server must not get; empty when the name is acceptable.
    static QString CheckFolderName(QString name);

signals:
    void SigDirAdded(QList<DirData> DirList);
    void SigDirAddFailed(QString strErrorMsg);

public slots:
    void SlotOk();
    void SlotDirAdded(QList<DirData> DirList);
    void SlotDirAddFailed(QString strErrorMsg);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void InitUi();
    void SetupBottomBar();
    void InitContent();

    int m_serverId = 0;
    QString m_addPath;
    QWidget *m_content = nullptr;
    BorvElideLabel *m_label = nullptr;
    BorvLineEdit *m_nameField = nullptr;
    BorvDirAdder *m_adder = nullptr;
    bool m_firstFocus = true;
};
