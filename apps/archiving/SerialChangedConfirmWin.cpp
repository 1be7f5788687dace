/*
 * Shows one question in a fixed-size window and turns each way of answering it into a signal
 * followed by close(). The constructor does all the wiring, and the answer leaves the window
 * through those signals alone.
 */
#include "apps/archiving/SerialChangedConfirmWin.h"

#include <QLabel>

#include "skin/Skin.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"

SerialChangedConfirmWin::SerialChangedConfirmWin(int taskId, bool rangeValid) : m_taskId(taskId), m_rangeValid(rangeValid)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::SERIAL_CHANGE_WIN_SIZE));
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // One arg call fills both places, so a task name that itself holds "%2" is shown as it is.
    // Without a store the title ends after the dash.
    SetTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::archive_edit_task),
                                           arch ? arch->GetTaskName(taskId) : QString()));
    m_label = new QLabel(MessageText(rangeValid), GetContent());
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    GetContentLayout()->setContentsMargins(0, 0, 0, 0);
    AddContent(m_label);
    AddStretch();
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    // The signal goes out before close(), since WA_DeleteOnClose makes closing dispose of the
    // window.
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, [this] {
        emit SigCancel();
        close();
    });
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, [this] {
        emit SigOk();
        close();
    });
    connect(this, &BorvBaseWindow::SigCloseClicked, this, [this] {
        emit SigCancel();
        close();
    });
}

QString SerialChangedConfirmWin::MessageText(bool rangeValid)
{
    return StrTable::LoadStr(rangeValid ? StrTable::archive_serial_changed_proceed
                                        : StrTable::archive_serial_changed_restart);
}
