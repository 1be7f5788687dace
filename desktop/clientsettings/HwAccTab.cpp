/*
 * Shows how the graphics adapter is used for decoding and how video is drawn, and edits the
 * matching settings. Besides the plain labels, RetranslateUi writes the adapter name, the note and
 * the drawing state, so these are as fresh as its last run. SlotEnable greys out what does not
 * apply without altering a value. The drawing state comes from the shared VideoRoad object, whose
 * SigDecided refreshes the line when a decision arrives.
 */
#include "desktop/clientsettings/HwAccTab.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QUrl>

#include "core/CommonUtils.h"
#include "core/VideoRoad.h"
#include "desktop/AppSignaler.h"
#include "desktop/ClientSettings.h"
#include "desktop/GpuDeviceStatus.h"
#include "platform/ClientSettingsStore.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

const char *const HwAccTab::kHelpUrlKey = "Gpu/HelpUrl";
const char *const HwAccTab::kHelpUrlDefault = "https://www.borvath.com/knowledgebase/vantory/gpu-decoding";

namespace HwAccTabFile {
bool GpuAvailable()
{
    return GpuDeviceStatus::Get()->IsAvailable();
}

QString SkinColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key).name();
}
}  // namespace HwAccTabFile

// Creates the button inside a container with a stretch behind it, so that the button keeps its own
// width instead of filling the grid cells. The button is handed back through the reference, and
// the container is returned for the layout.
template <class T>
QWidget *HwAccTab::FillStretch(T *&button, QWidget *parent)
{
    auto *container = new QWidget(parent);
    auto *row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    button = new T(container);
    row->addWidget(button);
    row->addStretch(1);
    return container;
}

HwAccTab::HwAccTab(QWidget *parent, ClientSettingsDialog *) : ClientSettingsTab(parent)
{
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    m_enable = new BorvCheckBox(this);
    QWidget *autoRow = FillStretch(m_auto, this);
    QWidget *manualRow = FillStretch(m_manual, this);
    // Each radio button sits in a container of its own, and Qt's automatic exclusivity covers only
    // buttons with the same parent; the group is what makes checking one clear the other.
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_auto);
    m_group->addButton(m_manual);
    m_channelsLabel = new BorvElideLabel(this);
    m_channels = new BorvLineEdit(this, VTYPE_NUMBER, false);
    m_channels->SetIntRange(1, 500);
    m_resolutionLabel = new BorvElideLabel(this);
    m_resolution = new BorvComboBox(this);
    for (const auto &entry : ResolutionEntries()) {
        m_resolution->addItem(entry.first, entry.second);
    }
    m_label = new BorvCheckBox(this);
    m_renderLabel = new BorvElideLabel(this);
    m_renderMode = new BorvComboBox(this);
    for (const auto &entry : RenderModeEntries()) {
        m_renderMode->addItem(entry.first, entry.second);
    }
    m_renderState = new QLabel(this);
    m_renderState->setWordWrap(true);
    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    m_note->setOpenExternalLinks(true);
    m_note->setTextFormat(Qt::RichText);

    auto *grid = new QGridLayout(this);
    // Eleven rows share the page's fixed height: at 8 between rows a note of two lines (the
    // reasons with a link) lost its last line.
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(8, 0, 8, 8);
    grid->addWidget(m_description, 0, 0, 1, 5);
    grid->addWidget(m_enable, 1, 0, 1, 5);
    grid->addWidget(autoRow, 2, 1, 1, 4);
    grid->addWidget(manualRow, 3, 1, 1, 4);
    grid->addWidget(m_channelsLabel, 4, 2);
    grid->addWidget(m_channels, 4, 3);
    grid->addWidget(m_resolutionLabel, 5, 2);
    grid->addWidget(m_resolution, 5, 3);
    grid->addWidget(m_label, 6, 1, 1, 4);
    grid->addWidget(m_renderLabel, 7, 0, 1, 3);
    grid->addWidget(m_renderMode, 7, 3);
    grid->addWidget(m_renderState, 8, 0, 1, 5);
    grid->addWidget(m_note, 10, 0, 1, 5);
    // Columns 0 and 1 serve as indents: the enable box begins in column 0, the two modes in column
    // 1 and the fields of the manual mode in column 2.
    grid->setColumnMinimumWidth(0, 17);
    grid->setColumnMinimumWidth(1, 20);
    grid->setColumnMinimumWidth(3, 250);
    grid->setColumnStretch(4, 1);
    // Row 9 holds nothing and takes the spare height, which pushes the note to the bottom.
    grid->setRowStretch(9, 1);

    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{m_enable, m_auto, m_manual}) {
        // SlotEnable is connected first and so runs first. Changing between the two modes toggles
        // both radio buttons, so one click emits the save signal twice.
        connect(button, &QAbstractButton::toggled, this, &HwAccTab::SlotEnable);
        connect(button, &QAbstractButton::toggled, this, &ClientSettingsTab::SigSettingsChanged);
    }
    connect(m_label, &QAbstractButton::toggled, this, [this](bool on) {
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            emit signaler->SigShowHwAccIcon(on);
        }
        emit SigSettingsChanged();
    });
    connect(m_channels, &QLineEdit::textEdited, this, &ClientSettingsTab::SigSettingsChanged);
    connect(m_renderMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        // Saved first (the dialog saves on the signal), then the road follows the stored mode.
        emit SigSettingsChanged();
        VideoRoad::Instance()->Reconsider();
    });
    // Connected before Prepare() so that a decision made soon after it is not missed.
    connect(VideoRoad::Instance(), &VideoRoad::SigDecided, this, &HwAccTab::SlotUpdateRenderState);
    // Shown before any video played, the tab asks how video would be drawn (not on this thread).
    VideoRoad::Instance()->Prepare();
    connect(m_resolution, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ClientSettingsTab::SigSettingsChanged);
}

