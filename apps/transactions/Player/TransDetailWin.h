#pragma once
// The detail window of one transaction (544 x 390, titled "Transaction Detail"): the POS device
// and, for a transaction that did not complete, its status in red on the left of the header
// strip, the date on the right, the whole text in a scrolling text view that never clears
// itself, Previous and Next stepping through the neighbouring rows of the opener's model (Next
// towards the top, Previous towards the bottom, each disabled at its end), Play asking the opener
// to play the shown row (SigPlay) and Copy putting the whole text on the clipboard. Device names
// from the server reach the header's rich text with every character escaped, control characters
// shown in their <STX> notation. Deletes itself when closed. GUI thread only.

#include <QPersistentModelIndex>

#include "widget/window/BorvBaseWindow.h"

class BorvButton;
class BorvElideLabel;
class BorvIconButton;
class BorvStatusWidget;
class QScrollArea;
class TransOsdMsgWidget;

class TransDetailWin : public BorvBaseWindow
{
    Q_OBJECT
public:
    static constexpr int kWidth = 544;
    static constexpr int kHeight = 390;
    static constexpr int kCopiedShowMs = 3000;

    TransDetailWin();
    ~TransDetailWin() override;

    void SetContent(const QModelIndex &index);
    QModelIndex GetShownIndex() const { return m_index; }
    void UpdateBtnCheckable();

    // The header's left text: the device name alone for a completed transaction, else the name,
    // " - " and the status in red; the name escaped for rich text.
    static QString HeaderText(const QString &posName, int status);
    // Rich-text form of outside text: control characters in their <NAME> notation, every
    // character escaped.
    static QString EscapedMarkup(const QString &text);

    BorvElideLabel *GetLeftLabel() const { return m_leftLabel; }
    BorvElideLabel *GetRightLabel() const { return m_rightLabel; }
    TransOsdMsgWidget *GetTextView() const { return m_text; }
    BorvButton *GetPreviousButton() const { return m_previous; }
    BorvButton *GetNextButton() const { return m_next; }
    BorvButton *GetPlayButton() const { return m_play; }
    BorvIconButton *GetCopyButton() const { return m_copy; }
    BorvStatusWidget *GetStatusLine() const { return m_status; }

signals:
    void SigPlay(QModelIndex &index);

public slots:
    void SlotNext();
    void SlotPrevious();
    void SlotPlay();
    void SlotCopy();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void FillText();

    QPersistentModelIndex m_index;
    BorvElideLabel *m_leftLabel = nullptr;
    BorvElideLabel *m_rightLabel = nullptr;
    QScrollArea *m_scroll = nullptr;
    TransOsdMsgWidget *m_text = nullptr;
    BorvButton *m_previous = nullptr;
    BorvButton *m_next = nullptr;
    BorvButton *m_play = nullptr;
    BorvIconButton *m_copy = nullptr;
    BorvStatusWidget *m_status = nullptr;
};
