#pragma once
// The status line of every dialog's bottom bar: an icon (spinner while loading, a warning sign,
// a tick) and an elided text coloured by kind through the style sheet (property Style:
// "Loading", "Warning" or "Success"), optionally clearing itself after a delay. A new status
// replaces the old one at once and cancels its pending clear. GUI thread only; the clear timer
// runs on it. The spinner runs only while the line is shown and loading.

#include <QMetaType>
#include <QTimer>
#include <QWidget>

class BorvElideLabel;
class QLabel;
class QMovie;

// Predefined statuses: bit 0x100 marks warnings, 0x200 loading states, 0x400 successes.
enum WIDGET_STATUS_ID : int
{
    STATUS_WARN_NO_CHANGE = 257,
    STATUS_WARN_PRESS_SAVE = 258,
    STATUS_WARN_FORM_INVALID = 259,
    STATUS_WARN_OPERATION_FAILED = 260,
    STATUS_LOADING = 513,
    STATUS_SAVING = 514,
    STATUS_SEARCHING = 515,
    STATUS_CREATING = 516,
    STATUS_CONFIGURING = 517,
    STATUS_UPLOADING = 518,
    STATUS_SUCCESS_APPLIED = 1025,
};
Q_DECLARE_METATYPE(WIDGET_STATUS_ID)

class BorvStatusWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Style READ GetStyle WRITE SetStyle)
public:
    // How long ShowStatus keeps a warning or a success.
    static constexpr int kStatusShowMs = 5000;

    explicit BorvStatusWidget(QWidget *parent = nullptr);

    // The text of a status id from the string table; empty for an id without one.
    static QString StatusText(WIDGET_STATUS_ID id);

    // clearAfterMs of 1 or more clears the status after that many milliseconds.
    void ShowWarning(const QString &text, int clearAfterMs = 0);
    void ShowWarning(WIDGET_STATUS_ID id, int clearAfterMs = 0);
    void ShowLoading(const QString &text, int clearAfterMs = 0);
    void ShowSuccess(const QString &text, int clearAfterMs = 0);
    // Warnings and successes clear after kStatusShowMs, loading states stay; an id of no kind
    // shows nothing.
    void ShowStatus(WIDGET_STATUS_ID id);
    // Above 0: clears after that delay (restarting a pending clear); else at once.
    void ClearStatus(int delayMs = 0);
    // The room the text may take, icon included; 0 or less changes nothing.
    void SetLabelTextMaxWidth(int width);
    // Wrapped, the text takes more lines instead of being elided (for messages that must be
    // read whole, such as a server's refusal).
    void SetWordWrap(bool wrap);

    QString GetStyle() const;
    void SetStyle(const QString &style);

    BorvElideLabel *GetTextLabel() const;
    QLabel *GetLoadingLabel() const;
    QWidget *GetWarningIcon() const;
    QWidget *GetSuccessIcon() const;
    QWidget *GetIconBox() const;
    // The clear timer (single-shot), so that a test need not wait out real delays.
    QTimer *GetClearTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void SlotClearStatus();

private:
    enum Kind
    {
        KIND_WARNING,
        KIND_LOADING,
        KIND_SUCCESS,
    };
    void ShowKind(Kind kind, const QString &text, int clearAfterMs);
    void UpdateWrapWidth();

    BorvElideLabel *m_textLabel = nullptr;
    QLabel *m_loadingLabel = nullptr;
    QMovie *m_loadingMovie = nullptr;
    bool m_loading = false;
    // Runs the spinner when loading and shown, else stops it.
    void UpdateMovie();
    QWidget *m_iconBox = nullptr;
    QWidget *m_warningIcon = nullptr;
    QWidget *m_successIcon = nullptr;
    QString m_style;
    QTimer m_clearTimer;
};
