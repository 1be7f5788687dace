#include "widget/debugtool/BorvMouseTrackWindow.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/debugtool/DebugToolKeys.h"

namespace BorvMouseTrackWindowFile {

QPushButton *MakeImageButton(QWidget *parent, const QString &normal, const QString &disabled)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(28, 28);
    QString sheet = QStringLiteral("QPushButton{background-image: url(%1);}").arg(normal);
    if (!disabled.isEmpty()) {
        sheet += QStringLiteral("QPushButton:disabled{background-image: url(%1);}").arg(disabled);
    }
    button->setStyleSheet(sheet);
    return button;
}

}  // namespace BorvMouseTrackWindowFile

BorvMouseTrackWindow::BorvMouseTrackWindow(QWidget *) : QWidget(nullptr)
{
    using namespace BorvMouseTrackWindowFile;
    setWindowTitle(QStringLiteral("Input Track"));
    setMinimumSize(200, 40);
    move(1100, 0);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    const Skin *skin = GetSkinInstance();
    m_record = MakeImageButton(this, skin->GetPath(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_RECORDING_PATH),
                               QString());
    m_stop = MakeImageButton(
        this, skin->GetPath(SKIN_MODULE::BORV_PLAY_BTN_DELEGATE_HELPER, SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::STOP_NORMAL),
        skin->GetPath(SKIN_MODULE::BORV_PLAY_BTN_DELEGATE_HELPER, SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::STOP_DISABLED));
    m_replay = MakeImageButton(
        this, skin->GetPath(SKIN_MODULE::BORV_PLAY_BTN_DELEGATE_HELPER, SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_PRESS),
        skin->GetPath(SKIN_MODULE::BORV_PLAY_BTN_DELEGATE_HELPER, SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_DISABLED));
    m_stop->setEnabled(false);
    m_repeat = new QCheckBox(this);
    m_count = new QLineEdit(this);
    m_count->setFixedWidth(50);
    m_count->setEnabled(false);
    m_save = new QPushButton(this);
    m_load = new QPushButton(this);
    m_save->setEnabled(false);
    m_load->setEnabled(false);
    m_save->hide();
    m_load->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 2, 5, 2);
    layout->setSpacing(5);
    layout->addWidget(m_record);
    layout->addWidget(m_stop);
    layout->addWidget(m_replay);
    auto *repeatRow = new QHBoxLayout;
    repeatRow->setContentsMargins(2, 0, 2, 0);
    repeatRow->addWidget(m_repeat);
    repeatRow->addWidget(m_count);
    layout->addLayout(repeatRow);
    layout->addWidget(m_save);
    layout->addWidget(m_load);

    connect(m_record, &QPushButton::clicked, this, &BorvMouseTrackWindow::SlotRecord);
    connect(m_replay, &QPushButton::clicked, this, &BorvMouseTrackWindow::SlotReplay);
    connect(m_stop, &QPushButton::clicked, this, &BorvMouseTrackWindow::SlotStop);
    connect(&m_recorder, &InputEventRecorder::SigReplayDone, this, &BorvMouseTrackWindow::SlotStop);
    connect(m_save, &QPushButton::clicked, this, &BorvMouseTrackWindow::SlotSave);
    connect(m_load, &QPushButton::clicked, this, &BorvMouseTrackWindow::SlotLoad);
    connect(m_repeat, &QCheckBox::toggled, m_count, &QWidget::setEnabled);
    RetranslateUi();
    hide();
}

void BorvMouseTrackWindow::RetranslateUi()
{
    m_repeat->setText(QStringLiteral("Repeat:"));
    m_save->setText(QStringLiteral("Save"));
    m_load->setText(QStringLiteral("Load"));
}

void BorvMouseTrackWindow::HandleEvent(QEvent *event)
{
    if (event->type() != QEvent::KeyPress ||
        !DebugToolKeys::IsKeyPress(static_cast<QKeyEvent *>(event), DebugToolKeys::kMouseTrackKey)) {
        return;
    }
    if (m_replaying) {
        ForceStop();
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_MOUSEREC, LOG_LEVEL_DEBUG) && !isVisible()) {
        show();
        raise();
    }
}

void BorvMouseTrackWindow::SlotRecord()
{
    m_recorder.SlotRecord();
    m_record->setEnabled(false);
    m_replay->setEnabled(false);
    m_stop->setEnabled(true);
}

void BorvMouseTrackWindow::StartReplay()
{
    m_record->setEnabled(false);
    m_replay->setEnabled(false);
    m_stop->setEnabled(true);
    m_replaying = true;
    m_recorder.SlotReplay(1.0f);
}

void BorvMouseTrackWindow::SlotReplay()
{
    StartReplay();
}

void BorvMouseTrackWindow::SlotStop()
{
    bool ok = false;
    int count = m_count->text().toInt(&ok, 10);
    if (!ok) {
        count = 0;
    }
    if (m_repeat->isChecked() && count > 0) {
        m_count->setText(QString::number(count - 1));
        // The recorder's filter is off before a replay, also when this stop ends a recording.
        m_recorder.SlotStop();
        StartReplay();
        return;
    }
    ForceStop();
}

void BorvMouseTrackWindow::ForceStop()
{
    m_recorder.SlotStop();
    m_stop->setEnabled(false);
    m_record->setEnabled(true);
    m_replay->setEnabled(true);
    m_count->setText(QStringLiteral("0"));
    m_replaying = false;
}

void BorvMouseTrackWindow::SlotSave()
{
    const QString path = QFileDialog::getSaveFileName();
    if (!path.isEmpty()) {
        m_recorder.Save(path);
    }
}

void BorvMouseTrackWindow::SlotLoad()
{
    const QString path = QFileDialog::getOpenFileName();
    if (!path.isEmpty()) {
        ForceStop();
        m_recorder.Load(path);
    }
}
