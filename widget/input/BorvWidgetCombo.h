#pragma once
// A combo-looking trigger button whose pop-up (BorvWidgetMenu) holds real widgets as entries:
// buttons and check boxes with separators between groups. Each entry has an index (its place in
// the pop-up), a kind, a text and a caller value; choosing an entry makes it current and, with
// TEXT_UPDATE_AS_COMBO_BOX, the combo shows its text (elided, with the whole text as tooltip
// when it does not fit). The current index starts at 0, so the first entry added shows at once
// without SigSelectionChanged. Lookups by text or value consider button entries only, in entry
// order, so the first of several equal entries always wins. GUI thread only.

#include <QHash>
#include <QVariant>
#include <functional>

#include "widget/button/BorvTriggerButton.h"

class BorvWidgetMenu;

enum TEXT_UPDATE_TYPE : int
{
    TEXT_UPDATE_AS_COMBO_BOX = 0,
    TEXT_UPDATE_NONE = 1,
};

enum WIDGET_ACTION_TYPE : int
{
    WIDGET_ACTION_CHECK_BOX = 1,
    WIDGET_ACTION_BUTTON = 2,
};

class BorvWidgetCombo : public BorvTriggerButton
{
    Q_OBJECT
public:
    explicit BorvWidgetCombo(QWidget *parent = nullptr, TEXT_UPDATE_TYPE type = TEXT_UPDATE_AS_COMBO_BOX);

    int AddWidget(const WIDGET_ACTION_TYPE &type, const QString &text, const QVariant &value,
                  const bool &closeOnClick = true, bool adjustHeight = true);
    int AddSeparator();
    void Clear();
    BorvWidgetMenu *GetMenu() const { return m_menu; }
    QWidget *GetWidget(int index) const { return m_widgets.value(index); }
    void SetCurrentIndex(const int &index);
    int GetCurrentIndex() const { return m_currentIndex; }
    QString GetText(const int &index) const;
    QVariant GetData(const int &index) const;
    QVariant GetCurrentData() const;
    int SelectByText(const QString &text, const int &fallback);
    int SelectByData(const QVariant &value, const int &fallback);
    void SetWidgetEnabled(const int &index, const bool &enabled);
    void SetWidgetVisible(const int &index, const bool &visible);
    // Qt's own text: the base button's complete text stays.
    void setText(const QString &text);

    virtual void Import(const QVariant &value);
    virtual QVariant Export();
    virtual void UpdateBtnText();

signals:
    void SigSelectionChanged(int Index);

public slots:
    void SlotWidgetClicked(int ClickedIndex);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitMenu();
    // The first button entry, in entry order, that matches.
    int Find(const std::function<bool(int)> &matches) const;

    TEXT_UPDATE_TYPE m_updateType;
    QHash<int, WIDGET_ACTION_TYPE> m_kinds;
    QHash<int, QWidget *> m_widgets;
    QHash<int, QVariant> m_values;
    int m_currentIndex = 0;
    BorvWidgetMenu *m_menu = nullptr;
};