// The value of an entry is a pixel count, such as 1280 x 720 = 921600 for 720p, or 0 for the entry
// that covers all sizes. RetranslateUi matches the entries by position, so their order must not
// depend on the language.
QList<QPair<QString, int>> HwAccTab::ResolutionEntries()
{
    QList<QPair<QString, int>> entries{{StrTable::LoadStr(StrTable::vtry_client_setting_gpu_res_all), 0}};
    const QString above = StrTable::LoadStr(StrTable::vtry_client_setting_gpu_res_above);
    const QList<QPair<const char *, int>> sizes{
        {"640x480", 307200}, {"800x600", 480000}, {"1024x768", 786432}, {"720p", 921600}, {"1080p", 2073600}};
    for (const auto &size : sizes) {
        entries.append({QString(above).replace(QStringLiteral("{0}"), QString::fromLatin1(size.first)), size.second});
    }
    return entries;
}

// The order must agree with renderIds in RetranslateUi, which renames the items by position. What
// gets stored is the mode value, not the position.
QList<QPair<QString, int>> HwAccTab::RenderModeEntries()
{
    return {{StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render_auto), VideoRoad::MODE_AUTO},
            {StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render_opengl), VideoRoad::MODE_OPENGL},
            {StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render_cpu), VideoRoad::MODE_CPU}};
}

// Takes the address from the store when it parses and has an http or https scheme; an empty value,
// a host name without a scheme or a file address gives the built-in one. The store is read on each
// call.
QString HwAccTab::GetHelpUrl()
{
    const QUrl set(ClientSettingsStore::Open()->value(QString::fromLatin1(kHelpUrlKey)).toString().trimmed());
    const bool web = set.isValid() && (set.scheme() == QLatin1String("https") || set.scheme() == QLatin1String("http"));
    return web ? set.toString(QUrl::FullyEncoded) : QString::fromLatin1(kHelpUrlDefault);
}

