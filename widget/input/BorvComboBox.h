#pragma once
// The drop-down choice field of the client's forms and filters. Items carry their value under
// Qt::UserRole; a caller selects by value or by text with a fallback index. The face is painted
// by the box itself: the current text (or the placeholder while nothing is selected, the
// disabled text while disabled, a display text until the selection changes) elided beside the
// item's icon. Every item gets its own text as tooltip, shown as written.
//
// Legality (ValidateValue, run on every index change, on enabling and disabling and on a
// focus-out with nothing selected): an empty selection with an empty placeholder, an index or a
// value marked invalid make the box illegal; a disabled box is legal unless an entry says it
// stays illegal while disabled. The result is the dynamic property "Legal" and the tooltip (the
// error text while illegal), set on a transparent child "TipWidget" that covers the box.
//
// Item texts and secondary texts may be kept as string ids (roles 5485 and 5484) and reloaded by
// RetranslateUi(). Separator items are drawn as a line and can be neither selected nor chosen.
// The box implements the revert protocol around a committed index, serves as a filter condition
// (the current item's secondary text, else its text) and tells floating panels whether the
// pointer is on it or its open pop-up. The wheel never changes the selection. GUI thread only.

#include <QComboBox>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/input/BorvUnderMouse.h"
#include "widget/mixin/BorvRevertable.h"

class BorvWidgetShadow;

// Item data roles of combo-box items.
enum BORV_COMBO_ROLE : int
{
    COMBO_ROLE_SECONDARY_TEXT = 5483,  // secondary text: the condition value when present
    COMBO_ROLE_SECONDARY_STR_ID = 5484,  // string id of the secondary text
    COMBO_ROLE_STR_ID = 5485,  // string id of the item text
};

class BorvComboBox : public QComboBox, public BorvRevertable, public BorvVarNameConditionData, public BorvUnderMouse
{
    Q_OBJECT
    Q_PROPERTY(bool Legal READ IsLegal WRITE SetLegal)
    Q_PROPERTY(int Style READ GetStyle WRITE SetStyle)
public:
    explicit BorvComboBox(QWidget *parent = nullptr);
    ~BorvComboBox() override;

    // Appends an item with the value under Qt::UserRole; nothing for an empty text.
    void addItem(const QString &text, const QVariant &data = QVariant());
    // Appends always, also an empty text.
    void addItem(const QIcon &icon, const QString &text, const QVariant &data = QVariant());
    // Appends a separator ("--"), drawn as a line; it can be neither selected nor chosen.
    void addSeperator();
    // Whether the item at index is a separator.
    bool IsSeparator(int index) const;

    // Makes the first item with the value (or text, exact and case-sensitive) current, else the
    // fallback index (-1 selects nothing); returns the index selected.
    int SelectByData(const QVariant &data, int fallbackIndex);
    int SelectByText(const QString &text, int fallbackIndex);
    void SetTextByData(const QString &text, const QVariant &data);
    void ClearSelection();
    // With nothing selected and items present, selects index and answers true.
    bool SelectDefaultIfInvalid(int index);

    QVariant GetCurrentData(QVariant defaultValue = QVariant()) const;
    QVariant GetDefaultData() const;
    int GetDefaultIndex() const;

    void SetEmptyText(const QString &text);
    bool HasCustomEmptyText() const;
    QString GetEmptyText() const;
    void SetErrorText(const QString &text);
    // The tooltip while illegal ("This field is required." unless set).
    const QString &GetErrorText() const { return m_errorText; }
    void ResetErrMsg();
    void SetDisabledText(const QString &text);
    void SetDisabledTip(const QString &tip);
    void SetDisplayText(const QString &text);
    // The text the face shows now.
    QString FaceText() const;
    // That text as painted: elided to the face's width (the tooltip carries it whole).
    QString ShownFaceText() const;
    // The least width at which the face, with no entry icon, shows text whole.
    int WidthForFaceText(const QString &text) const;
    // Keeps the box leastWidth wide, or wider where its face needs more to show text whole: now
    // and whenever its font or style changes (a style sheet's font comes with its polish, after
    // the box is made). fixed: that width is the box's fixed width, else its minimum width.
    void KeepFaceTextWhole(const QString &text, int leastWidth, bool fixed);

    // Marks an index or an item value illegal; illegalWhileDisabled keeps it illegal while the
    // box is disabled. Entries stay for the life of the box.
    void SetInvalidIndex(int index, bool illegalWhileDisabled);
    void SetInvalidData(QVariant data, bool illegalWhileDisabled);

    void ValidateValue();
    void SetStatus(bool legal);
    bool IsLegal() const;
    void SetLegal(bool legal);

    int GetStyle() const;
    void SetStyle(int style);
    void SetHighlight(bool highlight);
    void SetTextAlignment(Qt::AlignmentFlag alignment);
    void SetShowIconOnCombinedBtn(bool show);

    // There is a line edit and it is not read-only.
    bool IsEditable() const;
    void RetranslateItem(int index);
    void RetranslateUi();

    // Hides QWidget::setToolTip: the tip widget carries every tooltip of the box.
    void setToolTip(const QString &tip);
    QString GetToolTip() const;
    QWidget *GetTipWidget() const;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    virtual void UpdateToolTip();
    QStringList GetConditionValue() const override;
    bool IsUnderMouse(QPoint pos) const override;

    void showPopup() override;
    void hidePopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The pop-up list (frame, list view, scroll bars, shadow, item painter) is made when it is first
    // shown, not with the box: it is most of what a box costs, and most boxes of a window are never
    // opened. This makes it now (a caller that works on the list before it is shown).
    void PreparePopup();
    // Whether QComboBox's own answer to a font or style change has anything to update.
    bool HasPopupOrHints() const;

public slots:
    void SlotCurrentIndexChanged();
    void SlotRowsInserted(const QModelIndex &Index, int Start, int End);
    void SlotResetLineEditCursor();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The face of a box without a line edit: its background over the entry field and the text it
    // shows (FaceText), painted over the box's frame and entry icon.
    void PaintFace();
    // Where the face's text goes (its height is set by the painting).
    QRect FaceTextRect() const;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Whether an entry has an icon: the size hints of a box of fixed width are as tall as an
    // icon then. Asked with every hint; a box that knows its entries answers without the walk.
    virtual bool AnyItemHasIcon() const;

    int m_defaultIndex = 0;

private:
    bool HintHasIcon() const;
    void UpdateStyle();
    bool CurrentHasIcon() const;
    bool IsMarkedIllegal(bool marked, bool whileDisabled) const;
    void ApplyWholeFaceWidth();

    QPointer<BorvWidgetShadow> m_popupShadow;
    bool m_popupPrepared = false;
    // Whether a layout has asked the size hints (QComboBox keeps them until a font or style
    // change).
    mutable bool m_hintsAsked = false;
    bool m_shownOnce = false;
    QWidget *m_tipWidget = nullptr;
    bool m_legal = true;
    QString m_emptyText;
    QString m_errorText;
    QString m_disabledText;
    QString m_disabledTip;
    QString m_displayText;
    QHash<int, bool> m_invalidIndexes;
    QVector<QPair<QVariant, bool>> m_invalidValues;
    int m_style = 1;
    bool m_highlight = false;
    Qt::AlignmentFlag m_textAlignment = Qt::AlignLeft;
    bool m_showIcon = true;
    // KeepFaceTextWhole's text (none: not kept), least width and kind of width.
    QString m_wholeText;
    int m_wholeLeast = 0;
    bool m_wholeFixed = false;
};
