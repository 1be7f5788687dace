#include "widget/debugtool/VtrycDebugWidget.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <json/json.h>

#include "core/JournalConfigurer.h"
#include "core/JournalSender.h"
#include "core/JournalUtils.h"
#include "core/VTRYJson.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/debugtool/DebugToolKeys.h"
#include "widget/input/BorvComboBox.h"
#include "widget/interface/ClientSettingsIf.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/tab/BorvTabWidget.h"

namespace VtrycDebugWidgetFile {

bool IsUnlisted(int category)
{
    return category == LOG_CATEG_DEBUGTOOL || category == LOG_CATEG_LUMENBOX || category == LOG_CATEG_USB;
}

// The stored JSON text indented for editing; empty when it is no JSON.
QString Indented(const QString &text)
{
    // An empty setting is nothing wrong: it is not parsed (the parser would log it).
    Json::Value value;
    if (text.trimmed().isEmpty() || VTRYJson::Parse(text.toStdString(), value) != 0 || value.isNull()) {
        return QString();
    }
    return QString::fromStdString(VTRYJson::Write(value, false));
}

}  // namespace VtrycDebugWidgetFile

VtrycDebugWidget::VtrycDebugWidget(QWidget *, const QString &identifier) : QWidget(nullptr)
{
    setWindowTitle(QStringLiteral("Debug Tool"));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setMinimumWidth(700);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_configurer = new JournalConfigurer(this, identifier);
    InitUI();
    RegSignal();
    hide();
}

VtrycDebugWidget::~VtrycDebugWidget() = default;

const QList<int> &VtrycDebugWidget::AccessSequence()
{
    static const QList<int> sequence = {Qt::Key_R, Qt::Key_E, Qt::Key_G, Qt::Key_E, Qt::Key_D, Qt::Key_I, Qt::Key_T};
    return sequence;
}

void VtrycDebugWidget::InitUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new BorvTabWidget(this);
    layout->addWidget(m_tabs);
    InitSystemTab();
    InitLogTab();
}

void VtrycDebugWidget::InitLogTab()
{
    auto *page = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(8);
    layout->setContentsMargins(8, 0, 8, 8);
    m_enable = new BorvCheckBox(QStringLiteral("Enable Log"), page);
    layout->addWidget(m_enable);
    auto *group = new QGroupBox(QStringLiteral("Settings"), page);
    auto *grid = new QGridLayout(group);
    grid->setColumnMinimumWidth(0, 250);
    grid->setColumnStretch(1, 1);
    m_directory = new BorvElideLabel(group);
    m_select = new BorvButton(QStringLiteral("Select"), group);
    m_select->setFixedWidth(200);
    m_category = new BorvComboBox(group);
    m_category->setFixedWidth(200);
    m_level = new BorvComboBox(group);
    m_level->setFixedWidth(200);
    m_ms = new BorvCheckBox(QStringLiteral("Log in ms precision (default is second)"), group);
    grid->addWidget(new QLabel(QStringLiteral("Log Directory"), group), 0, 0);
    grid->addWidget(m_directory, 0, 1);
    grid->addWidget(m_select, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Log Level"), group), 2, 0);
    grid->addWidget(m_category, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_level, 3, 1, Qt::AlignLeft);
    grid->addWidget(m_ms, 4, 0);
    layout->addWidget(group);

    m_category->addItem(QStringLiteral("All Category"), -1);
    QMap<QString, int> byName;
    ClientSettingsIf *settings = ClientSettingsIf::GetInstance();
    for (int category = 0; category < LOG_CATEG_TOTAL; ++category) {
        if (VtrycDebugWidgetFile::IsUnlisted(category)) {
            continue;
        }
        const QString name = settings ? settings->MapLogCategToString(LOG_CATEG(category))
                                      : QStringLiteral("CATEG%1").arg(category, 2, 10, QLatin1Char('0'));
        byName[name] = category;
    }
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        m_category->addItem(it.key(), it.value());
    }
    for (int level = LOG_LEVEL_ALARM; level < LOG_LEVEL_TOTAL; ++level) {
        m_level->addItem(JournalUtils::MapLevel(LOG_LEVEL(level)), level);
    }
    m_tabs->AddTab(page, QStringLiteral("Log"));
}

