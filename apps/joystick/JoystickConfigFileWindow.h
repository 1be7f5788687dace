#pragma once
// The frame the joystick configuration export and import windows share: a window modal over a
// joystick settings window that names a configuration file in a shared folder of the host. It
// holds the folder box and the label of the file's row, asks the host for its folders
// ("BORV.Vantory.Share" "List" with the subclass's "sharePriv") when the subclass starts the
// window, masks the window while a request is out, and shows a failed reply's reason in the
// bottom bar (the window stays for another try). The subclass lays out its two rows through
// InitFrame, fills in what it shows of the folders (TakeShares), and owns its Finish.
// The window deletes itself when closed; replies that arrive later are dropped.
//
// Threads: GUI thread only.

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QVariantMap>

#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"

class BorvComboBox;
class BorvElideLabel;
class Destructible;
class JoystickSettingWidget;
namespace Json {
class Value;
}

class JoystickConfigFileWindow : public BorvWindow
{
    Q_OBJECT
public:
    ~JoystickConfigFileWindow() override;

    BorvComboBox *GetFolderBox() const { return m_folderBox; }
    BorvMsgWidget *GetLastMessage() const { return m_lastMessage; }

    void LoadFolderSourceDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                              QSharedPointer<Destructible> owner);

protected:
    // sharePriv: the folders the host lists, by what the user may do in them.
    JoystickConfigFileWindow(JoystickSettingWidget *settingWidget, int sharePriv);

    // The folder box of the content, named objectName, nothing selected.
    BorvComboBox *MakeFolderBox(const QString &objectName);
    // The window's least size, the content's grid of two rows of label and field, and the
    // bottom bar's Cancel and Finish; the close button and Cancel close the window.
    void InitFrame(QWidget *label0, QWidget *field0, QWidget *label1, QWidget *field1);
    void LoadFolderSource();
    // The folders of a good reply, the folder box filled with them: what the window shows of
    // them. The folder box is legal after it.
    virtual void TakeShares(const QList<QVariantMap> &shares, int publicIndex) = 0;
    void StartRequest();
    void EndRequest();
    void ShowFailure(const Json::Value &reply);

    BorvElideLabel *m_nameLabel = nullptr;
    BorvComboBox *m_folderBox = nullptr;
    QPointer<JoystickSettingWidget> m_settingWidget;
    QPointer<BorvMsgWidget> m_lastMessage;

private:
    const int m_sharePriv;
    int m_folderReq = 0;
};
