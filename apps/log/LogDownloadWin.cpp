/*
 * Asks for the file type of a log download and reports the choice as the text "html" or "xls"
 * through a signal. The set-up steps build on each other: InitUi creates the widgets, InitContent
 * fills them and adds the buttons, and InitSignal then looks those buttons up to connect them.
 * Closing without OK sends nothing.
 */
#include "apps/log/LogDownloadWin.h"

#include <QGridLayout>

#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvAppWindow.h"

LogDownloadWin::LogDownloadWin(BorvAppWindow *appWindow, QWidget *receiver, const QString &prompt)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetApp(appWindow);
    InitUi();
    InitContent(prompt);
    InitSignal(receiver);
    KeepContentWhole();
}

void LogDownloadWin::InitUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_download));
    setFixedSize(550, 200);
    m_prompt = new BorvElideLabel(GetContent());
    m_prompt->setWordWrap(true);
    m_group = new BorvButtonGroup(this);
    m_html = new BorvRadioButton(GetContent());
    m_excel = new BorvRadioButton(GetContent());
}

void LogDownloadWin::InitContent(const QString &prompt)
{
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_OK);
    m_promptText = prompt.isEmpty() ? StrTable::LoadStr(StrTable::log_download_prompt) : prompt;
    m_prompt->setText(m_promptText);
    m_html->setText(StrTable::LoadStr(StrTable::log_download_html));
    m_excel->setText(StrTable::LoadStr(StrTable::log_download_xls));
    m_group->addButton(m_html);
    m_group->addButton(m_excel);
    // The default is named before Reset, so the dialog has html as its preset choice.
    m_group->SetDefault(m_html);
    m_group->Reset();
    auto *grid = new QGridLayout(GetContent());
    grid->setSpacing(10);
    // A column span of -1 stretches the widget to the grid's right edge.
    grid->addWidget(m_prompt, 0, 0, 1, -1);
    grid->addWidget(m_html, 2, 0, 1, -1);
    grid->addWidget(m_excel, 3, 0, 1, -1);
}

void LogDownloadWin::InitSignal(QWidget *receiver)
{
    connect(this, &BorvWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &LogDownloadWin::SlotSetFileType);
    if (receiver) {
        // The receiver is known only as a QWidget, so the slot is found by its name at run time.
        // Renaming SlotConfirmDownload or changing its parameter breaks the connection without a
        // compile error.
        connect(this, SIGNAL(SigSendFileType(QString)), receiver, SLOT(SlotConfirmDownload(QString)));
    }
}

QString LogDownloadWin::GetPrompt() const
{
    return m_promptText;
}

void LogDownloadWin::SlotSetFileType()
{
    // The choice is read and sent before close, which leads to the deletion of the window.
    emit SigSendFileType(m_html->isChecked() ? QStringLiteral("html") : QStringLiteral("xls"));
    close();
}
