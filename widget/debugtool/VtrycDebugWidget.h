#pragma once
// The client debug tool "Debug Tool": a top-level window that changes the journal configuration
// of the running client (logging on or off, log folder, seconds or milliseconds, level per
// category) and persists it under "LoggingConfig"; a "Registry" tab, revealed by typing a fixed
// key sequence in the window, edits part of the local client settings.
//
// Gate: the fixed key shows and hides the window only while the journal writes the "debugtool"
// category at debug level. The registry tab never shows stored passwords, saves the histories
// only when they are JSON arrays, asks before clearing every setting, and offers the test
// update server only in debug builds. Every show reloads both tabs; every hide forgets the keys
// typed so far. The main dialog makes one at start-up, hidden. GUI thread only.

#include <QList>
#include <QWidget>

class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvTabWidget;
class BorvButton;
class JournalConfigurer;
class QEvent;
class QLabel;
class QMessageBox;
class QTextEdit;

class VtrycDebugWidget : public QWidget
{
    Q_OBJECT
public:
    // identifier: the journal whose configuration the tool changes (the client's by default).
    explicit VtrycDebugWidget(QWidget *parent, const QString &identifier = QStringLiteral("displayd"));
    ~VtrycDebugWidget() override;

    bool HandleEvent(QEvent *event);
    static const QList<int> &AccessSequence();

    JournalConfigurer *GetConfigurer() const { return m_configurer; }
    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    QWidget *GetRegistryPage() const { return m_registryPage; }
    BorvComboBox *GetCategoryCombo() const { return m_category; }
    BorvComboBox *GetLevelCombo() const { return m_level; }
    BorvCheckBox *GetEnableBox() const { return m_enable; }
    BorvCheckBox *GetMsBox() const { return m_ms; }
    BorvCheckBox *GetSettingBox(int index) const { return m_settings.value(index); }
    QTextEdit *GetLoginHistoryEditor() const { return m_loginHistory; }
    QTextEdit *GetDownloadHistoryEditor() const { return m_downloadHistory; }
    QLabel *GetRegistryStatus() const { return m_registryStatus; }
    QMessageBox *GetClearConfirm() const { return m_clearConfirm; }

public slots:
    void SlotLoadLogConfig();
    void SlotEnableLog(bool blEnable);
    void SlotLoadCurrentLogLevel();
    void SlotChangeCurrentLogLevel(int Level);
    void SlotChangeLogPath();
    void SlotChangeLogMs(bool blLogMs);
    void SlotSaveRegistry();
    void SlotLoadRegistry();
    void SlotClearRegistry();
    void SlotSaveLogConfig();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void InitUI();
    void InitSystemTab();
    void InitLogTab();
    void RegSignal();

    JournalConfigurer *m_configurer = nullptr;
    QList<int> m_keyHistory;
    BorvTabWidget *m_tabs = nullptr;
    QWidget *m_registryPage = nullptr;
    BorvCheckBox *m_enable = nullptr;
    BorvElideLabel *m_directory = nullptr;
    BorvButton *m_select = nullptr;
    BorvComboBox *m_category = nullptr;
    BorvComboBox *m_level = nullptr;
    BorvCheckBox *m_ms = nullptr;
    QList<BorvCheckBox *> m_settings;
    BorvElideLabel *m_language = nullptr;
    BorvElideLabel *m_downloadLocation = nullptr;
    QTextEdit *m_loginHistory = nullptr;
    QTextEdit *m_downloadHistory = nullptr;
    QLabel *m_registryStatus = nullptr;
    QMessageBox *m_clearConfirm = nullptr;
    BorvButton *m_saveRegistry = nullptr;
    BorvButton *m_loadRegistry = nullptr;
    BorvButton *m_clearRegistry = nullptr;
};