void HwAccTab::RetranslateUi()
{
    m_enable->setText(StrTable::LoadStr(StrTable::vtry_client_setting_gpu_enable));
    m_auto->setText(StrTable::LoadStr(StrTable::vtry_client_setting_gpu_auto));
    m_manual->setText(StrTable::LoadStr(StrTable::vtry_client_setting_gpu_manual));
    m_channelsLabel->setText(QStringLiteral("%1: ").arg(StrTable::LoadStr(StrTable::vtry_client_setting_gpu_max_channel)));
    m_resolutionLabel->setText(
        QStringLiteral("%1: ").arg(StrTable::LoadStr(StrTable::vtry_client_setting_gpu_resolution)));
    m_label->setText(StrTable::LoadStr(StrTable::vtry_client_setting_gpu_label));
    m_renderLabel->setText(
        QStringLiteral("%1: ").arg(StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render)));
    const int renderIds[] = {StrTable::vtry_client_setting_gpu_render_auto,
                             StrTable::vtry_client_setting_gpu_render_opengl,
                             StrTable::vtry_client_setting_gpu_render_cpu};
    // Items are renamed in place, because clearing and refilling the box would move the current
    // index and so ask for a save.
    for (int i = 0; i < 3 && i < m_renderMode->count(); ++i) {
        m_renderMode->setItemText(i, StrTable::LoadStr(renderIds[i]));
    }
    SlotUpdateRenderState();
    const auto entries = ResolutionEntries();
    for (int i = 0; i < entries.size() && i < m_resolution->count(); ++i) {
        m_resolution->setItemText(i, entries.at(i).first);
    }
    const GpuDeviceStatus *gpu = GpuDeviceStatus::Get();
    // An adapter nobody could name is said to be so, never left blank.
    QString adapter = gpu->GetGpuName().trimmed();
    if (adapter.isEmpty()) {
        adapter = StrTable::LoadStr(StrTable::vtry_client_setting_gpu_undetectable);
    }
    m_description->setText(StrTable::LoadStr(StrTable::vtry_client_setting_gpu_desc)
                               .replace(QStringLiteral("{0}"), adapter.toHtmlEscaped()));
    if (HwAccTabFile::GpuAvailable()) {
        m_note->setStyleSheet(QStringLiteral("QLabel{color:%1;}").arg(HwAccTabFile::SkinColor(SKIN_GENERAL::SECONDARY_TEXT_COLOR)));
        m_note->setText(
            QStringLiteral("* %1").arg(StrTable::LoadStr(StrTable::vtry_client_setting_gpu_restart_note).toHtmlEscaped()));
        return;
    }
    const int errorId = gpu->GetErrorMsgId();
    // Escaping comes before the placeholders are replaced; the other way round, the link's own
    // tags would show as text. {0} and {1} mark where the link starts and ends, and a text without
    // them is shown without a link.
    QString text = StrTable::LoadStr(errorId).toHtmlEscaped();
    if (text.trimmed().isEmpty()) {
        // A reason without a text of its own gets the general one, never a lone marker.
        text = StrTable::LoadStr(StrTable::vtry_client_setting_gpu_unavailable).toHtmlEscaped();
    }
    // Both values go in with one arg() call: with two calls in a row, a %2F in the encoded address
    // would be taken for the %2 marker.
    text.replace(QStringLiteral("{0}"), QStringLiteral("<a href=\"%1\" style=\"color:%2\">")
                                            .arg(GetHelpUrl().toHtmlEscaped(),
                                                 HwAccTabFile::SkinColor(SKIN_GENERAL::COLOR_HYPER_TEXT)));
    text.replace(QStringLiteral("{1}"), QStringLiteral("</a>"));
    m_note->setStyleSheet(QStringLiteral("QLabel{color:%1;}").arg(HwAccTabFile::SkinColor(SKIN_GENERAL::ALERT_RED_COLOR_HEX)));
    m_note->setText(QStringLiteral("*%1").arg(text));
}

