#pragma once
// The data definition page of a POS device: the encoding of the device's text and its parsing
// rule, tried on the device's live raw text while they are written. A switch starts, pauses and
// resumes the collection through the host's TransInputStreamClient (its look follows what the
// client confirms), "Clear All" empties the collection; the raw pane shows the collected text with
// one transaction highlighted (markers blue, body dark grey, the rest light grey, control
// characters spelled out, every other character escaped), the filtered pane that transaction
// after the text rules as plain text, a counter and previous/next step through the transactions.
// Only the client's capped tail is ever rendered; the pane says so when the text was cut. The
// encoding selector offers the server's encodings ("GetEncodingList") and takes its suggestions
// when the server cannot decode the text; a name it does not offer is refused with its reason
// (never sent to the device). Filled from a device list row (InitItem), read back
// into a device record (FillParams). GUI thread only.

#include <QLabel>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "storeutil/TransParsingRule.h"
#include "widget/button/SwitchButton.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButton;
class BorvEditableComboBox;
class BorvElideLabel;
class BorvMsgWidget;
class Destructible;
class QLabel;
class QModelIndex;
class QPushButton;
class QVBoxLayout;
class TextFilterTable;
class TransInputStreamClient;

enum PLAY_BTN_STATUS
{
    PLAY_BTN_STOPPED = 0,
    PLAY_BTN_PLAYING = 1,
    PLAY_BTN_PAUSED = 2,
};

// The collect switch: on while collecting; a click asks for what the status allows next.
class InputStreamButton : public SwitchButton
{
    Q_OBJECT
public:
    explicit InputStreamButton(QWidget *parent = nullptr);

    void SetStatus(PLAY_BTN_STATUS status);
    PLAY_BTN_STATUS GetStatus() const { return m_status; }

signals:
    void SigConnectClicked();
    void SigPauseClicked();
    void SigResumeClicked();

private:
    PLAY_BTN_STATUS m_status = PLAY_BTN_STOPPED;
};

// The raw pane's label: as high as its plain text laid out at the width of its parent. The
// layouts ask for that height many times for one text; it is worked out once per text and width
// (the label holds up to the raw input client's whole tail, and each working-out parses it).
class RawDataDisplayLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RawDataDisplayLabel(QWidget *parent);

    QSize sizeHint() const override;
    // No less than the size hint's height; QLabel's own would lay the rich text out again at
    // several widths for each layout pass.
    QSize minimumSizeHint() const override;
    int heightForWidth(int) const override;

private:
    mutable QString m_measuredText;
    mutable QString m_plainText;
    mutable int m_measuredWidth = -1;
    mutable int m_measuredHeight = 0;
};

class TransWizardDefinitionPage : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    // A piece of the raw text: status 0 a marker, 1 the highlighted body, 2 anything else.
    struct StringRenderInfo
    {
        int start = 0;
        int length = 0;
        int status = 2;
    };
    // Encodings of a server's list or suggestions, [[name, language id], ...]: entries that are
    // not two texts with a name are skipped, and at most kMaxEncodings are read.
    static constexpr int kMaxEncodings = 256;
    // The raw pane shows at most this many characters of the collected text: the highlighted
    // transaction from kRawPaneLead characters before its begin marker on, or the newest text
    // when there is no transaction. Laying out rich text costs about 3 ms a KiB, so the whole
    // 64 KiB tail would hold the GUI thread for a fifth of a second on every poll.
    static constexpr int kRawPaneChars = 4096;
    static constexpr int kRawPaneLead = 512;
    static QList<QPair<QString, QString>> ReadEncodings(const Json::Value &list);
    // The encoding name the text chooses among the offered (item text, name) pairs: an item's
    // text or its bare name, exactly; empty when it names none.
    static QString OfferedEncoding(const QList<QPair<QString, QString>> &offered, const QString &text);
    // " (language)" for the four language ids with a suffix, else empty.
    static QString GetEncodeSubDesc(const QString &language);
    // Each character in order: a control character as its notation in colour (with a blank
    // after it when addBlank), any other HTML-escaped.
    static QString UpdateDisplayStyle(const QString &text, const QString &colour, bool addBlank);

    explicit TransWizardDefinitionPage(QWidget *parent);

    void SetInputStream(TransInputStreamClient *client);
    void InitItem(const QModelIndex &index);
    void FillParams(Json::Value &device);
    // The encoding (one the server offers; the device's own until the list has come), then the
    // parsing rule.
    bool ValidateValue();
    // The field the last ValidateValue refused (the encoding's editor or a pattern editor; null
    // when it passed), as the other device pages tell theirs.
    QWidget *GetInvalidField() const;
    // Whether text is an encoding the page accepts (see ValidateValue), and the one chosen now.
    bool IsEncodingAccepted(const QString &text) const;
    QString CurrentEncoding() const;
    void StartConnection();
    void StopConnection();
    void RetranslateUi();

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;

    // The panes' content, for the host's checks and the tests.
    QString GetRawData() const { return m_rawData; }
    const QList<QString> &GetSegments() const { return m_segments; }
    int GetCurrentSegment() const { return m_currentSegment; }
    QString GetRawHtml() const;
    QString GetFilteredPlainText() const;
    QString GetCounterText() const;
    QString GetCutNote() const;
    BorvButton *GetPreviousBtn() const { return m_previousBtn; }
    BorvButton *GetNextBtn() const { return m_nextBtn; }
    BorvButton *GetClearBtn() const { return m_clearBtn; }
    BorvButton *GetAddRuleBtn() const { return m_addRuleBtn; }
    QPushButton *GetExpandBtn() const { return m_expandBtn; }
    InputStreamButton *GetCollectSwitch() const { return m_collectSwitch; }
    BorvEditableComboBox *GetEncodingBox() const { return m_encodingBox; }
    TextFilterTable *GetTextFilterTable() const { return m_table; }
    BorvMsgWidget *GetLastMessage() const;
    int GetEncodingReqId() const { return m_encodingReqId; }

    void SelectFilteredTrans(int index);
    QString GetFilteredText(const QString &segment) const;