void VtrycDebugWidget::InitSystemTab()
{
    m_registryPage = new QWidget(this);
    auto *layout = new QVBoxLayout(m_registryPage);
    layout->setSpacing(3);
    layout->setContentsMargins(8, 0, 8, 8);
    const QStringList names = {QStringLiteral("Auto Login"), QStringLiteral("Remember Password"),
                               QStringLiteral("Run on Startup"), QStringLiteral("Always ask download location"),
                               QStringLiteral("Use test update server")};
    for (const QString &name : names) {
        auto *box = new BorvCheckBox(name, m_registryPage);
        m_settings.append(box);
        layout->addWidget(box);
    }
#ifdef NDEBUG
    // A release build never switches to the test update server.
    m_settings.last()->hide();
#endif
    auto *grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 150);
    grid->setColumnMinimumWidth(1, 250);
    grid->setColumnStretch(1, 1);
    m_language = new BorvElideLabel(m_registryPage);
    m_downloadLocation = new BorvElideLabel(m_registryPage);
    grid->addWidget(new QLabel(QStringLiteral("Language"), m_registryPage), 0, 0);
    grid->addWidget(m_language, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Download Location"), m_registryPage), 1, 0);
    grid->addWidget(m_downloadLocation, 1, 1);
    layout->addLayout(grid);
    auto *inner = new BorvTabWidget(m_registryPage);
    m_loginHistory = new QTextEdit(inner);
    m_downloadHistory = new QTextEdit(inner);
    m_loginHistory->setAcceptRichText(false);
    m_downloadHistory->setAcceptRichText(false);
    inner->AddTab(m_loginHistory, QStringLiteral("Login History"));
    inner->AddTab(m_downloadHistory, QStringLiteral("Download History"));
    layout->addWidget(inner, 1);
    m_registryStatus = new QLabel(m_registryPage);
    layout->addWidget(m_registryStatus);
    auto *row = new QHBoxLayout;
    m_saveRegistry = new BorvButton(QStringLiteral("Save Registry"), m_registryPage);
    m_loadRegistry = new BorvButton(QStringLiteral("Load Registry"), m_registryPage);
    m_clearRegistry = new BorvButton(QStringLiteral("Clear Registry"), m_registryPage);
    for (BorvButton *button : {m_saveRegistry, m_loadRegistry, m_clearRegistry}) {
        button->setFixedWidth(150);
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    m_clearConfirm = new QMessageBox(QMessageBox::Question, QStringLiteral("Clear Registry"),
                                     QStringLiteral("Remove every local client setting?"),
                                     QMessageBox::Yes | QMessageBox::No, this);
    m_registryPage->hide();
    SlotLoadRegistry();
}

void VtrycDebugWidget::RegSignal()
{
    connect(m_enable, &QAbstractButton::toggled, this, &VtrycDebugWidget::SlotEnableLog);
    connect(m_category, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VtrycDebugWidget::SlotLoadCurrentLogLevel);
    connect(m_level, qOverload<int>(&QComboBox::activated), this, &VtrycDebugWidget::SlotChangeCurrentLogLevel);
    connect(m_select, &QAbstractButton::clicked, this, &VtrycDebugWidget::SlotChangeLogPath);
    connect(m_ms, &QAbstractButton::toggled, this, &VtrycDebugWidget::SlotChangeLogMs);
    connect(m_saveRegistry, &QAbstractButton::clicked, this, &VtrycDebugWidget::SlotSaveRegistry);
    connect(m_loadRegistry, &QAbstractButton::clicked, this, &VtrycDebugWidget::SlotLoadRegistry);
    connect(m_clearRegistry, &QAbstractButton::clicked, this, [this] { m_clearConfirm->open(); });
    connect(m_clearConfirm, &QMessageBox::buttonClicked, this, [this](QAbstractButton *button) {
        if (m_clearConfirm->standardButton(button) == QMessageBox::Yes) {
            SlotClearRegistry();
        }
    });
}

bool VtrycDebugWidget::HandleEvent(QEvent *event)
{
    if (event->type() != QEvent::KeyPress ||
        !DebugToolKeys::IsKeyPress(static_cast<QKeyEvent *>(event), DebugToolKeys::kDebugToolKey)) {
        return false;
    }
    if (!VTRY_LOG_ENABLED(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_DEBUG)) {
        return false;
    }
    setVisible(!isVisible());
    if (isVisible()) {
        raise();
    }
    return true;
}

void VtrycDebugWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    SlotLoadRegistry();
    SlotLoadLogConfig();
}

void VtrycDebugWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_keyHistory.clear();
}

void VtrycDebugWidget::keyPressEvent(QKeyEvent *event)
{
    const QList<int> &sequence = AccessSequence();
    m_keyHistory.append(event->key());
    while (m_keyHistory.size() > sequence.size()) {
        m_keyHistory.removeFirst();
    }
    if (m_keyHistory == sequence) {
        const int index = m_tabs->indexOf(m_registryPage);
        if (index < 0) {
            m_tabs->AddTab(m_registryPage, QStringLiteral("Registry"));
            resize(800, height());
        } else {
            m_tabs->RemoveTab(index);
        }
    }
    QWidget::keyPressEvent(event);
}

