#pragma once
// Change tracking of an editor (an input field, a page, a whole editor window). An implementer
// keeps a committed value for every value it edits and knows each value's default:
//   CommitChange()  the current values become the committed ones (after a load, after a save);
//   Revert()        the committed values go back into the editor;
//   IsDirty()       some current value differs from its committed value;
//   IsDefault()     the current values are those of an empty form;
//   Reset()         the editor returns to its initial state, which becomes the committed one,
//                   so IsDirty() is false afterwards.
// None of the operations is const, so that an implementer may refresh cached state in IsDirty().

class BorvRevertable
{
public:
    virtual ~BorvRevertable() {}
    virtual void Reset() = 0;
    virtual void Revert() = 0;
    virtual bool IsDirty() = 0;
    virtual bool IsDefault() = 0;
    virtual void CommitChange() = 0;
};
