#pragma once
// Mix-in: one text given by a string id, re-applied on every retranslation.

#include "strings/BorvRetranslateAdaptor.h"

class BorvHasStringId : public virtual BorvRetranslateAdaptor
{
public:
    explicit BorvHasStringId(int textStringId);
    // Takes effect at the next retranslation.
    void SetTextStringId(int stringId);
    int GetTextStringId() const { return m_textStringId; }
    void RetranslateSelf();

protected:
    virtual ~BorvHasStringId() = default;
    // Sets the text of the string id on the widget.
    virtual void RetranslateText(int stringId) = 0;

private:
    int m_textStringId;
};