void VtrycDebugWidget::SlotLoadLogConfig()
{
    {
        QSignalBlocker blockEnable(m_enable);
        QSignalBlocker blockMs(m_ms);
        m_enable->setChecked(m_configurer->GetEnable());
        m_ms->setChecked(m_configurer->GetTimeUnit() == JOURNAL_TIME_UNIT(2));
    }
    m_directory->setText(m_configurer->GetJournalTempDir());
    SlotLoadCurrentLogLevel();
}

void VtrycDebugWidget::SlotLoadCurrentLogLevel()
{
    const int category = m_category->currentData().toInt();
    if (category >= 0) {
        m_level->setCurrentIndex(int(m_configurer->GetLevel(LOG_CATEG(category))));
        return;
    }
    const LOG_LEVEL first = m_configurer->GetLevel(LOG_CATEG(0));
    for (int other = 1; other < LOG_CATEG_TOTAL; ++other) {
        if (m_configurer->GetLevel(LOG_CATEG(other)) != first) {
            m_level->setCurrentIndex(-1);
            return;
        }
    }
    m_level->setCurrentIndex(int(first));
}

void VtrycDebugWidget::SlotChangeCurrentLogLevel(int)
{
    const int category = m_category->currentData().toInt();
    const LOG_LEVEL level = LOG_LEVEL(m_level->currentData().toInt());
    if (category < 0) {
        for (int i = 1; i < m_category->count(); ++i) {
            m_configurer->SetLevel(LOG_CATEG(m_category->itemData(i).toInt()), level);
        }
    } else {
        m_configurer->SetLevel(LOG_CATEG(category), level);
    }
    SlotSaveLogConfig();
}

void VtrycDebugWidget::SlotEnableLog(bool blEnable)
{
    m_configurer->SetEnable(blEnable);
    SlotSaveLogConfig();
}

void VtrycDebugWidget::SlotChangeLogPath()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Select Log Directory"),
                                                             m_directory->GetCompleteText());
    if (folder.isEmpty()) {
        return;
    }
    m_directory->setText(folder);
    m_configurer->SetLogPath(folder);
    SlotSaveLogConfig();
}

void VtrycDebugWidget::SlotChangeLogMs(bool blLogMs)
{
    m_configurer->SetTimeUnit(blLogMs ? JOURNAL_TIME_UNIT(2) : JOURNAL_TIME_UNIT(1));
    SlotSaveLogConfig();
}

void VtrycDebugWidget::SlotSaveLogConfig()
{
    if (ClientSettingsIf *settings = ClientSettingsIf::GetInstance()) {
        settings->SaveDebugSetting(m_configurer);
    }
}

void VtrycDebugWidget::SlotLoadRegistry()
{
    ClientSettingsIf *settings = ClientSettingsIf::GetInstance();
    m_registryPage->setEnabled(settings != nullptr);
    if (!settings) {
        return;
    }
    const ClientSettingsRegistry values = settings->LoadRegistry();
    const bool flags[] = {values.autoLogin, values.rememberPassword, values.runOnStartup,
                          values.alwaysAskDownloadLocation, values.useTestUpdateServer};
    for (int i = 0; i < m_settings.size(); ++i) {
        m_settings[i]->setChecked(flags[i]);
    }
    m_language->setText(values.language);
    m_downloadLocation->setText(values.downloadLocation);
    m_loginHistory->setPlainText(VtrycDebugWidgetFile::Indented(values.loginHistory));
    m_downloadHistory->setPlainText(VtrycDebugWidgetFile::Indented(values.downloadHistory));
    m_registryStatus->clear();
}

void VtrycDebugWidget::SlotSaveRegistry()
{
    ClientSettingsIf *settings = ClientSettingsIf::GetInstance();
    if (!settings) {
        return;
    }
    ClientSettingsRegistry values = settings->LoadRegistry();
    values.autoLogin = m_settings[0]->isChecked();
    values.rememberPassword = m_settings[1]->isChecked();
    values.runOnStartup = m_settings[2]->isChecked();
    values.alwaysAskDownloadLocation = m_settings[3]->isChecked();
    if (!m_settings[4]->isHidden()) {
        values.useTestUpdateServer = m_settings[4]->isChecked();
    }
    values.loginHistory = m_loginHistory->toPlainText();
    values.downloadHistory = m_downloadHistory->toPlainText();
    if (settings->SaveRegistry(values)) {
        m_registryStatus->clear();
    } else {
        m_registryStatus->setText(QStringLiteral("Not saved: each history must be a JSON array."));
    }
}

void VtrycDebugWidget::SlotClearRegistry()
{
    if (ClientSettingsIf *settings = ClientSettingsIf::GetInstance()) {
        settings->ClearClientSettings();
    }
}