signals:
    void SigConnectBtnClicked();
    void SigParsingRuleChanged(const TransParsingRule &ParsingRule);

public slots:
    void SlotUpdateRawData(const QString &strData, bool blForceUpdate = false);
    void SlotAddTextRule();
    void SlotUpdateExpandBtn(bool blChecked);
    void SlotHandleInputError(int ErrorCode, Json::Value SuggestedEncode);
    void SlotUpdateEncode();

private:
    void InitUi();
    void InitRawData(QWidget *panel);
    void InitFilterData(QWidget *panel);
    void InitTextFilter(QWidget *panel);
    void InitBtn();
    void GetEncodingList();
    void GetEncodingListBack(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void AddEncodingsAtTop(const QList<QPair<QString, QString>> &list);
    QList<QPair<QString, QString>> OfferedEncodings() const;
    bool ValidateEncoding();
    // The collect switch, or the wizard entering the step: connects unless the encoding is refused.
    void AskConnection();
    void SetCurEncodeIllegal();
    void ShowMessage(const QString &text, bool yesNo);
    void UpdateSegementList();
    void HighlightRawData(int index);
    QString RenderStringColor(const StringRenderInfo &info) const;
    // The part of the raw data the raw pane shows, around position `anchor` (-1: the newest).
    void SetRawWindow(int anchor);
    void UpdateCutNote();

    BorvElideLabel *m_collectLabel = nullptr;
    InputStreamButton *m_collectSwitch = nullptr;
    BorvButton *m_clearBtn = nullptr;
    QWidget *m_rawPanel = nullptr;
    BorvElideLabel *m_rawTitle = nullptr;
    QWidget *m_rawHint = nullptr;
    BorvElideLabel *m_cutNote = nullptr;
    RawDataDisplayLabel *m_rawLabel = nullptr;
    BorvEditableComboBox *m_encodingBox = nullptr;
    QMap<QString, QString> m_encodingMap;
    QWidget *m_filterPanel = nullptr;
    BorvElideLabel *m_filterTitle = nullptr;
    BorvElideLabel *m_counter = nullptr;
    BorvButton *m_previousBtn = nullptr;
    BorvButton *m_nextBtn = nullptr;
    QLabel *m_filteredLabel = nullptr;
    QPushButton *m_expandBtn = nullptr;
    QWidget *m_textFilterPanel = nullptr;
    BorvElideLabel *m_textFilterHint = nullptr;
    BorvButton *m_addRuleBtn = nullptr;
    TextFilterTable *m_table = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QString m_rawData;
    QList<QString> m_segments;
    int m_currentSegment = 0;
    // The raw pane's part of the raw data: [m_windowStart, m_windowEnd).
    int m_windowStart = 0;
    int m_windowEnd = 0;
    QPointer<TransInputStreamClient> m_inputStream;
    QPointer<BorvMsgWidget> m_lastMessage;
    int m_encodingReqId = 0;
    bool m_encodingWired = false;
    bool m_encodingListCame = false;
    bool m_invalidEncoding = false;
    QString m_loadedEncoding = QStringLiteral("UTF-8");
};