void HwAccTab::SetSettingsToFields(const ClientSettings &settings)
{
    {
        // Filling is no change to save or to show in the video views; the enabling follows below.
        const QSignalBlocker b1(m_enable), b2(m_auto), b3(m_manual), b4(m_channels), b5(m_resolution), b6(m_label);
        m_enable->setChecked(settings.IsEnableGpuDecoder());
        (settings.IsAutoBalance() ? m_auto : m_manual)->setChecked(true);
        m_channels->setText(QString::number(settings.GetMaxGpuDecoderNum()));
        // A resolution that is not on the list gives -1, which leaves the box without a selection.
        m_resolution->setCurrentIndex(m_resolution->findData(settings.GetLowestResolution()));
        m_label->setChecked(settings.IsShowHwLabel());
        const QSignalBlocker b7(m_renderMode);
        // An unknown mode falls back to the first entry, MODE_AUTO. The blocker also keeps the
        // fill from calling Reconsider().
        m_renderMode->setCurrentIndex(qMax(0, m_renderMode->findData(settings.GetVideoRenderMode())));
    }
    SlotEnable();
}

// Checks are read even from disabled boxes, so the stored choices survive a save made while no
// adapter can be used. Two values may be left as the passed object holds them: the resolution when
// nothing is selected (index -1), and the channel count when Validate() rejects the text, for
// instance while it is being typed.
void HwAccTab::GetSettingsFromFields(ClientSettings &settings)
{
    settings.SetEnableGpuDecoder(m_enable->isChecked());
    settings.SetAutoBalance(m_auto->isChecked());
    if (m_resolution->currentIndex() >= 0) {
        settings.SetLowestResolution(m_resolution->currentData().toInt());
    }
    settings.SetShowHwLabel(m_label->isChecked());
    settings.SetVideoRenderMode(m_renderMode->currentData().toInt());
    if (m_channels->Validate() == REASON_NONE) {
        settings.SetMaxGpuDecoderNum(m_channels->text().toInt());
    }
}

// Until a decision exists the text says it is pending. REASON_DEVICE and REASON_CHOSEN_GL share a
// text that takes the renderer's name, or ? when it has none, and a reason not listed here reads
// like REASON_NO_OPENGL.
QString HwAccTab::RenderStateText()
{
    VideoRoad *road = VideoRoad::Instance();
    if (!road->IsDecided()) {
        return StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render_now_pending);
    }
    const VideoRoad::Decision decision = road->Get();
    const QString renderer = decision.renderer.name.isEmpty() ? QStringLiteral("?") : decision.renderer.name;
    switch (decision.reason) {
        case VideoRoad::REASON_DEVICE:
        case VideoRoad::REASON_CHOSEN_GL:
            return StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render_now_gl)
                .replace(QStringLiteral("{0}"), renderer);
        case VideoRoad::REASON_SOFTWARE:
            return StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render_now_soft)
                .replace(QStringLiteral("{0}"), renderer);
        case VideoRoad::REASON_CHOSEN_CPU:
            return StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render_now_chosen);
        case VideoRoad::REASON_NEXT_START:
            return StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render_now_next);
        case VideoRoad::REASON_NO_OPENGL:
        default:
            return StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render_now_none);
    }
}

void HwAccTab::SlotUpdateRenderState()
{
    m_renderState->setText(RenderStateText());
}

// Works down a chain in which each step reads the state set just before: the enable box, then the
// two modes and the label box, then the manual fields. With the enable box checked and auto
// chosen, the modes can be used but the four manual widgets are grey. Without an adapter the whole
// chain is grey and keeps its checks. The render mode is not part of it.
void HwAccTab::SlotEnable()
{
    m_enable->setEnabled(IsVtryc() && HwAccTabFile::GpuAvailable());
    const bool on = m_enable->isChecked() && m_enable->isEnabled();
    m_auto->setEnabled(on);
    m_manual->setEnabled(on);
    m_label->setEnabled(on);
    const bool manual = m_manual->isChecked() && m_manual->isEnabled();
    for (QWidget *widget : std::initializer_list<QWidget *>{m_channelsLabel, m_channels, m_resolutionLabel, m_resolution}) {
        widget->setEnabled(manual);
    }
}
