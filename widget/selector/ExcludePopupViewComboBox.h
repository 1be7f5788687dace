#pragma once
// The closed box of the tree combo boxes: a QComboBox that never opens a list of its own. A
// request to open or close its pop-up is only reported (SigHandleShowPopup, SigHandleHidePopup);
// the owning selector shows its own floating list instead. A transparent tip widget covers the
// box, so that the tooltip is the tip widget's. Since the box never opens a list of its own, its
// font and style changes do not make QComboBox's hidden pop-up either (the list view, its frame and
// scroll bars, in a window of their own): until someone asks for the view, nothing of it exists.
// GUI thread only.

#include <QComboBox>

class ExcludePopupViewComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ExcludePopupViewComboBox(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;
    // The tooltip of the tip widget that covers the box.
    virtual void setToolTip(const QString &tip);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Whether QComboBox's own answer to a font or style change has anything to update besides
    // the line edit's place.
    bool HasPopupOrHints() const;
    // Whether QComboBox's hidden list view exists (whoever asked for the view made it).
    bool HasPopup() const;

signals:
    void SigHandleShowPopup();
    void SigHandleHidePopup();

protected:
    void changeEvent(QEvent *event) override;

private:
    // Gives the line edit the place QComboBox gives it after a font or style change.
    void PlaceLineEdit();

    QWidget *m_tipWidget = nullptr;
    // Whether a layout has asked the size hints (QComboBox keeps them until a font or style
    // change).
    mutable bool m_hintsAsked = false;
};
