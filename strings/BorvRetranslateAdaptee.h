#pragma once
// One retranslation action: a member function without arguments bound to its object.

class BorvRetranslateAdapteeBase
{
public:
    virtual ~BorvRetranslateAdapteeBase() = default;
    virtual void Invoke() = 0;
};

template <typename T>
class BorvRetranslateAdaptee : public BorvRetranslateAdapteeBase
{
public:
    using Member = void (T::*)();
    BorvRetranslateAdaptee(T *target, Member member) : m_target(target), m_member(member) {}
    ~BorvRetranslateAdaptee() override = default;
    void Invoke() override { (m_target->*m_member)(); }

private:
    T *m_target;
    Member m_member;
};
