#include "apps/door/DoorRecordEditor.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "apps/door/DoorCardholder.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

DoorRecordEditor::DoorRecordEditor(int width, int height, int titleId) : m_titleId(titleId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // As large as the window is meant to be, or as the desktop allows.
    QSize size(width, height);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    setFixedSize(size);
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->EnableDirtyCheck(false);
    GetContentLayout()->addWidget(m_tabs);
}

void DoorRecordEditor::AddButtons()
{
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &BorvWindow::SigCloseClicked);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &DoorRecordEditor::SlotCheckSave);
    connect(this, &BorvWindow::SigCloseClicked, this, &DoorRecordEditor::SlotCheckClose);
}

void DoorRecordEditor::UpdateWindowTitle()
{
    const QString title = StrTable::LoadStr(StrTable::StringID(m_titleId)) + QStringLiteral(" - ") + Name();
    SetTitle(title);
    setWindowTitle(title);
}

void DoorRecordEditor::SlotCheckSave(bool)
{
    if (m_saving) {
        return;
    }
    // The first invalid field, on its own tab, takes the focus and is named.
    if (BorvInvalidField::RefuseSave(m_tabs) || RefuseSave()) {
        return;
    }
    if (!m_tabs->IsDirty()) {
        // Said for this Save only: it goes after its time, or at the user's next key or click in
        // a page, whichever comes first.
        SlotShowWarning(STATUS_WARN_NO_CHANGE, BorvStatusWidget::kStatusShowMs);
        if (!m_noChangeShown) {
            m_noChangeShown = true;
            qApp->installEventFilter(this);
        }
        return;
    }
    Save();
}

bool DoorRecordEditor::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_noChangeShown && (type == QEvent::KeyPress || type == QEvent::MouseButtonPress)) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && m_tabs->isAncestorOf(widget)) {
            EndNoChangeNote();
            SlotClearStatus();
        }
    }
    return BorvWindow::eventFilter(watched, event);
}

void DoorRecordEditor::EndNoChangeNote()
{
    if (m_noChangeShown) {
        m_noChangeShown = false;
        qApp->removeEventFilter(this);
    }
}

DoorRecordEditor::~DoorRecordEditor()
{
    EndNoChangeNote();
}

void DoorRecordEditor::SendSave(const char *method, const Json::Value &params)
{
    EndNoChangeNote();
    m_saving = true;
    SlotShowStatus(STATUS_SAVING);
    SlotMask(false);
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QString::fromLatin1(method), DoorCardholder::kVersion,
               GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<DoorRecordEditor>(this, &DoorRecordEditor::SaveBack)));
}

void DoorRecordEditor::SaveBack(bool ok, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner)
{
    SaveCallback(ok, data, params, owner);
}

bool DoorRecordEditor::FinishSave(bool ok)
{
    m_saving = false;
    SlotUnmask();
    if (ok) {
        m_tabs->CommitChange();
        SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied));
        UpdateWindowTitle();
        emit SigSaved();
        return true;
    }
    SlotClearStatus();
    return false;
}

void DoorRecordEditor::ShowBox(const QString &text)
{
    m_box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void DoorRecordEditor::SlotCheckClose()
{
    if (!m_tabs->IsDirty()) {
        close();
        return;
    }
    m_box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (m_box) {
        connect(m_box.data(), &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
